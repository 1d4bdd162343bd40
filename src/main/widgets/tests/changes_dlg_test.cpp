// The list of changes and the list of kept copies, worked from the keyboard.
#include "main/widgets/changes_dlg.h"
#include "main/widgets/restore_dlg.h"
#include "res/string_table.h"
#include "settings/journal.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

// Months count from January as 0: 2 is March, and kMarch - 1 is February, shown as "Marzo" and
// "Febrero" in the expected lines.
constexpr int kMarch = 2;
const QDateTime kMorning(QDate(2026, 12, 13), QTime(9, 5));

// One stored report stamped `publisher` minutes after kMorning: record 2 gets 09:07 and record 3
// gets 09:08, the times the expected lines show.
JournalEntry Store(int publisher, QString name, int hours)
{
    JournalEntry entry;
    entry.stamp = {kMorning.addSecs(60 * publisher), QStringLiteral("rekol")};
    entry.publisher = publisher;
    entry.name = std::move(name);
    // March goes from no figures before to `hours` after; the expected summary reads this as "sin
    // informe → N h".
    entry.months = {{kMarch, 0, {}, MonthFigures{true, true, hours, 0, {}}}};
    return entry;
}

// Ana (record 2) stored, the file put back from a copy, Luis (record 3)
// stored and undone: three lines, newest first, the copy's in the middle.
ChangesView ThreeChanges(const QTemporaryDir& dir)
{
    Journal journal(dir.filePath("journal.jsonl"));
    std::vector<JournalEntry> entries{Store(2, "Ana Ruiz", 10)};
    JournalEntry restore;
    restore.kind = ChangeKind::Restore;
    // Same stamp as Luis's store (180 s); the expected order puts Luis, appended later, above it.
    restore.stamp = {kMorning.addSecs(180), QStringLiteral("rekol")};
    restore.copy = dir.filePath("Grupo5 2026-12-01 10.00.00.k09");
    entries.push_back(restore);
    entries.push_back(Store(3, "Luis Abad", 4));
    // February goes the other way: one study and a note before, nothing after, expected as "… →
    // sin informe".
    entries.back().months.push_back(
        {kMarch - 1, 0, MonthFigures{true, true, 0, 1, QString::fromUtf8("enfermo, en el hospital de la ciudad")}, {}});
    // The tests expect Append to return false when writing to the temporary folder.
    EXPECT_FALSE(journal.Append(entries));
    // Luis's store undone under another program name; it adds no line of its own but marks his
    // line "deshecho".
    std::vector<JournalEntry> undo{UndoEntryOf(entries.back(), {kMorning.addSecs(600), QStringLiteral("rekol-cli")})};
    EXPECT_FALSE(journal.Append(undo));
    return MakeChangesView(journal.Read());
}

// Texts of every cell of `row`, left to right; every cell must have an item.
QStringList Line(const QTableWidget& table, int row)
{
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column)
        texts << table.item(row, column)->text();
    return texts;
}

// Keys reach only the active window; up to 30 s is allowed for it to become active.
void ShowWithTheKeyboard(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 30000));
}

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

// Every heading and cell shows whole: a text wider than its column on more
// lines of its row, and in its tool tip.
void ExpectNothingCut(const QTableWidget& table)
{
    const QFontMetrics metrics = table.fontMetrics();
    for (int column = 0; column < table.columnCount(); ++column) {
        // A column narrower than its heading's size hint would cut the heading.
        EXPECT_GE(table.columnWidth(column), table.horizontalHeader()->sectionSizeHint(column)) << column;
        for (int row = 0; row < table.rowCount(); ++row) {
            const QTableWidgetItem& item = *table.item(row, column);
            // The height the text needs when wrapped to eight pixels less than its column; the
            // 10000-pixel frame does not limit it.
            const QRect needed = metrics.boundingRect(QRect(0, 0, table.columnWidth(column) - 8, 10000),
                                                      Qt::TextWordWrap, item.text());
            EXPECT_GE(table.rowHeight(row), needed.height()) << row << ", " << column;
            // Only text wider than its column on one line must repeat itself in the tool tip.
            if (metrics.horizontalAdvance(item.text()) > table.columnWidth(column)) {
                EXPECT_EQ(item.toolTip(), item.text()) << row << ", " << column;
            }
        }
    }
}

} // namespace

