#include "fs/file_stamp.h"
#include "fs/regular_file.h"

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
    if (!device.seek(0) || !hash.addData(&device))
        return stamp;
    stamp.size_ = device.pos();
    stamp.hash_ = hash.result();
    return stamp;
}

QString FileStamp::Text() const
{
    return IsTaken() ? QStringLiteral("%1:%2").arg(size_).arg(QString::fromLatin1(hash_.toHex())) : QString();
}

FileStamp FileStamp::FromText(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    bool sized = false;
    const qint64 size = text.left(colon).toLongLong(&sized);
    const QByteArray hash = QByteArray::fromHex(text.mid(colon + 1).toLatin1());
    FileStamp stamp;
    if (colon < 0 || !sized || size < 0 || hash.size() != QCryptographicHash::hashLength(kHash))
        return stamp;
    stamp.size_ = size;
    stamp.hash_ = hash;
    return stamp;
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
