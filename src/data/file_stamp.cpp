/*
 * Takes a file's size and SHA-256 hash, either from bytes in memory or by reading a device from
 * its start. CompareWithDisk reopens the file and compares a fresh stamp with a stored one to tell
 * unchanged, changed or missing.
 */
#include "data/file_stamp.h"
#include "data/regular_file.h"

#include <QCryptographicHash>

namespace rekol {
namespace {

constexpr auto kHash = QCryptographicHash::Sha256;

} // namespace

FileStamp FileStamp::Of(const QByteArray& bytes)
{
    FileStamp stamp;
    stamp.size_ = bytes.size();
    stamp.hash_ = QCryptographicHash::hash(bytes, kHash);
    return stamp;
}

FileStamp FileStamp::Of(QIODevice& device)
{
    QCryptographicHash hash(kHash);
    FileStamp stamp;
    // A failed seek or read returns the stamp exactly as default-constructed.
    if (!device.seek(0) || !hash.addData(&device))
        return stamp;
    // After hashing to the end, the position is the number of bytes read, which is the file's
    // size.
    stamp.size_ = device.pos();
    stamp.hash_ = hash.result();
    return stamp;
}

DiskState CompareWithDisk(const QString& path, const FileStamp& stamp)
{
    // A stamp never taken has nothing to compare, so it counts as unchanged.
    if (!stamp.IsTaken())
        return DiskState::Unchanged;
    RegularFile file(path);
    // If the file cannot be opened, only a missing file gives Missing; any other failure counts as
    // Changed.
    if (!file.open(QIODevice::ReadOnly))
        return file.Missing() ? DiskState::Missing : DiskState::Changed;
    return FileStamp::Of(file) == stamp ? DiskState::Unchanged : DiskState::Changed;
}

} // namespace rekol
