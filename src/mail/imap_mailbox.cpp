#include "mail/imap_mailbox.h"

#include "mail/curl_library.h"
#include "mail/reply_message.h"
#include "mail/server_security.h"
#include "res/string_table.h"

#include <QUrl>

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>

namespace rekol {
namespace {

// The most a server may send for one command: a fetched message and a
// search of a month's mail fit, a line without end does not. libcurl itself
// allows 300 KB.
constexpr qsizetype kMaxAnswerBytes = 288 * 1024;
// libcurl reads a server's line whole only up to half its buffer: every
// line of a fetched message fits.
constexpr long kBufferSize = 2 * kReplyMessageBytes + 4096;
// The longest a log-out may take.
constexpr std::chrono::milliseconds kLogoutTime{5000};

// The rule of mail servers (CheckServer), applied to an IMAP server by
// reading imap:// as smtp:// and imaps:// as smtps://.
ServerCheck CheckImapServer(const MailSettings& settings, QUrl* url)
{
    const QString server = settings.server.trimmed();
    // Tolerant: a folder's name may be written as it is ("Buzón").
    *url = QUrl(server);
    const QString scheme = url->scheme().toLower();
    if (!server.isEmpty() && (!url->isValid() || url->host().isEmpty() ||
                              (scheme != QLatin1String("imap") && scheme != QLatin1String("imaps"))))
        return {MailBadLibrary,
                FormatMessage(LoadResString(IDS_NOT_IMAP_URL), QUrl(server).toString(QUrl::RemoveUserInfo)),
                {},
                ServerProblem::NotSmtpUrl};
    MailSettings asMail = settings;
    if (!server.isEmpty()) {
        QUrl mapped = *url;
        mapped.setScheme(scheme == QLatin1String("imaps") ? QStringLiteral("smtps") : QStringLiteral("smtp"));
        asMail.server = mapped.toString(QUrl::FullyEncoded);
    }
    ServerCheck check = CheckServer(asMail);
    if (check.problem == ServerProblem::Credentials)
        check.reason = FormatMessage(LoadResString(IDS_SERVER_CREDENTIALS), url->toString(QUrl::RemoveUserInfo));
    return check;
}

// The server's words as a reason: one line of printable text.
QString ServerWords(const QByteArray& reply)
{
    QString words = QString::fromUtf8(reply).left(300);
    for (QChar& c : words) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return words.trimmed();
}

size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

} // namespace

// What one command's transfer has seen, for libcurl's callbacks.
struct ImapMailbox::Connection {
    CURL* curl = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    QByteArray url;
    QByteArray user;
    QByteArray password;
    long useSsl = CURLUSESSL_ALL;
    const std::function<bool()>* cancelled = nullptr;
    qint64* received = nullptr;

    QByteArray answer; // the server's bytes for this command
    bool tooMuch = false;
    bool gaveUp = false;

    static int Follow(CURL*, curl_infotype type, char* data, size_t size, void* connection)
    {
        auto& c = *static_cast<Connection*>(connection);
        if (type == CURLINFO_HEADER_IN) {
            *c.received += static_cast<qint64>(size);
            if (c.answer.size() + static_cast<qsizetype>(size) > kMaxAnswerBytes)
                c.tooMuch = true;
            else
                c.answer.append(data, static_cast<qsizetype>(size));
        }
        return 0;
    }

