#include "fs/local_bytes.h"

#include <utility>

namespace rekol {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The code point of the UTF-8 sequence at `bytes[i]` and its length, or a
// length of 0 when the bytes there are not UTF-8 (a stray continuation byte,
// a cut sequence, an overlong form, a surrogate, a value past U+10FFFF).
std::pair<char32_t, int> DecodeOne(QByteArrayView bytes, qsizetype i)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int length = 0;
    char32_t cp = 0;
    char32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1Fu;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0Fu;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07u;
        lowest = 0x10000;
    } else {
        return {0, 0};
    }
    if (i + length > bytes.size())
        return {0, 0};
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80)
            return {0, 0};
        cp = (cp << 6) | (next & 0x3Fu);
    }
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {0, 0};
    return {cp, length};
}

} // namespace

QString DecodeLocalBytes(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            text.append(QChar(byte));
            ++i;
            continue;
        }
        const auto [cp, length] = DecodeOne(bytes, i);
        if (length == 0) {
            text.append(QChar(static_cast<char16_t>(kEscapeBase + byte)));
            ++i;
            continue;
        }
        const char32_t one[] = {cp};
        text.append(QString::fromUcs4(one, 1));
        i += length;
    }
    return text;
}

QByteArray EncodeLocalBytes(QStringView text)
{
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A low surrogate after a high one is half of a real character.
        const bool escaped = u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF &&
                             (i == 0 || !text[i - 1].isHighSurrogate());
        if (!escaped)
            continue;
        bytes += text.mid(start, i - start).toUtf8();
        bytes += static_cast<char>(u - kEscapeBase);
        start = i + 1;
    }
    bytes += text.mid(start).toUtf8();
    return bytes;
}

QStringList DecodeArguments(int argc, const char* const* argv)
{
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words << DecodeLocalBytes(argv[i]);
    return words;
}

} // namespace rekol
