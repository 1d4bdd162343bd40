/*
 * Checks how the journal of changes and the kept copies are put into words for their dialogs. The
 * helpers build journal entries by hand, each stamped its seq in minutes after a fixed local
 * morning, so a row's time gives its seq back (seq 6 shows as 09:11). MakeChangesView gets a
 * JournalRead holding these entries, a read failure, or a count of ignored lines; MakeRestoreView
 * gets GroupCopy values directly. Expected texts are the Spanish strings, except in the last test,
 * which switches to English and back.
 */
#include "main/changes_view.h"
#include "main/restore_view.h"
#include "main/time_words.h"
#include "res/string_table.h"
#include "testing/languages.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

constexpr int kJanuary = 0;
constexpr int kFebruary = 1;
constexpr int kMarch = 2;

// Built without an offset, so it is in this computer's local time, which TimesInLocalTime relies
// on.
const QDateTime kMorning(QDate(2026, 12, 13), QTime(9, 5)); // local time

// A month as the entry stores it: hours, studies and an optional note that the words column quotes
// («enfermo»).
MonthFigures Figures(int hours, int studies, QString note = {})
{
    return MonthFigures{true, true, hours, studies, std::move(note)};
}

// Seq n is stamped n minutes after 09:05, so Store(1, …) shows 09:06.
JournalStamp At(int minutes) { return JournalStamp{kMorning.addSecs(60 * minutes), QStringLiteral("rekol")}; }

// One publisher's stored report, with each month's figures before and after; an empty "before"
// reads as «sin informe».
JournalEntry Store(int seq, int publisher, QString name, std::vector<MonthChange> months)
{
    JournalEntry entry;
    entry.seq = seq;
    entry.stamp = At(seq);
    entry.publisher = publisher;
    entry.name = std::move(name);
    entry.months = std::move(months);
    return entry;
}

// An entry that only names another change by its seq in `of`: Unsaved marks that change as never
// reaching the file; these tests give Restore 0 and set the copy's path instead.
JournalEntry Naming(int seq, ChangeKind kind, int of)
{
    JournalEntry entry;
    entry.seq = seq;
    entry.stamp = At(seq);
    entry.kind = kind;
    entry.of = of;
    return entry;
}

// UndoEntryOf builds the undo from the change itself, and the seq is then set to the entry's own
// place in the journal, which later Naming and Redo entries refer to.
JournalEntry Undo(int seq, const JournalEntry& change)
{
    JournalEntry entry = UndoEntryOf(change, At(seq));
    entry.seq = seq;
    return entry;
}

JournalEntry Redo(int seq, const JournalEntry& change)
{
    JournalEntry entry = RedoEntryOf(change, At(seq));
    entry.seq = seq;
    return entry;
}

// Only entries; failure, notice and ignored keep their defaults.
JournalRead Read(std::vector<JournalEntry> entries)
{
    JournalRead read;
    read.entries = std::move(entries);
    return read;
}

// The seqs of the rows in the order shown, to check newest-first order and which entries got no
// row of their own.
std::vector<int> Seqs(const ChangesView& view)
{
    std::vector<int> seqs;
    for (const ChangeRow& row : view.rows)
        seqs.push_back(row.seq);
    return seqs;
}

} // namespace

