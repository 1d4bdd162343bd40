#include "mail/mail_charset.h"

#include <QStringDecoder>

namespace rekol {
namespace {

// The bytes as UTF-8 when they are, else as windows-1252.
QString Guessed(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    return windows(bytes);
}

} // namespace

CharsetText DecodeCharset(const QByteArray& bytes, const QByteArray& charset)
{
    const QByteArray name = charset.trimmed();
    if (name.isEmpty())
        return {Guessed(bytes)};
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return {Guessed(bytes), false};
    const QString canonical = decoder.name();
    if (canonical == QLatin1String("US-ASCII"))
        return {Guessed(bytes)};
    if (canonical == QLatin1String("ISO-8859-1"))
        decoder = QStringDecoder("windows-1252");
    CharsetText result;
    result.text = decoder(bytes);
    result.clean = !decoder.hasError();
    return result;
}

} // namespace rekol