    static int Watch(void* connection, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto& c = *static_cast<Connection*>(connection);
        if (*c.cancelled && (*c.cancelled)()) {
            c.gaveUp = true;
            return 1;
        }
        return c.tooMuch ? 1 : 0;
    }
};

ImapMailbox::ImapMailbox(MailSettings settings, ImapTimeouts timeouts, std::function<bool()> cancelled)
    : settings_(std::move(settings)), timeouts_(timeouts), cancelled_(std::move(cancelled))
{
}

ImapMailbox::~ImapMailbox()
{
    Close();
}

qint64 ImapMailbox::BytesReceived() const
{
    return received_;
}

ImapResult ImapMailbox::Open()
{
    Drop();
    connection_.reset();
    QUrl url;
    const ServerCheck server = CheckImapServer(settings_, &url);
    if (server.state != MailOk)
        return {ImapOutcome::Refused, server.reason};
    QString path = url.path(QUrl::FullyDecoded);
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    const std::optional<QByteArray> folder = ImapFolderName(path.isEmpty() ? QStringLiteral("INBOX") : path);
    if (!folder)
        return {ImapOutcome::Refused, LoadResString(IDS_FOLDER_CONTROL_CHAR)};
    folder_ = *folder;
    const QString scheme = url.scheme().toLower();
    if (!CurlReady())
        return {ImapOutcome::Failed, LoadResString(IDS_CURL_NOT_STARTED)};
    if (!CurlSpeaks(scheme.toLatin1().constData()))
        return {ImapOutcome::Failed, FormatMessage(LoadResString(IDS_CURL_NO_PROTOCOL), scheme)};

    connection_ = std::make_unique<Connection>();
    Connection& c = *connection_;
    c.url = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
                .toString(QUrl::FullyEncoded)
                .toUtf8() +
            '/';
    c.user = settings_.user.toUtf8();
    c.password = settings_.password.toUtf8();
    c.useSsl = CurlUseSsl(server.security);
    c.cancelled = &cancelled_;
    c.received = &received_;
    return Examine();
}

bool ImapMailbox::Connect()
{
    Connection& c = *connection_;
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    c.curl = curl;
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, c.errorText);
    // No folder in the URL: libcurl would SELECT it. Every command is sent
    // as it stands, EXAMINE first.
    curl_easy_setopt(curl, CURLOPT_URL, c.url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "imap,imaps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.command.count()));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(timeouts_.stall.count()));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeouts_.stall.count()));
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kBufferSize);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Connection::Watch);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &c);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, c.useSsl);
    if (!c.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, c.user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, c.password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, Connection::Follow);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &c);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    return true;
}

ImapResult ImapMailbox::Examine()
{
    examined_ = false;
    ImapAnswer answer;
    const ImapResult result = Run("EXAMINE " + folder_, answer);
    if (!result.ok())
        return result;
    // The server's promise that nothing in the folder will change.
    if (!answer.text.toUpper().startsWith("[READ-ONLY]")) {
        Drop();
        return {ImapOutcome::Failed, FormatMessage(LoadResString(IDS_FOLDER_NOT_READ_ONLY),
                                                   ServerWords(answer.status + ' ' + answer.text))};
    }
    count_ = answer.exists.value_or(0);
    examined_ = true;
    return {};
}

ImapResult ImapMailbox::ReceivedSince(const QDate& since, QList<quint32>& uids)
{
    uids.clear();
    if (!since.isValid())
        return {ImapOutcome::Failed, LoadResString(IDS_NO_SEARCH_DATE)};
    ImapAnswer answer;
    const ImapResult result = Command("UID SEARCH SINCE " + ImapDate(since), answer);
    if (!result.ok())
        return result;
    uids = answer.found;
    std::sort(uids.begin(), uids.end());
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    return {};
}

ImapResult ImapMailbox::Fetch(quint32 uid, ImapMessage& message)
{
    message = {};
    ImapAnswer answer;
    const ImapResult result = Command("UID FETCH " + QByteArray::number(uid) + " (UID RFC822.SIZE BODY.PEEK[]<0." +
                                          QByteArray::number(kReplyMessageBytes) + ">)",
                                      answer);
    if (!result.ok())
        return result;
    for (ImapMessage& fetched : answer.messages) {
        if (fetched.uid == uid && fetched.hasBody) {
            message = std::move(fetched);
            message.body.truncate(kReplyMessageBytes);
            return {};
        }
    }
    return {ImapOutcome::Failed, FormatMessage(LoadResString(IDS_MESSAGE_NOT_SENT_BY_SERVER), QString::number(uid))};
}

