#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace rekol {

// Names and texts the system holds as bytes: file names, the command line,
// the lines of the settings file. Bytes that are UTF-8 read as UTF-8; any
// other byte b stands in the string as the lone surrogate U+DC00 + b and turns
// back into b, so a name that is not UTF-8 (made on a Latin-1 system) survives
// the trip through a QString. QFile::decodeName and QString::fromLocal8Bit
// replace such a byte with U+FFFD for good, and QDir does not list the file.
QString DecodeLocalBytes(QByteArrayView bytes);
QByteArray EncodeLocalBytes(QStringView text);

// The words of a command line, each through DecodeLocalBytes.
QStringList DecodeArguments(int argc, const char* const* argv);

} // namespace rekol