TEST(ChangesDlg, TheChangesNewestFirstWithEnterOpeningAPublishersReport)
{
    QTemporaryDir dir;
    CChangesDlg dialog(ThreeChanges(dir));
    EXPECT_EQ(dialog.windowTitle(), QString("Cambios"));
    const QTableWidget& table = *dialog.Table();
    ASSERT_EQ(table.rowCount(), 3);
    // Row 0 is the newest change, Luis's store; it lists both months in the order stored and shows
    // the undo as "deshecho".
    EXPECT_EQ(Line(table, 0),
              (QStringList{"13 de diciembre de 2026, 09:08", "3", "Luis Abad", "Marzo, Febrero",
                           QString::fromUtf8("marzo: sin informe → 4 h; febrero: 1 estudio, nota «enfermo, en el "
                                             "hospital de la ciudad» → sin informe"),
                           "deshecho"}));
    // Luis's long summary wraps, so his row is taller than Ana's one-line row.
    EXPECT_GT(table.rowHeight(0), table.rowHeight(2));
    // The put-back copy has no record, name or months; its summary names the copy file.
    EXPECT_EQ(Line(table, 1), (QStringList{"13 de diciembre de 2026, 09:08", "", "", "",
                                           "copia anterior puesta de nuevo (Grupo5 2026-12-01 10.00.00.k09)", ""}));
    EXPECT_EQ(Line(table, 2), (QStringList{"13 de diciembre de 2026, 09:07", "2", "Ana Ruiz", "Marzo",
                                           QString::fromUtf8("sin informe → 10 h"), ""}));
    EXPECT_FALSE(dialog.NotesLabel()->isVisible());
    ExpectNothingCut(table);

    ShowWithTheKeyboard(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &table);
    EXPECT_EQ(table.currentRow(), 0);
    // The copy's line has no report to open: Enter does nothing there.
    Press(Qt::Key_Down);
    // On the copy's line, Open is disabled, and Return leaves the dialog open.
    EXPECT_FALSE(dialog.OpenButton()->isEnabled());
    Press(Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    Press(Qt::Key_Down);
    // Ana's line can be opened; Return accepts, and the request carries her record number, 2.
    EXPECT_TRUE(dialog.OpenButton()->isEnabled());
    Press(Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Request(), (ChangesRequest{ChangesRequest::Action::OpenRecord, 2}));
}

TEST(ChangesDlg, AltDAsksToUndoTheNewestAndEscapeAsksNothing)
{
    QTemporaryDir dir;
    const ChangesView view = ThreeChanges(dir);
    {
        CChangesDlg dialog(view);
        ShowWithTheKeyboard(dialog);
        // Ctrl+End goes to the oldest line, yet Alt+D still asks to undo the newest change, with
        // record 0.
        Press(Qt::Key_End, Qt::ControlModifier);
        Press(Qt::Key_D, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Request(), (ChangesRequest{ChangesRequest::Action::UndoNewest, 0}));
    }
    {
        CChangesDlg dialog(view);
        ShowWithTheKeyboard(dialog);
        // Escape rejects the dialog and leaves the request at its default value.
        Press(Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.Request(), ChangesRequest{});
    }
}

// No change yet, or a journal that cannot be read: the dialog says so, has
// nothing to open or undo, and Enter closes it.
TEST(ChangesDlg, SaysWhenThereIsNothingToList)
{
    JournalRead unreadable;
    // The "<b>" in the path must show as typed, so the label is checked for plain text.
    unreadable.failure = Failure{IDS_JOURNAL_NOT_READ, {"/d/<b>/journal.jsonl"}, "Permiso denegado"};
    // The failure's text is its message, then the reason on a new line.
    const std::vector<std::pair<ChangesView, QString>> cases = {
        {MakeChangesView(JournalRead{}), QString::fromUtf8("Todavía no hay cambios guardados en este grupo.")},
        {MakeChangesView(unreadable),
         "No se pudo leer el registro de cambios /d/<b>/journal.jsonl.\nPermiso denegado"},
    };
    for (const auto& [view, said] : cases) {
        CChangesDlg dialog(view);
        ShowWithTheKeyboard(dialog);
        EXPECT_EQ(dialog.NotesLabel()->text(), said);
        EXPECT_EQ(dialog.NotesLabel()->textFormat(), Qt::PlainText);
        EXPECT_TRUE(dialog.NotesLabel()->isVisible());
        EXPECT_FALSE(dialog.Table()->isVisible());
        EXPECT_FALSE(dialog.UndoButton()->isEnabled());
        EXPECT_FALSE(dialog.OpenButton()->isEnabled());
        // Return closes the dialog even when there is nothing to open, and no request is made.
        Press(Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Request(), ChangesRequest{});
    }
}

// A long journal scrolls: the dialog stays the height of twelve lines, and
// the keyboard reaches the oldest change.
TEST(ChangesDlg, ALongJournalScrolls)
{
    QTemporaryDir dir;
    Journal journal(dir.filePath("journal.jsonl"));
    std::vector<JournalEntry> entries;
    // Record r has r hours and is stamped r minutes after kMorning; record 1 is the oldest, so it
    // lands last, on row 39.
    for (int record = 1; record <= 40; ++record)
        entries.push_back(Store(record, QStringLiteral("Publicador %1").arg(record), record));
    ASSERT_FALSE(journal.Append(entries));
    CChangesDlg dialog(MakeChangesView(journal.Read()));
    ShowWithTheKeyboard(dialog);
    const QTableWidget& table = *dialog.Table();
    // The table's height stays under fourteen rows plus the heading, however many lines there are.
    EXPECT_LT(table.height(), 14 * table.rowHeight(0) + table.horizontalHeader()->height());
    Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table.currentRow(), 39);
    EXPECT_TRUE(table.viewport()->rect().intersects(table.visualItemRect(table.item(39, 0))));
    // The keypad's Enter opens a line like Return; row 39 holds record 1.
    Press(Qt::Key_Enter);
    EXPECT_EQ(dialog.Request(), (ChangesRequest{ChangesRequest::Action::OpenRecord, 1}));
}

