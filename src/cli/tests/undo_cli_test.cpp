// rekol-cli journal, undo and backups on the changes enter stores: every kind
// of change undone and redone, the file's bytes given back.
#include "cli/tests/cli_in_process.h"
#include "data/builder/group_builder.h"
#include "res/string_table.h"
#include "testing/data_home.h"
#include "testing/read_all.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;
using test::CliRun;
using test::ReadAll;
using test::RunCliInProcess;

namespace {

// Each test starts from a fresh group file in its own temporary directory, so journals and backups
// from one test never reach another.
class UndoCliTest : public ::testing::Test {
protected:
    // March of 2024 collected. Luis holds a note; the note table has one
    // entry left, the 254th.
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        b.AddPublisher("Ana", "Ruiz");
        b.AddPublisher("Luis", "Vega").Report(2, 0, true, 1).NoteLink(2, 0, b.AddNote("enfermo"));
        b.AddPublisher("Eva", "Sanz");
        // AddNote returns the number of the note it added, so the loop stops once that number
        // reaches MaxNotes - 1. The fifth change in the main test then takes the last free entry.
        while (b.AddNote("vieja") < layout::MaxNotes - 1) {
        }
        ASSERT_TRUE(b.WriteTo(file));
    }

    CliRun Run(QStringList args)
    {
        // The file goes right after the command name, giving "<command> FILE <options>". The fixed
        // --today makes the report month independent of the real date.
        args.insert(1, file);
        return RunCliInProcess(args << "--today" << "2024-04-02");
    }

    test::TemporaryDataHome home;
    QTemporaryDir dir;
    // dir is declared before file, so the directory already exists when filePath builds the path.
    QString file = dir.filePath("Grupo.k09");
};

} // namespace

TEST_F(UndoCliTest, EveryChangeIsUndoneAndRedoneToTheFilesBytes)
{
    // The later checks index bytes by position, so the order of these changes matters.
    const std::vector<QStringList> changes = {
        {"--publisher", "1", "--participated", "1", "--studies", "2"}, // a report
        {"--publisher", "1", "--month", "1", "--participated", "1"},   // a late month
        {"--publisher", "2", "--note", "en el hospital"},              // a note edited
        {"--publisher", "2", "--note", ""},                            // and emptied
        {"--publisher", "3", "--participated", "1", "--note", "nueva"}, // the 254th note
    };
    // bytes[0] is the file as SetUp wrote it and bytes[k] is the file after change k. Undoing
    // change k must give back bytes[k - 1].
    std::vector<QByteArray> bytes{ReadAll(file)};
    for (const QStringList& change : changes) {
        const CliRun run = Run(QStringList{"enter"} + change);
        ASSERT_EQ(run.exitCode, 0) << change.join(' ').toStdString() << run.err.toStdString();
        bytes.push_back(ReadAll(file));
        // Each change must alter the file; if two snapshots were equal, a wrong undo could still
        // match one of them.
        ASSERT_NE(bytes.back(), bytes[bytes.size() - 2]) << change.join(' ').toStdString();
    }

    // Without --yes it only says what it would do.
    const CliRun asked = Run({"undo"});
    EXPECT_EQ(asked.exitCode, 0);
    EXPECT_EQ(asked.out, QString::fromUtf8("¿Deshacer el informe de Eva Sanz de marzo? participó, nota «nueva» → "
                                           "sin informe\n"));
    EXPECT_EQ(ReadAll(file), bytes.back());

    // Undo works newest first: k counts down from 5. The message must name entry k, and the file
    // must equal the bytes from before that change.
    for (std::size_t k = changes.size(); k > 0; --k) {
        const CliRun undone = Run({"undo", "--yes"});
        ASSERT_EQ(undone.exitCode, 0) << k << undone.err.toStdString();
        EXPECT_TRUE(undone.out.startsWith(QStringLiteral("undone %1: ").arg(k))) << undone.out.toStdString();
        EXPECT_EQ(ReadAll(file), bytes[k - 1]) << "undoing change " << k;
    }
    const CliRun nothing = Run({"undo", "--yes"});
    // With every change undone, a further undo is refused with exit code 4 and the string-table
    // message on standard error.
    EXPECT_EQ(nothing.exitCode, 4);
    EXPECT_EQ(nothing.err, LoadResString(IDS_NOTHING_TO_UNDO) + '\n');

    // Redo replays the oldest undone change first, so after the k-th redo the file equals
    // bytes[k].
    for (std::size_t k = 1; k <= changes.size(); ++k) {
        const CliRun redone = Run({"undo", "--redo", "--yes"});
        ASSERT_EQ(redone.exitCode, 0) << k << redone.err.toStdString();
        EXPECT_EQ(ReadAll(file), bytes[k]) << "redoing change " << k;
    }
    // With nothing left to redo, even a dry run is refused, because the refusal is checked before
    // --yes.
    EXPECT_EQ(Run({"undo", "--redo"}).exitCode, 4);

    const QJsonArray listed =
        QJsonDocument::fromJson(Run({"journal", "--json"}).out.toUtf8()).object()["changes"].toArray();
    // Fifteen entries: five stores, five undos and five redos. Index 1 is the second store, the
    // late month.
    ASSERT_EQ(listed.size(), 15);
    const QJsonObject late = listed[1].toObject();
    EXPECT_EQ(late["kind"], "store");
    EXPECT_EQ(late["program"], "rekol-cli");
    EXPECT_EQ(late["publisher"], 1);
    EXPECT_EQ(late["month"], 1);
    EXPECT_EQ(late["before"].toObject()["reported"], false);
    EXPECT_EQ(late["after"].toObject()["participated"], true);
    EXPECT_EQ(late["undone"], false);
    // The sixth entry is the first undo, and it reverses entry 5, the newest store.
    EXPECT_EQ(listed[5].toObject()["kind"], "undo");
    EXPECT_EQ(listed[5].toObject()["of"], 5);
    // The plain journal prints one line per entry.
    EXPECT_EQ(Run({"journal"}).out.count('\n'), 15);
}

