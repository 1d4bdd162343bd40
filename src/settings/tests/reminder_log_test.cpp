// The log of reminders sent: one line a reminder, read back as written,
// lines that do not read left out, and never written through anything
// planted at its name.
#include "res/string_table.h"
#include "settings/reminder_log.h"
#include "settings/user_data_folder.h"
#include "testing/data_home.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace rekol;

namespace {

// Builds a record at a fixed time with a +02:00 offset. The expected lines show month 2 written as
// 2026-03, so the stored month counts from zero.
ReminderRecord ARecord(int publisher, const QByteArray& id = "<a1@example.org>")
{
    return {QDateTime(QDate(2026, 4, 3), QTime(10, 15), QTimeZone(2 * 3600)), 2026, 2,
            publisher, id};
}

// Returns empty bytes when the file cannot be opened, so a missing file compares equal to an empty
// one.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns only from this helper, not from the calling test.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ReminderLogTest, LivesBesideTheJournalOfItsGroup)
{
    const test::TemporaryDataHome home;
    // The log is a file named reminders in the group's own data folder; TemporaryDataHome keeps
    // that folder out of the user's real data.
    EXPECT_EQ(ReminderLogPath("/g/Grupo.k09"), GroupDataFolder("/g/Grupo.k09") + "/reminders");
}

TEST(ReminderLogTest, LinesAreWrittenAsDocumentedAndReadBack)
{
    const test::TemporaryDataHome home;
    ReminderLog log(ReminderLogPath(home.Path() + "/Grupo.k09"));
    EXPECT_TRUE(log.Read().empty()) << "nothing before the first reminder";
    // Append returns nullopt on success and a Failure otherwise; the first append also makes the
    // folder whose mode is checked below.
    ASSERT_EQ(log.Append(ARecord(2)), std::nullopt);
    ASSERT_EQ(log.Append(ARecord(11, "<b2@example.org>")), std::nullopt);
    // Each line holds the time in ISO form with its offset, the year and the month plus one (two
    // digits), the publisher and the Message-ID. Fields are separated by tabs and each line ends
    // with LF.
    EXPECT_EQ(Contents(log.Path()), "2026-04-03T10:15:00+02:00\t2026-03\t2\t<a1@example.org>\n"
                                    "2026-04-03T10:15:00+02:00\t2026-03\t11\t<b2@example.org>\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(log.Path()).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folder is the user's alone";

    const std::vector<ReminderRecord> read = log.Read();
    ASSERT_EQ(read.size(), 2u);
    // The read time keeps its +02:00 offset, not just the same instant, as the offsetFromUtc check
    // shows.
    EXPECT_EQ(read[1].time, ARecord(11).time);
    EXPECT_EQ(read[1].time.offsetFromUtc(), 2 * 3600);
    EXPECT_EQ(read[1].year, 2026);
    EXPECT_EQ(read[1].month, 2);
    EXPECT_EQ(read[1].publisher, 11);
    EXPECT_EQ(read[1].messageId, "<b2@example.org>");
}

TEST(ReminderLogTest, ALineThatDoesNotReadIsLeftOut)
{
    struct Case {
        QByteArray line;
        bool reads;
    };
    // A line reads only with a parseable time, a two-digit month from 01 to 12, a publisher above
    // zero and exactly four tab-separated fields, the last of which may be empty. For example,
    // 2026-12 with publisher 255 reads.
    const Case cases[] = {
        {"2026-04-03T10:15:00+02:00\t2026-03\t2\t<a@b>", true},
        {"2026-04-03T10:15:00Z\t2026-12\t255\t", true}, // no Message-ID told
        {"2026-04-03T10:15:00+02:00\t2026-13\t2\t<a@b>", false},
        {"2026-04-03T10:15:00+02:00\t2026-00\t2\t<a@b>", false},
        {"2026-04-03T10:15:00+02:00\t2026-3\t2\t<a@b>", false},
        {"2026-04-03T10:15:00+02:00\t2026-03\t0\t<a@b>", false},
        {"2026-04-03T10:15:00+02:00\t2026-03\t-2\t<a@b>", false},
        {"2026-04-03T10:15:00+02:00\t2026-03\t2", false},
        {"2026-04-03T10:15:00+02:00\t2026-03\t2\t<a@b>\textra", false},
        {"yesterday\t2026-03\t2\t<a@b>", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseReminderLine(c.line).has_value(), c.reads) << c.line.toStdString();

    const test::TemporaryDataHome home;
    ReminderLog log(home.Path() + "/reminders");
    // A line cut short by a crash: the next reminder starts a line of its own.
    Write(log.Path(), "garbage\n2026-04-03T10:15:00+02:00\t2026-03\t5\t<c@d>\n2026-04-03T10:1");
    ASSERT_EQ(log.Append(ARecord(7)), std::nullopt);
    const std::vector<ReminderRecord> read = log.Read();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].publisher, 5);
    EXPECT_EQ(read[1].publisher, 7);
}

TEST(ReminderLogTest, AMessageIdCannotBreakTheLine)
{
    // Tab, LF and blank in the Message-ID each become '_', so the line keeps its four fields and a
    // single line end.
    const QByteArray line = ReminderLine(ARecord(3, "<a\tb\nc d@x>"));
    EXPECT_FALSE(line.contains('\n'));
    const std::optional<ReminderRecord> read = ParseReminderLine(line);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->messageId, "<a_b_c_d@x>");
}

TEST(ReminderLogTest, NothingPlantedAtTheNameIsWrittenThrough)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    Write(target, "keep\n");
    const QString path = dir.filePath("reminders");

    // Four things planted at the name are tried in turn: a symbolic link, a second hard link to
    // another file, a FIFO and a folder. Each Append must fail, and target keeps its bytes.
    ASSERT_TRUE(QFile::link(target, path));
    std::optional<Failure> failure = ReminderLog(path).Append(ARecord(1));
    ASSERT_TRUE(failure.has_value()) << "a link";
    EXPECT_EQ(failure->message, IDS_REMINDER_LOG_NOT_WRITTEN);
    // The Failure carries the fixed message from the string table and a non-empty reason.
    EXPECT_FALSE(failure->reason.isEmpty());
    EXPECT_EQ(Contents(target), "keep\n");
    EXPECT_TRUE(ReminderLog(path).Read().empty());
    ASSERT_TRUE(QFile::remove(path));

    // ::link gives target a second name, so a write through it would change target's own content.
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_TRUE(ReminderLog(path).Append(ARecord(1)).has_value()) << "a second name of another file";
    EXPECT_EQ(Contents(target), "keep\n");
    ASSERT_TRUE(QFile::remove(path));

    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_TRUE(ReminderLog(path).Append(ARecord(1)).has_value()) << "a FIFO: refused, never waited on";
    // Read must return nothing without waiting on the FIFO for a writer.
    EXPECT_TRUE(ReminderLog(path).Read().empty());
    ASSERT_TRUE(QFile::remove(path));

    ASSERT_TRUE(QDir(dir.path()).mkdir("reminders"));
    EXPECT_TRUE(ReminderLog(path).Append(ARecord(1)).has_value()) << "a folder";
}

} // namespace
