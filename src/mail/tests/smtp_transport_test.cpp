/*
 * Drives SmtpTransport against a local SmtpTestServer and checks what went into the envelope,
 * headers, body and attachments, using the server's JSON report of each message it received. One
 * server is shared by all the fixture's tests, and each test reads only the messages that arrived
 * after its SetUp counted them. Every send goes through Open and then SendMail. The failure tests
 * build their own servers that refuse, stall or speak TLS, or use a listener that never answers,
 * and they check the status, the exact reason text and that nothing was delivered. The last test
 * covers only what Open accepts in the settings.
 */
#include "mail/smtp_transport.h"
#include "res/string_table.h"
#include "testing/smtp_test_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

using namespace rekol;
using rekol::test::SmtpTestServer;

namespace {

// Limits passed to most transports here, so that a stuck exchange fails the test within seconds
// instead of running on to the transport's much longer default limits.
const SmtpTimeouts kBounded{std::chrono::milliseconds(10000), std::chrono::milliseconds(30000)};

// The fields in order are server, sender, user, password and security, as the settings dialog
// builds them. User and password stay empty, so these sends need no STARTTLS, unlike the test that
// sets them.
MailSettings SettingsFor(const QString& server)
{
    return {server, QStringLiteral("rek@example.org"), QString(), QString(), QString()};
}

MailRecipient To(const QString& address)
{
    // A To recipient whose name is the given text and whose address is that same text behind an
    // SMTP: prefix. Tests pass display names and surrounding spaces through here unchanged.
    return {MAPI_TO, address, QStringLiteral("SMTP:") + address};
}

class SmtpTransportTest : public ::testing::Test {
protected:
    // Created once for the suite and deleted after its last test. Every fixture test sends to it,
    // so its received messages pile up from one test to the next.
    static void SetUpTestSuite() { server = new SmtpTestServer(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(server->IsRunning()) << server->Log().toStdString();
        // Counts the messages already received so that Arrived can skip them. If the server is
        // down, the assertion above returns from SetUp before this line runs.
        already = server->Messages().size();
        attachmentPath = dir.filePath(QStringLiteral("Grupo.k19"));
        // The attachment holds every byte value from 0 to 255 once, then 3000 'x' bytes, 3256
        // bytes in all. The base64 round trip below therefore checks that no byte is altered or
        // dropped.
        for (int b = 0; b < 256; ++b)
            attachment += static_cast<char>(b);
        attachment += QByteArray(3000, 'x');
        QFile f(attachmentPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(attachment);
    }
    std::vector<QJsonObject> Arrived() const
    {
        const std::vector<QJsonObject> all = server->Messages();
        // Everything past the count taken in SetUp, in arrival order.
        return {all.begin() + static_cast<std::ptrdiff_t>(already), all.end()};
    }
    MailMessage Message() const
    {
        // One message with two recipients, a non-ASCII subject, a body with trailing spaces before
        // its line break and at its end, and one attachment whose file name is left unset.
        MailMessage m;
        m.originator.name = QStringLiteral("Rek");
        m.recips = {To(QStringLiteral("secretario@example.org")), To(QStringLiteral("ayudante@example.org"))};
        m.subject = QString::fromUtf8("Año de servicio – envíe");
        m.noteText = QString::fromUtf8("Por favor envíe su informe de Marzo. \nGracias. ");
        // No file name is given, so the name the server reports has to come from the path,
        // Grupo.k19.
        m.files = {{attachmentPath, std::nullopt, 47}};
        return m;
    }

    static SmtpTestServer* server;
    std::size_t already = 0;
    QTemporaryDir dir;
    QString attachmentPath;
    QByteArray attachment;
};

SmtpTestServer* SmtpTransportTest::server = nullptr;

TEST_F(SmtpTransportTest, DeliversTheMessageAsComposed)
{
    SmtpTransport transport(SettingsFor(server->Url()), kBounded);
    ASSERT_EQ(transport.Open().state, MailOk);
    const SendResult sent = transport.SendMail(Message(), MAPI_LOGON_UI);
    ASSERT_EQ(sent.status, SUCCESS_SUCCESS) << sent.reason.toStdString();
    EXPECT_TRUE(sent.reason.isEmpty());

    const auto arrived = Arrived();
    ASSERT_EQ(arrived.size(), 1u);
    const QJsonObject& m = arrived[0];
    EXPECT_EQ(m[QStringLiteral("mail_from")].toString(), QStringLiteral("rek@example.org"));
    EXPECT_EQ(m[QStringLiteral("rcpt_tos")].toArray(),
              QJsonArray({QStringLiteral("secretario@example.org"), QStringLiteral("ayudante@example.org")}));
    EXPECT_EQ(m[QStringLiteral("subject")].toString(), QString::fromUtf8("Año de servicio – envíe"));
    // The subject has non-ASCII letters, so the raw header must be a UTF-8 Q encoded word, while
    // the decoded subject above must match the original text.
    EXPECT_TRUE(m[QStringLiteral("raw_subject")].toString().startsWith(QStringLiteral("=?UTF-8?Q?")));
    EXPECT_EQ(m[QStringLiteral("from")].toString(), QStringLiteral("Rek <rek@example.org>"));
    EXPECT_EQ(m[QStringLiteral("to")].toString(), QStringLiteral("secretario@example.org, ayudante@example.org"));
    EXPECT_TRUE(m[QStringLiteral("date_ok")].toBool()) << m[QStringLiteral("date")].toString().toStdString();
    EXPECT_TRUE(m[QStringLiteral("message_id")].toString().endsWith(QStringLiteral("@example.org>")));

    EXPECT_EQ(m[QStringLiteral("body_charset")].toString(), QStringLiteral("utf-8"));
    EXPECT_EQ(m[QStringLiteral("body_encoding")].toString(), QStringLiteral("quoted-printable"));
    QString body = m[QStringLiteral("body")].toString();
    // SMTP carries lines ending in CR LF. After they are turned back into LF, the body must match
    // exactly, so quoted-printable has to keep both the space before the break and the one at the
    // end.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(body, QString::fromUtf8("Por favor envíe su informe de Marzo. \nGracias. "));

    const QJsonArray files = m[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(files.size(), 1);
    const QJsonObject file = files[0].toObject();
    EXPECT_EQ(file[QStringLiteral("filename")].toString(), QStringLiteral("Grupo.k19"));
    EXPECT_EQ(file[QStringLiteral("encoding")].toString(), QStringLiteral("base64"));
    // Decoding the reported base64 must give back all 3256 bytes unchanged.
    EXPECT_EQ(QByteArray::fromBase64(file[QStringLiteral("data")].toString().toLatin1()), attachment);
}

TEST_F(SmtpTransportTest, NamedAddressesGoBareIntoTheEnvelopeAndWithTheirNamesIntoTheHeader)
{
    MailMessage m = Message();
    // Display names, a quoted name holding a comma, surrounding spaces and a non-ASCII name. The
    // envelope must carry only the four bare addresses, and the header must carry each one as
    // written, with the outer spaces trimmed.
    m.recips = {To(QStringLiteral("Secretario <secretario@example.org>")),
                To(QStringLiteral("  \"Ruiz, Ana\" <ana@example.org>  ")),
                To(QStringLiteral(" ayudante@example.org ")),
                To(QString::fromUtf8("José Muñoz <jose@example.org>"))};
    SmtpTransport transport(SettingsFor(server->Url()), kBounded);
    ASSERT_EQ(transport.Open().state, MailOk);
    const SendResult sent = transport.SendMail(m, 0);
    ASSERT_EQ(sent.status, SUCCESS_SUCCESS) << sent.reason.toStdString();
    const auto arrived = Arrived();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0][QStringLiteral("rcpt_tos")].toArray(),
              QJsonArray({QStringLiteral("secretario@example.org"), QStringLiteral("ana@example.org"),
                          QStringLiteral("ayudante@example.org"), QStringLiteral("jose@example.org")}));
    EXPECT_EQ(arrived[0][QStringLiteral("to")].toString(),
              QString::fromUtf8("Secretario <secretario@example.org>, \"Ruiz, Ana\" <ana@example.org>, "
                                "ayudante@example.org, José Muñoz <jose@example.org>"));
}

TEST_F(SmtpTransportTest, AttachmentNamesAndMissingSubject)
{
    MailMessage m = Message();
    // Without a subject, the server must report no subject at all rather than an empty one, and
    // the non-ASCII attachment name set here must arrive exactly as given.
    m.subject.reset();
    m.files[0].fileName = QString::fromUtf8("Resultados Nº5.k19");
    SmtpTransport transport(SettingsFor(server->Url()), kBounded);
    ASSERT_EQ(transport.Open().state, MailOk);
    const SendResult sent = transport.SendMail(m, 0);
    ASSERT_EQ(sent.status, SUCCESS_SUCCESS) << sent.reason.toStdString();
    const auto arrived = Arrived();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_TRUE(arrived[0][QStringLiteral("subject")].isNull());
    EXPECT_EQ(arrived[0][QStringLiteral("attachments")].toArray()[0].toObject()[QStringLiteral("filename")].toString(),
              QString::fromUtf8("Resultados Nº5.k19"));
}

TEST_F(SmtpTransportTest, BadRecipientsAndFilesAreRefusedBeforeAnythingIsSent)
{
    // Each case changes the composed message in one way, then expects a status and a reason
    // containing the offending value.
    struct Case {
        const char* what;
        std::function<void(MailMessage&)> change;
        std::uint32_t status;
        QString named; // what the reason names
    };
    const Case cases[] = {
        {"command injection", [](MailMessage& m) {
             // An address holding CR LF and a second RCPT command must be refused as an unknown
             // recipient, with the smuggled address named in the reason.
             m.recips = {To(QStringLiteral("sec@example.org>\r\nRCPT TO:<evil@example.org"))};
         }, MAPI_E_UNKNOWN_RECIPIENT, QStringLiteral("evil@example.org")},
        {"one bad address among good ones", [](MailMessage& m) {
             // One unusable address refuses the whole message, not just that recipient, and the
             // reason names it in quotes.
             m.recips.push_back(To(QStringLiteral("no address")));
         }, MAPI_E_UNKNOWN_RECIPIENT, QStringLiteral("\"no address\"")},
        {"no recipient", [](MailMessage& m) { m.recips.clear(); }, MAPI_E_INVALID_RECIPS, QStringLiteral("el mensaje no tiene destinatario")},
        {"missing attachment", [this](MailMessage& m) {
             // A path that does not exist inside the temporary directory.
             m.files[0].pathName = dir.filePath(QStringLiteral("gone.k19"));
         }, MAPI_E_ATTACHMENT_NOT_FOUND, QStringLiteral("gone.k19")},
    };
    // Each case gets a fresh message and a fresh transport, so one case leaves no state behind for
    // the next.
    for (const Case& c : cases) {
        MailMessage m = Message();
        c.change(m);
        SCOPED_TRACE(c.what);
        SmtpTransport transport(SettingsFor(server->Url()), kBounded);
        ASSERT_EQ(transport.Open().state, MailOk);
        const SendResult sent = transport.SendMail(m, 0);
        EXPECT_EQ(sent.status, c.status) << c.what;
        EXPECT_TRUE(sent.reason.contains(c.named)) << c.what << ": " << sent.reason.toStdString();
    }
    MailSettings injected = SettingsFor(server->Url());
    injected.from = QStringLiteral("rek@example.org\r\nBcc: evil@example.org");
    // A sender holding CR LF must be refused at SendMail even when Open, which checks the sender,
    // was never called.
    EXPECT_EQ(SmtpTransport(injected, kBounded).SendMail(Message(), 0).status, MAPI_E_FAILURE) << "even without Open()";
    MailSettings inUrl = SettingsFor(server->Url().replace(QStringLiteral("//"), QStringLiteral("//bob:s3cret@")));
    const SendResult credentials = SmtpTransport(inUrl, kBounded).SendMail(Message(), 0);
    EXPECT_EQ(credentials.status, MAPI_E_FAILURE) << "a password in the URL never goes out";
    EXPECT_FALSE(credentials.reason.contains(QStringLiteral("s3cret")));
    // None of the refused sends above may have reached the server.
    EXPECT_TRUE(Arrived().empty());
}

TEST_F(SmtpTransportTest, APasswordNeverTravelsInClearText)
{
    MailSettings settings = SettingsFor(server->Url());
    // With a user and password and no security setting, the transport requires STARTTLS. This
    // server offers none, so the send must stop before anything goes out.
    settings.user = QStringLiteral("rek");
    settings.password = QStringLiteral("secreto");
    SmtpTransport transport(settings, kBounded);
    ASSERT_EQ(transport.Open().state, MailOk);
    const SendResult sent = transport.SendMail(Message(), 0);
    EXPECT_EQ(sent.status, MAPI_E_FAILURE) << "the test server offers no STARTTLS";
    EXPECT_EQ(sent.reason, QStringLiteral("el servidor no ofrece STARTTLS: no se envió nada sin cifrar"));
    EXPECT_TRUE(Arrived().empty());
}

TEST_F(SmtpTransportTest, ACancelledTransportSendsNothing)
{
    SmtpTransport transport(SettingsFor(server->Url()), kBounded);
    ASSERT_EQ(transport.Open().state, MailOk);
    // A Cancel made before the send stays in effect, so SendMail fails at once with the cancel
    // text.
    transport.Cancel();
    const SendResult sent = transport.SendMail(Message(), 0);
    EXPECT_EQ(sent.status, MAPI_E_FAILURE);
    EXPECT_EQ(sent.reason, LoadResString(IDS_MAIL_CANCELLED));
    EXPECT_TRUE(Arrived().empty());
}

TEST(SmtpTransportFailureTest, ServerThatRefusesTheLogOnSaysWhy)
{
    // A server built to refuse the log-on, as the 535 reply expected below shows.
    SmtpTestServer refusing({{}, {}, {}, {}, true});
    ASSERT_TRUE(refusing.IsRunning()) << refusing.Log().toStdString();
    // Only with Security=none does a password go to a server without TLS.
    MailSettings settings = SettingsFor(refusing.Url());
    settings.user = QStringLiteral("rek");
    settings.password = QStringLiteral("mala");
    settings.security = QStringLiteral("none");
    SmtpTransport transport(settings, kBounded);
    ASSERT_EQ(transport.Open().state, MailOk);
    MailMessage m;
    m.recips = {To(QStringLiteral("sec@example.org"))};
    const SendResult sent = transport.SendMail(m, 0);
    EXPECT_EQ(sent.status, MAPI_E_FAILURE);
    EXPECT_EQ(sent.reason, QStringLiteral("El servidor respondió: 535 5.7.8 Authentication credentials invalid"));
    EXPECT_TRUE(refusing.Messages().empty());
}

TEST(SmtpTransportFailureTest, AServerSilentAfterTheMessageHoldsTheSendNoLongerThanTheLimit)
{
    SmtpTestServer silent({{}, {}, {}, {}, false, 600});
    ASSERT_TRUE(silent.IsRunning()) << silent.Log().toStdString();
    // The second of these three limits is the total limit, here 3 s. The whole send, including the
    // closing QUIT, must therefore end in under 6 s even though the third limit is 30 s.
    const SmtpTimeouts limits{std::chrono::milliseconds(2000), std::chrono::milliseconds(3000), std::chrono::seconds(30)};
    SmtpTransport transport(SettingsFor(silent.Url()), limits);
    ASSERT_EQ(transport.Open().state, MailOk);
    MailMessage m;
    m.recips = {To(QStringLiteral("sec@example.org"))};
    QElapsedTimer timer;
    timer.start();
    const SendResult sent = transport.SendMail(m, 0);
    EXPECT_EQ(sent.status, MAPI_E_FAILURE);
    EXPECT_LT(timer.elapsed(), 6000) << "the closing QUIT waits within the same limit";
    EXPECT_EQ(sent.reason, QStringLiteral("el servidor no respondió a tiempo"));
}

TEST(SmtpTransportFailureTest, AServerThatStopsTalkingIsGivenUpAfterTheStallTime)
{
    SmtpTestServer silent({{}, {}, {}, {}, false, 600});
    ASSERT_TRUE(silent.IsRunning()) << silent.Log().toStdString();
    // Here the total limit is 60 s and the third value is 2 s. Ending in under 8 s shows that the
    // third value bounds how long a silent server is waited for.
    const SmtpTimeouts limits{std::chrono::milliseconds(2000), std::chrono::milliseconds(60000), std::chrono::seconds(2)};
    SmtpTransport transport(SettingsFor(silent.Url()), limits);
    ASSERT_EQ(transport.Open().state, MailOk);
    MailMessage m;
    m.recips = {To(QStringLiteral("sec@example.org"))};
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(transport.SendMail(m, 0).status, MAPI_E_FAILURE);
    EXPECT_LT(timer.elapsed(), 8000) << "long before the total limit";
}

TEST(SmtpTransportFailureTest, CancelFromAnotherThreadEndsASendToAServerThatNeverAnswers)
{
    rekol::test::SilentListener silent;
    ASSERT_NE(silent.Port(), 0);
    // Built with the default limits, so only Cancel can end this send early.
    SmtpTransport transport(SettingsFor(QStringLiteral("smtp://127.0.0.1:%1").arg(silent.Port())));
    ASSERT_EQ(transport.Open().state, MailOk);
    MailMessage m;
    m.recips = {To(QStringLiteral("sec@example.org"))};
    QElapsedTimer timer;
    timer.start();
    // Cancels from another thread 300 ms into a send that would otherwise keep waiting for the
    // server, so Cancel must be callable while SendMail is still running.
    std::thread cancel([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        transport.Cancel();
    });
    const SendResult sent = transport.SendMail(m, 0);
    // Joined before the checks, so the thread never outlives transport, which it holds by
    // reference.
    cancel.join();
    EXPECT_LT(timer.elapsed(), 3000) << "the default limits are 15 s and 60 s";
    EXPECT_EQ(sent.status, MAPI_E_FAILURE);
    EXPECT_EQ(sent.reason, LoadResString(IDS_MAIL_CANCELLED));
}

TEST(SmtpTransportFailureTest, ACancelOnceTheMessageIsUnderwayAwaitsTheServersAnswer)
{
    SmtpTestServer slow({{}, {}, {}, {}, false, 2});
    ASSERT_TRUE(slow.IsRunning()) << slow.Log().toStdString();
    SmtpTransport transport(SettingsFor(slow.Url()), kBounded);
    ASSERT_EQ(transport.Open().state, MailOk);
    MailMessage m;
    m.recips = {To(QStringLiteral("sec@example.org"))};
    m.noteText = QStringLiteral("Marzo archivo .k19 para Grupo 5");
    // The cancel comes 1 s in, while the slow server's answer to the message is still pending. The
    // send must still end in success, with the message delivered exactly once.
    std::thread cancel([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        transport.Cancel();
    });
    const SendResult sent = transport.SendMail(m, 0);
    cancel.join();
    EXPECT_EQ(sent.status, SUCCESS_SUCCESS) << "the server took it: " << sent.reason.toStdString();
    EXPECT_EQ(slow.Messages().size(), 1u);
}

TEST(SmtpTransportFailureTest, ServerThatRefusesTheMessage)
{
    // The first option is the server's reply to the message. The reason must quote that reply
    // after the fixed prefix.
    SmtpTestServer refusing({QStringLiteral("554 5.7.1 Message refused"), {}, {}, {}});
    ASSERT_TRUE(refusing.IsRunning()) << refusing.Log().toStdString();
    SmtpTransport transport(SettingsFor(refusing.Url()), kBounded);
    ASSERT_EQ(transport.Open().state, MailOk);
    MailMessage m;
    m.recips = {To(QStringLiteral("sec@example.org"))};
    const SendResult sent = transport.SendMail(m, 0);
    EXPECT_EQ(sent.status, MAPI_E_FAILURE);
    EXPECT_TRUE(sent.reason.contains(QStringLiteral("554"))) << sent.reason.toStdString();
    EXPECT_EQ(sent.reason, QStringLiteral("El servidor respondió: 554 5.7.1 Message refused")) << "the server's own words";
    EXPECT_TRUE(refusing.Messages().empty());
}

TEST(SmtpTransportFailureTest, ARefusalOfSeveralLinesIsKeptWhole)
{
    // A reply of several lines. The reason keeps both lines, with the CR LF between them turned
    // into LF.
    SmtpTestServer refusing({QStringLiteral("550-5.7.1 Message refused by policy.\r\n550 5.7.1 See https://example.org/policy"),
                             {}, {}, {}});
    ASSERT_TRUE(refusing.IsRunning()) << refusing.Log().toStdString();
    SmtpTransport transport(SettingsFor(refusing.Url()), kBounded);
    ASSERT_EQ(transport.Open().state, MailOk);
    MailMessage m;
    m.recips = {To(QStringLiteral("sec@example.org"))};
    EXPECT_EQ(transport.SendMail(m, 0).reason,
              QStringLiteral("El servidor respondió: 550-5.7.1 Message refused by policy.\n550 5.7.1 See https://example.org/policy"));
}

TEST(SmtpTransportFailureTest, ServerThatRefusesARecipientNamesIt)
{
    SmtpTestServer refusing({{}, {}, {}, QStringLiteral("nadie@example.org")});
    ASSERT_TRUE(refusing.IsRunning()) << refusing.Log().toStdString();
    SmtpTransport transport(SettingsFor(refusing.Url()), kBounded);
    ASSERT_EQ(transport.Open().state, MailOk);
    MailMessage m;
    m.recips = {To(QStringLiteral("sec@example.org")), To(QStringLiteral("nadie@example.org"))};
    const SendResult sent = transport.SendMail(m, 0);
    EXPECT_EQ(sent.status, MAPI_E_FAILURE);
    EXPECT_EQ(sent.reason, QStringLiteral("El servidor respondió: 550 5.1.1 User unknown (nadie@example.org)"));
    EXPECT_TRUE(refusing.Messages().empty());
}

TEST(SmtpTransportFailureTest, NoServerListening)
{
    // A loopback port with nothing listening, so the connection fails and the reason begins with
    // the connection prefix.
    SmtpTransport transport(SettingsFor(QStringLiteral("smtp://127.0.0.1:%1").arg(rekol::test::FreeLoopbackPort())), kBounded);
    ASSERT_EQ(transport.Open().state, MailOk);
    MailMessage m;
    m.recips = {To(QStringLiteral("sec@example.org"))};
    const SendResult sent = transport.SendMail(m, 0);
    EXPECT_EQ(sent.status, MAPI_E_FAILURE);
    EXPECT_FALSE(sent.reason.isEmpty());
    EXPECT_TRUE(sent.reason.startsWith(QStringLiteral("La conexión falló: "))) << sent.reason.toStdString();
    EXPECT_TRUE(sent.reason.contains(QStringLiteral("Couldn't connect to server"))) << sent.reason.toStdString();
}

TEST(SmtpTransportFailureTest, ServerThatNeverAnswersTimesOut)
{
    rekol::test::SilentListener silent;
    ASSERT_NE(silent.Port(), 0);
    // Limits of one second and two seconds. The send must end with the timeout reason well within
    // 8 s.
    SmtpTransport transport(SettingsFor(QStringLiteral("smtp://127.0.0.1:%1").arg(silent.Port())),
                            {std::chrono::milliseconds(1000), std::chrono::milliseconds(2000)});
    ASSERT_EQ(transport.Open().state, MailOk);
    MailMessage m;
    m.recips = {To(QStringLiteral("sec@example.org"))};
    QElapsedTimer timer;
    timer.start();
    const SendResult sent = transport.SendMail(m, 0);
    EXPECT_EQ(sent.status, MAPI_E_FAILURE);
    EXPECT_LT(timer.elapsed(), 8000);
    EXPECT_EQ(sent.reason, QStringLiteral("el servidor no respondió a tiempo"));
}

TEST(SmtpTransportFailureTest, UntrustedCertificateIsRefused)
{
    QTemporaryDir dir;
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    // When no certificate can be made, the test is skipped rather than failed.
    if (!rekol::test::MakeSelfSignedCertificate(cert, key))
        GTEST_SKIP() << "openssl is not available";
    // A TLS server on an smtps URL with a self-signed certificate. Verification must fail, the
    // reason must mention the certificate, and nothing may be delivered.
    SmtpTestServer tls({{}, cert, key, {}});
    ASSERT_TRUE(tls.IsRunning()) << tls.Log().toStdString();
    ASSERT_TRUE(tls.Url().startsWith(QStringLiteral("smtps://")));
    SmtpTransport transport(SettingsFor(tls.Url()), kBounded);
    ASSERT_EQ(transport.Open().state, MailOk);
    MailMessage m;
    m.recips = {To(QStringLiteral("sec@example.org"))};
    const SendResult sent = transport.SendMail(m, 0);
    EXPECT_EQ(sent.status, MAPI_E_FAILURE);
    EXPECT_TRUE(sent.reason.contains(QStringLiteral("certificate"), Qt::CaseInsensitive)) << sent.reason.toStdString();
    EXPECT_TRUE(tls.Messages().empty());
}

TEST(SmtpTransportOpenTest, NeedsAServerUrlAndASender)
{
    struct Case {
        QString server;
        QString from;
        MailState state;
    };
    // Open checks the settings without connecting. An empty or blank server reads as no mail
    // system set up. A server that is not an smtp or smtps URL with a host reads as a bad one, and
    // so does a sender that is not a plain address. The case of the scheme and spaces around the
    // sender do not matter.
    const Case cases[] = {
        {QString(), QStringLiteral("rek@example.org"), MailNoLibrary},
        {QStringLiteral("   "), QStringLiteral("rek@example.org"), MailNoLibrary},
        {QStringLiteral("smtp://smtp.example.org:587"), QStringLiteral("rek@example.org"), MailOk},
        {QStringLiteral("SMTPS://smtp.example.org:465"), QStringLiteral(" rek@example.org "), MailOk},
        {QStringLiteral("smtp.example.org"), QStringLiteral("rek@example.org"), MailBadLibrary},
        {QStringLiteral("http://smtp.example.org"), QStringLiteral("rek@example.org"), MailBadLibrary},
        {QStringLiteral("file:///etc/passwd"), QStringLiteral("rek@example.org"), MailBadLibrary},
        {QStringLiteral("smtp://"), QStringLiteral("rek@example.org"), MailBadLibrary},
        {QStringLiteral("smtp://smtp.example.org"), QString(), MailBadLibrary},
        {QStringLiteral("smtp://smtp.example.org"), QStringLiteral("Rek"), MailBadLibrary},
    };
    for (const Case& c : cases) {
        SmtpTransport transport({c.server, c.from, {}, {}, {}});
        const OpenResult opened = transport.Open();
        EXPECT_EQ(opened.state, c.state) << c.server.toStdString() << " " << c.from.toStdString();
        // A reason comes with every state except MailOk.
        EXPECT_EQ(opened.reason.isEmpty(), c.state == MailOk) << c.server.toStdString() << " " << c.from.toStdString();
        if (c.state == MailBadLibrary) {
            // A reason about the sender must name the sender, and any other reason must name the
            // server.
            const QString named = opened.reason.contains(QStringLiteral("remitente")) ? c.from : c.server;
            EXPECT_TRUE(opened.reason.contains(named)) << opened.reason.toStdString();
        }
    }
}

} // namespace