// A line per change stored and per copy put back, newest first, each in
// words; undoing, redoing and a save that never reached the file show in
// the state of the change they name, never as lines of their own.
TEST(ChangesView, OneLinePerChangeNewestFirstInWords)
{
    const JournalEntry ana = Store(1, 2, "Ana Ruiz", {{kMarch, 0, {}, Figures(10, 2)}});
    const JournalEntry luis =
        Store(2, 3, "Luis Abad", {{kMarch, 0, {}, Figures(4, 0)}, {kFebruary, 0, Figures(0, 1, "enfermo"), {}}});
    JournalEntry notes = Store(4, 0, {}, {});
    notes.noteCountAfter = 1;
    JournalEntry restore = Naming(5, ChangeKind::Restore, 0);
    restore.copy = "/datos/rekol/grupos/backups/Grupo5 2026-12-01 10.00.00.k09";
    const JournalEntry zoe = Store(6, 1, "Zoe Zamora", {{kJanuary, 0, Figures(3, 0), Figures(5, 0)}});

    // Seq 3 (the undo of Luis's store) and seq 7 (the unsaved mark on Zoe's) must not become rows;
    // they only set the state of those two changes.
    const ChangesView view =
        MakeChangesView(Read({ana, luis, Undo(3, luis), notes, restore, zoe, Naming(7, ChangeKind::Unsaved, 6)}));

    EXPECT_EQ(view.title, QString("Cambios"));
    EXPECT_EQ(view.headings, (QStringList{"Fecha", QString::fromUtf8("Nº"), "Publicador", "Mes", "Cambio", "Estado"}));
    EXPECT_TRUE(view.notes.isEmpty());
    EXPECT_EQ(Seqs(view), (std::vector<int>{6, 5, 4, 2, 1}));
    ASSERT_EQ(view.rows.size(), 5u);
    // Zoe's row: 09:11 from seq 6, her record in the Nº column, January, and the state taken from
    // seq 7.
    EXPECT_EQ(view.rows[0].cells,
              (QStringList{"13 de diciembre de 2026, 09:11", "1", "Zoe Zamora", "Enero",
                           QString::fromUtf8("3 h → 5 h"), QString::fromUtf8("no llegó al archivo")}));
    // A restored copy shows only the file name from its path, with no publisher, month or state.
    EXPECT_EQ(view.rows[1].cells,
              (QStringList{"13 de diciembre de 2026, 09:10", "", "", "",
                           "copia anterior puesta de nuevo (Grupo5 2026-12-01 10.00.00.k09)", ""}));
    // An entry with publisher 0 and noteCountAfter set is named as the group's notes, with no
    // month, words or state.
    EXPECT_EQ(view.rows[2].cells, (QStringList{"13 de diciembre de 2026, 09:09", "", "las notas del grupo", "", "", ""}));
    // Two months in one store stay in the order given, joined by a comma in the month column and
    // by a semicolon in the words.
    EXPECT_EQ(view.rows[3].cells,
              (QStringList{"13 de diciembre de 2026, 09:07", "3", "Luis Abad", "Marzo, Febrero",
                           QString::fromUtf8("marzo: sin informe → 4 h; febrero: 1 estudio, nota «enfermo» → sin "
                                             "informe"),
                           "deshecho"}));
    EXPECT_EQ(view.rows[4].cells, (QStringList{"13 de diciembre de 2026, 09:06", "2", "Ana Ruiz", "Marzo",
                                               QString::fromUtf8("sin informe → 10 h, 2 estudios"), ""}));
    // Enter opens a publisher's record; the note table and a copy have none.
    EXPECT_EQ((std::vector<int>{view.rows[0].record, view.rows[1].record, view.rows[2].record, view.rows[3].record,
                                view.rows[4].record}),
              (std::vector<int>{1, 0, 0, 3, 2}));
    EXPECT_EQ((std::vector<bool>{view.rows[0].undone, view.rows[3].undone, view.rows[4].undone}),
              (std::vector<bool>{false, true, false}));
}

// The state of one change after what followed it.
TEST(ChangesView, StateOfAChangeAfterUndoRedoAndUnsavedSaves)
{
    const JournalEntry ana = Store(1, 2, "Ana Ruiz", {{kMarch, 0, {}, Figures(10, 2)}});
    // Each case appends entries after Ana's store (seq 1) and checks the single row that remains.
    struct Case {
        const char* what;
        std::vector<JournalEntry> after;
        const char* state;
        bool undone;
    };
    // An unsaved mark cancels only the step it names: an unsaved undo leaves the store as stored,
    // an unsaved redo leaves it undone, and an unsaved store says «no llegó al archivo».
    const std::vector<Case> cases = {
        {"stored", {}, "", false},
        {"undone", {Undo(2, ana)}, "deshecho", true},
        {"redone", {Undo(2, ana), Redo(3, ana)}, "rehecho", false},
        {"undone again", {Undo(2, ana), Redo(3, ana), Undo(4, ana)}, "deshecho", true},
        {"its undo never saved", {Undo(2, ana), Naming(3, ChangeKind::Unsaved, 2)}, "", false},
        {"its redo never saved", {Undo(2, ana), Redo(3, ana), Naming(4, ChangeKind::Unsaved, 3)}, "deshecho", true},
        {"never saved", {Naming(2, ChangeKind::Unsaved, 1)}, "no llegó al archivo", false},
    };
    for (const Case& c : cases) {
        std::vector<JournalEntry> entries{ana};
        entries.insert(entries.end(), c.after.begin(), c.after.end());
        const ChangesView view = MakeChangesView(Read(entries));
        ASSERT_EQ(view.rows.size(), 1u) << c.what;
        EXPECT_EQ(view.rows[0].cells[ChangesStateColumn], QString::fromUtf8(c.state)) << c.what;
        EXPECT_EQ(view.rows[0].undone, c.undone) << c.what;
    }
}

// What is said above the list: a journal that could not be read (with the
// system's reason), lines left out, no change yet.
TEST(ChangesView, SaysWhatItCouldNotReadAndWhenThereIsNothing)
{
    // A journal that could not be read gives no rows and one note: the resource text with its
    // path, then the system's reason on a new line.
    JournalRead unreadable;
    unreadable.failure = Failure{IDS_JOURNAL_NOT_READ, {"/d/journal.jsonl"}, "Permiso denegado"};
    const ChangesView failed = MakeChangesView(unreadable);
    EXPECT_TRUE(failed.rows.empty());
    EXPECT_EQ(failed.notes,
              QStringList{"No se pudo leer el registro de cambios /d/journal.jsonl.\nPermiso denegado"});

    // One entry kept and one torn line ignored: the row still shows, and the notice becomes the
    // note, with the count as its second argument.
    JournalRead torn = Read({Store(1, 2, "Ana Ruiz", {{kMarch, 0, {}, Figures(1, 0)}})});
    torn.ignored = 1;
    torn.notice = Failure{IDS_JOURNAL_IGNORED, {"/d/journal.jsonl", "1"}};
    const ChangesView partial = MakeChangesView(torn);
    EXPECT_EQ(partial.rows.size(), 1u);
    EXPECT_EQ(partial.notes, QStringList{QString::fromUtf8(
                                 "El registro de cambios /d/journal.jsonl tiene 1 líneas cortadas o dañadas; no se "
                                 "tienen en cuenta.")});

    // An empty read with no failure is told as no changes yet.
    const ChangesView none = MakeChangesView(JournalRead{});
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.notes, QStringList{QString::fromUtf8("Todavía no hay cambios guardados en este grupo.")});
}

