#include "mail/smtp_transport.h"

#include "mail/curl_library.h"
#include "mail/mail_headers.h"
#include "mail/server_security.h"
#include "res/string_table.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <vector>

namespace rekol {
namespace {

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using MimeHandle = std::unique_ptr<curl_mime, CurlDeleter>;
using ListHandle = std::unique_ptr<curl_slist, CurlDeleter>;

// Appends to a libcurl string list; false when memory ran out (the list
// is then unchanged).
bool Append(ListHandle& list, const QByteArray& line)
{
    curl_slist* grown = curl_slist_append(list.get(), line.constData());
    if (!grown)
        return false;
    list.release();
    list.reset(grown);
    return true;
}

// The exchange with the server as libcurl's debug stream shows it. A refusal
// (a 4xx or 5xx reply) is kept with the address it refused when it answered a
// RCPT TO: the QUIT that follows must not hide it.
struct Exchange {
    QByteArrayList reply; // the lines of the reply being read
    bool replyEnded = true;
    QByteArray recipient; // the address of the last command when it was a RCPT TO
    QByteArrayList refusal;
    QByteArray refusedRecipient;
    bool dataStarted = false; // the server has agreed to take the message (354)
};

int Follow(CURL*, curl_infotype type, char* data, size_t size, void* exchange)
{
    auto& e = *static_cast<Exchange*>(exchange);
    const QByteArray text(data, static_cast<qsizetype>(size));
    if (type == CURLINFO_HEADER_IN) {
        for (const QByteArray& part : text.split('\n')) {
            const QByteArray line = part.trimmed();
            if (line.isEmpty())
                continue;
            if (e.replyEnded)
                e.reply.clear();
            e.reply.append(line);
            if (line.startsWith("354"))
                e.dataStarted = true;
            // "250-..." is followed by more lines of the same reply, "250 ..." ends it.
            e.replyEnded = line.size() < 4 || line[3] != '-';
            if (e.replyEnded && (line.startsWith('4') || line.startsWith('5'))) {
                e.refusal = e.reply;
                e.refusedRecipient = e.recipient;
            }
        }
    } else if (type == CURLINFO_HEADER_OUT) {
        // Only an address is kept: other commands carry the credentials.
        const QByteArray command = text.trimmed();
        e.recipient.clear();
        if (command.startsWith("RCPT TO:<") && command.contains('>'))
            e.recipient = command.mid(9, command.indexOf('>') - 9);
    }
    return 0;
}

SendResult Failed(std::uint32_t status, const QString& why)
{
    return {status, why, {}};
}

// Where a send stands, for libcurl's progress callback: it ends the send at
// the deadline, or when the user cancels before the message itself is on its
// way. libcurl calls it at least once a second in every phase, also while it
// waits for a silent server and while it closes the connection.
struct Progress {
    std::chrono::steady_clock::time_point deadline;
    const std::atomic<bool>* cancelled;
    const Exchange* exchange;
    bool timedOut = false;
    bool gaveUp = false;
};

int Watch(void* progress, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& p = *static_cast<Progress*>(progress);
    if (std::chrono::steady_clock::now() >= p.deadline) {
        p.timedOut = true;
        return 1;
    }
    // Once the server has agreed to take the message, it takes it as soon as
    // the end-of-data mark arrives, which follows the last byte at once, and
    // only its answer tells: a cancel from then on could report a delivered
    // message as not sent, so the answer is awaited (within the limits).
    if (p.cancelled->load() && !p.exchange->dataStarted) {
        p.gaveUp = true;
        return 1;
    }
    return 0;
}

struct Attachment {
    QByteArray data;
    QString fileName;
};

} // namespace

SmtpTransport::SmtpTransport(MailSettings settings, SmtpTimeouts timeouts)
    : settings_(std::move(settings)), timeouts_(timeouts)
{
}

OpenResult SmtpTransport::Open()
{
    const ServerCheck server = CheckServer(settings_);
    if (server.state != MailOk)
        return {server.state, server.reason};
    const QString scheme = QUrl(settings_.server.trimmed()).scheme().toLower();
    if (!IsPlainAddress(settings_.from.trimmed()))
        return {MailBadLibrary, FormatMessage(LoadResString(IDS_BAD_SENDER), settings_.from.trimmed())};
    if (!CurlReady())
        return {MailBadLibrary, LoadResString(IDS_CURL_NOT_STARTED)};
    if (!CurlSpeaks(scheme.toLatin1().constData()))
        return {MailBadLibrary, FormatMessage(LoadResString(IDS_CURL_NO_PROTOCOL), scheme)};
    return {};
}

void SmtpTransport::Cancel()
{
    cancelled_ = true;
}

SendResult SmtpTransport::SendMail(const MailMessage& message, std::uint32_t)
{
    if (cancelled_)
        return Failed(MAPI_E_FAILURE, LoadResString(IDS_MAIL_CANCELLED));
    // Open() has checked them; a server or a sender that breaks the rules
    // must never be reached or reach the envelope and the headers.
    const ServerCheck server = CheckServer(settings_);
    if (server.state != MailOk)
        return Failed(MAPI_E_FAILURE, server.reason);
    if (!IsPlainAddress(settings_.from.trimmed()))
        return Failed(MAPI_E_FAILURE, FormatMessage(LoadResString(IDS_BAD_SENDER), settings_.from.trimmed()));
    const QByteArray from = settings_.from.trimmed().toLatin1();

    ListHandle recipients;
    QByteArray toHeader;
    for (const MailRecipient& recipient : message.recips) {
        QString why;
        const std::optional<Mailbox> mailbox = RecipientMailbox(recipient.address, &why);
        if (!mailbox)
            return Failed(MAPI_E_UNKNOWN_RECIPIENT, why);
        if (!Append(recipients, mailbox->address))
            return Failed(MAPI_E_INSUFFICIENT_MEMORY, LoadResString(IDS_OUT_OF_MEMORY));
        toHeader += (toHeader.isEmpty() ? "" : ", ") + FormatMailbox(mailbox->name, mailbox->address);
    }
    if (!recipients)
        return Failed(MAPI_E_INVALID_RECIPS, LoadResString(IDS_NO_RECIPIENT));

    std::vector<Attachment> attachments;
    for (const MailAttachment& file : message.files) {
        QFile f(file.pathName);
        if (!f.exists())
            return Failed(MAPI_E_ATTACHMENT_NOT_FOUND, FormatMessage(LoadResString(IDS_NO_SUCH_FILE), file.pathName));
        if (!f.open(QIODevice::ReadOnly))
            return Failed(MAPI_E_ATTACHMENT_OPEN_FAILURE, QStringLiteral("%1: %2").arg(file.pathName, f.errorString()));
        QByteArray data = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return Failed(MAPI_E_ATTACHMENT_OPEN_FAILURE, QStringLiteral("%1: %2").arg(file.pathName, f.errorString()));
        attachments.push_back({std::move(data), file.fileName.value_or(QFileInfo(file.pathName).fileName())});
    }

    CurlHandle curl(curl_easy_init());
    if (!curl)
        return Failed(MAPI_E_INSUFFICIENT_MEMORY, LoadResString(IDS_CURL_NOT_STARTED));
    CURL* c = curl.get();

    const QByteArray messageId = NewMessageId(from);
    ListHandle headers;
    bool listsOk = Append(headers, "Date: " + MailDate(QDateTime::currentDateTime())) &&
                   Append(headers, "From: " + FormatMailbox(message.originator.name, from)) &&
                   Append(headers, "To: " + toHeader) &&
                   Append(headers, "Message-ID: " + messageId);
    if (message.subject)
        listsOk = listsOk && Append(headers, "Subject: " + EncodeHeaderText(*message.subject));

    MimeHandle mime(curl_mime_init(c));
    if (!listsOk || !mime)
        return Failed(MAPI_E_INSUFFICIENT_MEMORY, LoadResString(IDS_OUT_OF_MEMORY));
    const QByteArray body = WithCrlf(message.noteText);
    curl_mimepart* text = curl_mime_addpart(mime.get());
    bool mimeOk = text && curl_mime_data(text, body.constData(), static_cast<size_t>(body.size())) == CURLE_OK &&
                  curl_mime_type(text, "text/plain; charset=UTF-8") == CURLE_OK &&
                  curl_mime_encoder(text, "quoted-printable") == CURLE_OK;
    for (const Attachment& attachment : attachments) {
        if (!mimeOk)
            break;
        curl_mimepart* part = curl_mime_addpart(mime.get());
        ListHandle partHeaders;
        mimeOk = part &&
                 curl_mime_data(part, attachment.data.constData(), static_cast<size_t>(attachment.data.size())) ==
                     CURLE_OK &&
                 curl_mime_type(part, "application/octet-stream") == CURLE_OK &&
                 curl_mime_encoder(part, "base64") == CURLE_OK &&
                 Append(partHeaders, "Content-Disposition: " + AttachmentDisposition(attachment.fileName)) &&
                 curl_mime_headers(part, partHeaders.get(), 1) == CURLE_OK;
        if (mimeOk)
            partHeaders.release(); // the part owns the list now
    }
    if (!mimeOk)
        return Failed(MAPI_E_INSUFFICIENT_MEMORY, LoadResString(IDS_OUT_OF_MEMORY));

    const QByteArray url = settings_.server.trimmed().toUtf8();
    const QByteArray mailFrom = '<' + from + '>';
    const QByteArray user = settings_.user.toUtf8();
    const QByteArray password = settings_.password.toUtf8();
    char errorText[CURL_ERROR_SIZE] = {};
    Exchange exchange;
    Progress progress{std::chrono::steady_clock::now() + timeouts_.total, &cancelled_, &exchange};

    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.total.count()));
    // A connection kept for reuse would be closed by curl_easy_cleanup, whose
    // QUIT waits for the server without any of these limits.
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(timeouts_.stall.count()));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeouts_.stall.count()));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Watch);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_USE_SSL, CurlUseSsl(server.security));
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Follow);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &exchange);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK)
        return {SUCCESS_SUCCESS, {}, messageId};
    if (result == CURLE_ABORTED_BY_CALLBACK && progress.gaveUp)
        return Failed(MAPI_E_FAILURE, LoadResString(IDS_MAIL_CANCELLED));
    if (result == CURLE_ABORTED_BY_CALLBACK && progress.timedOut)
        return Failed(MAPI_E_FAILURE, CurlFailureWords(CURLE_OPERATION_TIMEDOUT, nullptr));
    const std::uint32_t status = result == CURLE_OUT_OF_MEMORY ? MAPI_E_INSUFFICIENT_MEMORY : MAPI_E_FAILURE;
    long code = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
    // The server refused, and its own words say why.
    if (code >= 400 && !exchange.refusal.isEmpty() && exchange.refusal.first().startsWith(QByteArray::number(code))) {
        QString why = QString::fromUtf8(exchange.refusal.join('\n'));
        const QString recipient = QString::fromUtf8(exchange.refusedRecipient);
        if (!recipient.isEmpty() && !why.contains(recipient, Qt::CaseInsensitive))
            why += QStringLiteral(" (%1)").arg(recipient);
        return Failed(status, ServerReplied(why));
    }
    return Failed(status, CurlFailureWords(result, errorText));
}

} // namespace rekol
