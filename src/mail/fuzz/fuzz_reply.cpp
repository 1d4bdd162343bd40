// Feeds arbitrary bytes to the reading of a reply as a message arrives from
// a mailbox (the message, its own text, its figures), and the same bytes as
// text straight to the text rules and the HTML reduction. Whatever comes in,
// what comes out keeps its promises: ids and the address printable ASCII,
// no control characters in the subject or the text, figures only in the form
// the entry takes them. Otherwise the run aborts and says which.
#include "mail/html_text.h"
#include "mail/own_text.h"
#include "mail/reply_figures.h"
#include "mail/reply_message.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_reply: %s\n", what);
    std::abort();
}

bool PrintableAscii(const QByteArray& text)
{
    for (char c : text) {
        if (c <= ' ' || c > '~')
            return false;
    }
    return true;
}

bool HasControl(const QString& text, bool linesAllowed)
{
    for (QChar c : text) {
        if (linesAllowed && (c == u'\n' || c == u'\t'))
            continue;
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

void CheckFigures(const rekol::ReplyFigures& figures)
{
    static const QRegularExpression hours(QStringLiteral("^(|[0-9]{1,3}(\\.[0-9]{1,2})?)$"));
    if (!figures.understood()) {
        if (figures.participated || !figures.hours.isEmpty() || figures.studies != 0)
            Fail("figures proposed for a reply not understood");
        return;
    }
    if (!hours.match(figures.hours).hasMatch() || figures.hours.toDouble() > 744)
        Fail("hours not in the entry's form");
    if (figures.studies < 0 || figures.studies > 99)
        Fail("studies out of range");
    const bool some = figures.hours.toDouble() > 0 || figures.studies > 0;
    if (figures.participated != some)
        Fail("participation does not follow the figures");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray raw = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const rekol::ReplyMessage reply = rekol::ParseReplyMessage(raw);
    if (!PrintableAscii(reply.from) || !PrintableAscii(reply.messageId))
        Fail("an address or an id that is not printable ASCII");
    for (const QByteArray& id : reply.inReplyTo + reply.references) {
        if (id.isEmpty() || !PrintableAscii(id))
            Fail("a referenced id that is not printable ASCII");
    }
    if (HasControl(reply.subject, false) || reply.subject.contains(u'\n'))
        Fail("a control character in the subject");
    if (HasControl(reply.text, true) || reply.text.contains(u'\r'))
        Fail("a control character in the text");
    if (reply.text.size() > 5 * rekol::kReplyTextBytes)
        Fail("a text beyond its bound");
    if ((reply.state == rekol::ReplyState::Read) != reply.reason.isEmpty())
        Fail("a state without its reason, or a reason without a state");
    CheckFigures(rekol::UnderstandReply(rekol::OwnText(reply.text)));

    const QString text = QString::fromUtf8(raw);
    CheckFigures(rekol::UnderstandReply(rekol::OwnText(text)));
    rekol::HtmlToText(text);
    return 0;
}