// A journal's times carry the offset of whoever wrote them: the list shows
// them in this computer's local time.
TEST(ChangesView, TimesInLocalTime)
{
    // The same instant seen three hours east: its clock reads 12:05, but TimeWords converts it
    // back to the local 09:05.
    const QDateTime elsewhere = kMorning.toOffsetFromUtc(kMorning.offsetFromUtc() + 3 * 3600);
    ASSERT_EQ(elsewhere.time(), QTime(12, 5));
    EXPECT_EQ(TimeWords(elsewhere), QString("13 de diciembre de 2026, 09:05"));
    // Seconds are dropped, not rounded up: 23:59:59 shows as 23:59 on the same day.
    EXPECT_EQ(TimeWords(QDateTime(QDate(2027, 1, 2), QTime(23, 59, 59))), QString("2 de enero de 2027, 23:59"));
}

// The copies newest first as GroupBackups gives them, with their count of
// reported publishers; one that cannot be read says so and cannot be chosen.
TEST(RestoreView, CopiesWithTheirReportedCount)
{
    // GroupCopy takes the path, the time, the publishers and the reported, so 40 and 12 give «12
    // de 40»; counts of -1 mark a copy that could not be read.
    const std::vector<GroupCopy> copies = {
        {"/b/Grupo5 2026-12-13 09.05.00.k09", kMorning, 40, 12},
        {"/b/Grupo5 2026-12-01 18.30.00.k09", QDateTime(QDate(2026, 12, 1), QTime(18, 30)), -1, -1},
        {"/b/Grupo5 2026-11-30 08.00.00.k09", QDateTime(QDate(2026, 11, 30), QTime(8, 0)), 39, 0},
    };
    const RestoreView view = MakeRestoreView(copies);
    EXPECT_EQ(view.title, QString::fromUtf8("Restaurar una copia anterior…"));
    EXPECT_EQ(view.headings, (QStringList{"Fecha", "Con informe"}));
    ASSERT_EQ(view.rows.size(), 3u);
    EXPECT_EQ(view.rows[0].cells, (QStringList{"13 de diciembre de 2026, 09:05", "12 de 40"}));
    EXPECT_EQ(view.rows[1].cells, (QStringList{"1 de diciembre de 2026, 18:30", "no se puede leer"}));
    EXPECT_EQ(view.rows[2].cells, (QStringList{"30 de noviembre de 2026, 08:00", "0 de 39"}));
    EXPECT_EQ((std::vector<bool>{view.rows[0].readable, view.rows[1].readable, view.rows[2].readable}),
              (std::vector<bool>{true, false, true}));
    EXPECT_EQ(view.rows[2].path, copies[2].path);
    EXPECT_TRUE(view.note.isEmpty());

    const RestoreView none = MakeRestoreView({});
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.note, QString("No hay copias anteriores de este grupo."));
}

// In English: the date as English writes it, the states and the copy's line.
TEST(ChangesView, InEnglish)
{
    int argc = 1;
    char name[] = "rekol_main_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);
    // Switches to English on entry and back to Spanish in its destructor, which also runs when an
    // ASSERT returns early, so later tests still see Spanish.
    struct InEnglish {
        InEnglish() { EXPECT_TRUE(test::UseLanguage("en")); }
        ~InEnglish() { EXPECT_TRUE(test::UseLanguage("es")); }
    } english;
    const JournalEntry ana = Store(1, 2, "Ana Ruiz", {{kMarch, 0, {}, Figures(10, 2)}});
    JournalEntry restore = Naming(3, ChangeKind::Restore, 0);
    restore.copy = "/b/Grupo5 2026-12-01 10.00.00.k09";
    // The restore (seq 3) is newest and comes first; Ana's store, undone by seq 2, comes second.
    const ChangesView view = MakeChangesView(Read({ana, Undo(2, ana), restore}));
    ASSERT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.rows[0].cells[ChangesWordsColumn], QString("earlier copy put back (Grupo5 2026-12-01 10.00.00.k09)"));
    EXPECT_EQ(view.rows[1].cells[ChangesTimeColumn], QString("December 13, 2026, 09:06"));
    EXPECT_EQ(view.rows[1].cells[ChangesMonthColumn], QString("March"));
    EXPECT_EQ(view.rows[1].cells[ChangesStateColumn], QString("undone"));
    EXPECT_EQ(MakeRestoreView({}).note, QString("There are no earlier copies of this group."));
}
