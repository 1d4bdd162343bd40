/*
 * Captures what a file held as its size plus either the bytes themselves (Of) or a SHA-256 hash
 * (FromText), and compares such stamps. Hash derives the hash from kept bytes on demand, so that
 * Text and a comparison between the two kinds agree. CompareWithDisk reads the file again and
 * compares the two stamps.
 */
#include "fs/file_stamp.h"
#include "fs/regular_file.h"

#include <QCryptographicHash>

#include <algorithm>

namespace rekol {
namespace {

constexpr auto kHash = QCryptographicHash::Sha256;

} // namespace

FileStamp FileStamp::Of(const QByteArray& bytes)
{
    FileStamp stamp;
    stamp.size_ = bytes.size();
    stamp.bytes_ = bytes;
    return stamp;
}

FileStamp FileStamp::Of(QIODevice& device)
{
    if (!device.seek(0))
        return {};
    QByteArray bytes;
    bytes.reserve(std::max<qint64>(device.size(), 0));
    char chunk[16384];
    for (;;) {
        const qint64 read = device.read(chunk, sizeof chunk);
        // A read error gives no stamp, which compares unequal to any taken one, so CompareWithDisk
        // then reports Changed.
        if (read < 0)
            return {};
        if (read == 0)
            break;
        bytes.append(chunk, read);
    }
    return Of(bytes);
}

QByteArray FileStamp::Hash() const { return bytes_ ? QCryptographicHash::hash(*bytes_, kHash) : hash_; }

QString FileStamp::Text() const
{
    // A 5-byte file gives "5:" followed by 64 hex digits, the 32 bytes of SHA-256.
    return IsTaken() ? QStringLiteral("%1:%2").arg(size_).arg(QString::fromLatin1(Hash().toHex())) : QString();
}

FileStamp FileStamp::FromText(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    bool sized = false;
    const qint64 size = text.left(colon).toLongLong(&sized);
    const QByteArray hash = QByteArray::fromHex(text.mid(colon + 1).toLatin1());
    FileStamp stamp;
    // Text without a colon, a size that is not a number or is negative, or a hash of any length
    // but 32 bytes gives no stamp.
    if (colon < 0 || !sized || size < 0 || hash.size() != QCryptographicHash::hashLength(kHash))
        return stamp;
    stamp.size_ = size;
    stamp.hash_ = hash;
    return stamp;
}

bool operator==(const FileStamp& a, const FileStamp& b)
{
    if (!a.IsTaken() || !b.IsTaken())
        return a.IsTaken() == b.IsTaken();
    if (a.size_ != b.size_)
        return false;
    if (a.bytes_ && b.bytes_)
        return *a.bytes_ == *b.bytes_;
    return a.Hash() == b.Hash();
}

DiskState CompareWithDisk(const QString& path, const FileStamp& stamp)
{
    if (!stamp.IsTaken())
        return DiskState::Unchanged;
    RegularFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.Missing() ? DiskState::Missing : DiskState::Changed;
    return FileStamp::Of(file) == stamp ? DiskState::Unchanged : DiskState::Changed;
}

} // namespace rekol