ImapResult ImapMailbox::Command(const QByteArray& command, ImapAnswer& answer)
{
    if (!connection_)
        return {ImapOutcome::Failed, LoadResString(IDS_MAILBOX_NOT_OPEN)};
    for (int attempt = 0;; ++attempt) {
        if (!examined_) {
            const ImapResult examined = Examine();
            if (!examined.ok())
                return examined;
        }
        bool lostConnection = false;
        const ImapResult result = Run(command, answer, &lostConnection);
        if (lostConnection && attempt == 0)
            continue;
        return result;
    }
}

ImapResult ImapMailbox::Run(const QByteArray& command, ImapAnswer& answer, bool* lostConnection)
{
    if (cancelled_ && cancelled_())
        return {ImapOutcome::Cancelled, LoadResString(IDS_MAIL_CANCELLED)};
    if (!connection_)
        return {ImapOutcome::Failed, LoadResString(IDS_MAILBOX_NOT_OPEN)};
    if (!connection_->curl && !Connect())
        return {ImapOutcome::Failed, LoadResString(IDS_CURL_NOT_STARTED)};
    Connection& c = *connection_;
    c.answer.clear();
    c.tooMuch = c.gaveUp = false;
    c.errorText[0] = '\0';
    // libcurl takes the command as URL-encoded text.
    const QByteArray request = QByteArray(command).replace('%', "%25");
    curl_easy_setopt(c.curl, CURLOPT_CUSTOMREQUEST, request.constData());
    const CURLcode result = curl_easy_perform(c.curl);
    curl_easy_setopt(c.curl, CURLOPT_CUSTOMREQUEST, nullptr);
    long connects = 0;
    curl_easy_getinfo(c.curl, CURLINFO_NUM_CONNECTS, &connects);
    answer = ParseImapAnswer(c.answer);
    if (result == CURLE_OK && !c.gaveUp && !c.tooMuch && answer.complete && answer.status == "OK")
        return {};

    // Whatever went wrong, the connection is closed: it may no longer know
    // where it stands, and the folder is opened again on the next one.
    const QString libraryWords =
        c.errorText[0] ? QString::fromUtf8(c.errorText) : QString::fromUtf8(curl_easy_strerror(result));
    // The mailbox's bound, or libcurl's own on what a server may say to one
    // command.
    const bool tooMuch = c.tooMuch || libraryWords.startsWith(QLatin1String("Too large response"));
    Drop();
    // The server had closed the connection kept for this command: either
    // libcurl noticed and made a new one, on which the folder is not open,
    // or the command went out on the closed one and no reply came back.
    if (lostConnection && !c.gaveUp && !tooMuch)
        *lostConnection =
            connects > 0 || (answer.status.isEmpty() &&
                             (result == CURLE_RECV_ERROR || result == CURLE_SEND_ERROR || result == CURLE_GOT_NOTHING));
    if (c.gaveUp)
        return {ImapOutcome::Cancelled, LoadResString(IDS_MAIL_CANCELLED)};
    if (tooMuch)
        return {ImapOutcome::Failed, LoadResString(IDS_SERVER_SENT_TOO_MUCH)};
    if (!answer.refusal.isEmpty())
        return {ImapOutcome::Failed, ServerReplied(ServerWords(answer.refusal))};
    if (result == CURLE_OK)
        return {ImapOutcome::Failed, LoadResString(IDS_ANSWER_NOT_WHOLE)};
    return {ImapOutcome::Failed, CurlFailureWords(result, c.errorText)};
}

void ImapMailbox::Close()
{
    if (connection_ && connection_->curl && examined_ && !(cancelled_ && cancelled_())) {
        curl_easy_setopt(connection_->curl, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::min(timeouts_.command, kLogoutTime).count()));
        ImapAnswer answer;
        Run("LOGOUT", answer);
    }
    Drop();
}

void ImapMailbox::Drop()
{
    examined_ = false;
    if (!connection_ || !connection_->curl)
        return;
    // Closed at once: libcurl's own log-out on a connection it keeps would
    // wait for the server without these limits.
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(connection_->curl, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
        ::shutdown(socket, SHUT_RDWR);
    curl_easy_cleanup(connection_->curl);
    connection_->curl = nullptr;
}

} // namespace rekol