TEST(RestoreDlg, EnterChoosesTheCopyOnItsLine)
{
    // Counts 40 and 12 show as "12 de 40"; -1 for both marks a copy that cannot be read.
    const std::vector<GroupCopy> copies = {
        {"/b/Grupo5 2026-12-13 09.05.00.k09", kMorning, 40, 12},
        {"/b/Grupo5 2026-12-01 18.30.00.k09", QDateTime(QDate(2026, 12, 1), QTime(18, 30)), -1, -1},
        {"/b/Grupo5 2026-11-30 08.00.00.k09", QDateTime(QDate(2026, 11, 30), QTime(8, 0)), 39, 0},
    };
    CRestoreDlg dialog(MakeRestoreView(copies));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Restaurar una copia anterior…"));
    const QTableWidget& table = *dialog.Table();
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(Line(table, 0), (QStringList{"13 de diciembre de 2026, 09:05", "12 de 40"}));
    EXPECT_EQ(Line(table, 1), (QStringList{"1 de diciembre de 2026, 18:30", "no se puede leer"}));
    ExpectNothingCut(table);

    ShowWithTheKeyboard(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &table);
    // The copy that cannot be read cannot be chosen.
    Press(Qt::Key_Down);
    // The unreadable copy on row 1 disables Restore, and Return does nothing.
    EXPECT_FALSE(dialog.RestoreButton()->isEnabled());
    Press(Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenPath(), copies[2].path);
}

TEST(RestoreDlg, EscapeChoosesNothingAndNoCopySaysSo)
{
    {
        CRestoreDlg dialog(MakeRestoreView({{"/b/Grupo5 2026-12-13 09.05.00.k09", kMorning, 40, 12}}));
        ShowWithTheKeyboard(dialog);
        Press(Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.ChosenPath().isEmpty());
    }
    // With no copies, the note takes the table's place, and Return only closes the dialog,
    // rejected.
    CRestoreDlg dialog(MakeRestoreView({}));
    ShowWithTheKeyboard(dialog);
    EXPECT_EQ(dialog.NoteLabel()->text(), QString("No hay copias anteriores de este grupo."));
    EXPECT_TRUE(dialog.NoteLabel()->isVisible());
    EXPECT_FALSE(dialog.Table()->isVisible());
    EXPECT_FALSE(dialog.RestoreButton()->isEnabled());
    Press(Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.ChosenPath().isEmpty());
}