TEST_F(UndoCliTest, WhatAnotherProgramWroteSinceIsNeverUndone)
{
    // One stored change is made before another program replaces the file.
    ASSERT_EQ(Run({"enter", "--publisher", "1", "--participated", "1", "--studies", "2"}).exitCode, 0);
    // The secretary's new list replaces the file.
    GroupBuilder theirs(5, 2);
    theirs.AddPublisher("Ana", "Ruiz").Report(2, 0, true, 3);
    theirs.AddPublisher("Luis", "Vega");
    ASSERT_TRUE(theirs.WriteTo(file));
    const QByteArray before = ReadAll(file);

    // The undo must see that the file changed since entry 1 and refuse, leaving both the bytes and
    // standard output untouched.
    const CliRun run = Run({"undo", "--yes"});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.err.startsWith(FormatMessage(LoadResString(IDS_CHANGED_SINCE), "1", "Ana Ruiz")))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(ReadAll(file), before);
}

TEST_F(UndoCliTest, BackupsListsTheFileAsTheFirstCommandOfAnHourFoundIt)
{
    // Before any change, no backup is listed.
    EXPECT_TRUE(Run({"backups"}).out.isEmpty());
    const QByteArray original = ReadAll(file);
    ASSERT_EQ(Run({"enter", "--publisher", "1", "--participated", "1"}).exitCode, 0);
    ASSERT_EQ(Run({"enter", "--publisher", "3", "--participated", "1"}).exitCode, 0);
    // Two enters in a row yield a single backup line.
    const QStringList lines = Run({"backups"}).out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    // Fields are separated by two spaces: an ISO date-time, a figure and the backup's path. The
    // backup must hold the file as it was before the first enter.
    const QStringList fields = lines[0].split(QStringLiteral("  "));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_TRUE(QDateTime::fromString(fields[0], Qt::ISODate).isValid()) << fields[0].toStdString();
    EXPECT_EQ(fields[1], "1"); // Luis had reported March
    EXPECT_EQ(ReadAll(fields[2]), original);
}
