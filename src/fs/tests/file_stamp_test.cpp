/*
 * Tests FileStamp, a stamp of a file's size and SHA-256. Only identical bytes give equal stamps.
 * Its text form is "size:digest" and reads back to an equal stamp. Malformed text gives an untaken
 * stamp equal only to a default one. A device is stamped whole from its start. CompareWithDisk
 * rates a file on disk against a stamp as unchanged, changed or missing.
 */
#include "fs/file_stamp.h"
#include "testing/failing_device.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

// 2003 bytes, so the changes made at offsets 1000 and 2 fall inside the contents.
const QByteArray kGroup = QByteArray(2000, 'g') + "end";

// Stamps of other contents: the same size with one byte changed, one byte
// more, one byte fewer, nothing at all.
TEST(FileStampTest, OnlyTheSameBytesMakeTheSameStamp)
{
    QByteArray oneByte = kGroup;
    oneByte[1000] = 'h';
    const QByteArray others[] = {oneByte, kGroup + "x", kGroup.chopped(1), QByteArray()};
    // A separate array built from the raw bytes, so equality rests on the contents alone.
    EXPECT_EQ(FileStamp::Of(kGroup), FileStamp::Of(QByteArray(kGroup.constData(), kGroup.size())));
    for (const QByteArray& other : others) {
        SCOPED_TRACE(other.size());
        EXPECT_NE(FileStamp::Of(kGroup), FileStamp::Of(other));
        // Kept as text and read back, the stamp still tells them apart.
        EXPECT_NE(FileStamp::FromText(FileStamp::Of(kGroup).Text()), FileStamp::Of(other));
        EXPECT_NE(FileStamp::Of(other), FileStamp::FromText(FileStamp::Of(kGroup).Text()));
    }
}

TEST(FileStampTest, TextIsTheSizeAndTheSha256OfTheBytes)
{
    EXPECT_EQ(FileStamp::Of(QByteArray("abc")).Text(),
              QStringLiteral("3:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    const FileStamp read = FileStamp::FromText(FileStamp::Of(kGroup).Text());
    EXPECT_TRUE(read.IsTaken());
    EXPECT_EQ(read, FileStamp::Of(kGroup));
    EXPECT_EQ(FileStamp::Of(kGroup), read);
    EXPECT_EQ(read.Text(), FileStamp::Of(kGroup).Text());
    // An empty file has a stamp too.
    EXPECT_TRUE(FileStamp::Of(QByteArray()).IsTaken());
    EXPECT_EQ(FileStamp::FromText(FileStamp::Of(QByteArray()).Text()), FileStamp::Of(QByteArray()));
}

TEST(FileStampTest, NoStampEqualsOnlyNoStamp)
{
    // Malformed texts: empty, a size with no digest, a size that is not a number, a negative size,
    // and a digest four hex digits short.
    const QString notStamps[] = {QString(), QStringLiteral("3"), QStringLiteral("x:ba78"),
                                 QStringLiteral("-3:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"),
                                 QStringLiteral("3:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f200")};
    for (const QString& text : notStamps) {
        SCOPED_TRACE(text.toStdString());
        const FileStamp none = FileStamp::FromText(text);
        EXPECT_FALSE(none.IsTaken());
        EXPECT_TRUE(none.Text().isEmpty());
        EXPECT_EQ(none, FileStamp());
        // An untaken stamp differs even from an empty file's stamp, which is taken.
        EXPECT_NE(none, FileStamp::Of(QByteArray()));
    }
}

TEST(FileStampTest, ADeviceIsStampedWholeFromItsStart)
{
    QByteArray bytes = kGroup;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // The read position is moved to 500 first, yet the stamp still covers all 2003 bytes.
    ASSERT_TRUE(buffer.seek(500));
    EXPECT_EQ(FileStamp::Of(buffer), FileStamp::Of(kGroup));

    // A device bigger than one read.
    QByteArray big(100000, 'b');
    // Only the last byte differs, so a stamp that dropped the final read would not match.
    big[99999] = 'e';
    QBuffer bigBuffer(&big);
    ASSERT_TRUE(bigBuffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileStamp::Of(bigBuffer), FileStamp::Of(big));

    // A read that fails half-way gives no stamp.
    test::FailingDevice failing(kGroup, 1000);
    ASSERT_TRUE(failing.open(QIODevice::ReadOnly));
    EXPECT_FALSE(FileStamp::Of(failing).IsTaken());
}

TEST(FileStampTest, TheFileOnDiskAgainstItsStamp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("G.k09"));
    const auto write = [&path](const QByteArray& bytes) {
        QFile file(path);
        // Truncate, so a rewrite leaves no bytes of the earlier contents behind.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(write(kGroup));
    const FileStamp stamp = FileStamp::Of(kGroup);
    EXPECT_EQ(CompareWithDisk(path, stamp), DiskState::Unchanged);
    // A stamp kept as text and read back rates the disk just as the original does.
    EXPECT_EQ(CompareWithDisk(path, FileStamp::FromText(stamp.Text())), DiskState::Unchanged);
    QByteArray replaced = kGroup;
    replaced[2] = 'G';
    ASSERT_TRUE(write(replaced));
    EXPECT_EQ(CompareWithDisk(path, stamp), DiskState::Changed);
    EXPECT_EQ(CompareWithDisk(path, FileStamp::FromText(stamp.Text())), DiskState::Changed);
    // A default, untaken stamp rates even the changed file as Unchanged.
    EXPECT_EQ(CompareWithDisk(path, FileStamp()), DiskState::Unchanged);
    ASSERT_TRUE(QFile::remove(path));
    // Once the file is removed, the same stamp gives Missing.
    EXPECT_EQ(CompareWithDisk(path, stamp), DiskState::Missing);
}

} // namespace
