// libcurl is started once for the whole program, however many transports
// and mailboxes open, and from whichever threads.
#include "mail/imap_mailbox.h"
#include "mail/smtp_transport.h"
#include "testing/smtp_test_server.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<int> curlStarts{0};

} // namespace

// Every start of libcurl in this test program comes here first: this
// definition takes the place of libcurl's for the code linked into it.
extern "C" CURLcode curl_global_init(long flags)
{
    ++curlStarts;
    using Start = CURLcode (*)(long);
    static const auto libcurls = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "curl_global_init"));
    return libcurls(flags);
}

using namespace rekol;

namespace {

TEST(CurlLibraryTest, LibcurlStartsOncePerProgram)
{
    const MailSettings smtp{QStringLiteral("smtp://127.0.0.1:25"), QStringLiteral("rek@example.org"), {}, {}, {}};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] { EXPECT_EQ(SmtpTransport(smtp).Open().state, MailOk); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(SmtpTransport(smtp).Open().state, MailOk);
    const MailSettings imap{QStringLiteral("imap://127.0.0.1:%1").arg(test::FreeLoopbackPort()), {}, {}, {}, {}};
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ImapMailbox(imap).Open().outcome, ImapOutcome::Failed) << "nothing listens there";
    EXPECT_EQ(curlStarts.load(), 1);
}

} // namespace
