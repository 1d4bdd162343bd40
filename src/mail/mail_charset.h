#pragma once

#include <QByteArray>
#include <QString>

namespace rekol {

// A text part's bytes as Unicode, and how well that went.
struct CharsetText {
    QString text;
    bool knownCharset = true; // false: the charset named is unknown, the text was read as with none
    bool clean = true;        // false: bytes that are not valid in the charset (each became U+FFFD)
};

// Decodes the bytes of a text part in the charset it names (any that ICU
// knows: UTF-8, ISO-8859-15, windows-1252, ...). ISO-8859-1 is read as
// windows-1252, as mail programs write it: the range 0x80-0x9F holds its
// punctuation. With no charset, US-ASCII or an unknown one, the bytes are
// UTF-8 when they are valid UTF-8, else windows-1252, which reads every byte.
// `cutShort`: the bytes are the start of a longer text, and a character cut
// at their end is left out; otherwise it is a byte that is not valid.
CharsetText DecodeCharset(const QByteArray& bytes, const QByteArray& charset, bool cutShort = false);

} // namespace rekol
