#include "mail/mail_charset.h"

#include <QStringDecoder>

namespace rekol {
namespace {

// The bytes as UTF-8 when they are, else as windows-1252.
QString Guessed(const QByteArray& bytes, QStringDecoder::Flags flags)
{
    QStringDecoder utf8(QStringDecoder::Utf8, flags);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    return windows(bytes);
}

} // namespace

CharsetText DecodeCharset(const QByteArray& bytes, const QByteArray& charset, bool cutShort)
{
    // A stateful decoder keeps a cut character to itself; a stateless one
    // says it is not valid.
    const QStringDecoder::Flags flags = cutShort ? QStringDecoder::Flag::Default : QStringDecoder::Flag::Stateless;
    const QByteArray name = charset.trimmed();
    if (name.isEmpty())
        return {Guessed(bytes, flags)};
    QStringDecoder decoder(name.constData(), flags);
    if (!decoder.isValid())
        return {Guessed(bytes, flags), false};
    const QString canonical = QString::fromLatin1(decoder.name());
    if (canonical == QLatin1String("US-ASCII"))
        return {Guessed(bytes, flags)};
    if (canonical == QLatin1String("ISO-8859-1"))
        decoder = QStringDecoder("windows-1252", flags);
    CharsetText result;
    result.text = decoder(bytes);
    result.clean = !decoder.hasError();
    return result;
}

} // namespace rekol
