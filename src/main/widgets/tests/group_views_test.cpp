// The history, the month's summary, the export and the activity marks,
// reached from the main window as the overseer reaches them.
#include "data/builder/demo_group.h"
#include "data/group_file.h"
#include "data/builder/group_builder.h"
#include "data/csv_export.h"
#include "main/month_views.h"
#include "main/reports_ids.h"
#include "main/widgets/activity_marks.h"
#include "main/widgets/history_dlg.h"
#include "main/widgets/reports_dlg.h"
#include "main/widgets/summary_dlg.h"
#include "main/widgets/title_width.h"
#include "testing/modal_watcher.h"
#include "testing/recording_sink.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace rekol;
using rekol::test::RunModal;

namespace {

// Report month January 2024 (year slot 0): the eleven months before lie in
// slot 1.
const QDate kFebruary2024(2024, 2, 10);

// Four publishers. Zoe took part in each of the six months before January
// (December .. July of slot 1), Ana only in July (R - 6), Luis only in January
// itself; Marta, a regular pioneer, reported January and was late for
// December. Each hours cell of Marta's holds 100 * slot + month + 1.
GroupBuilder FourOfGroupFive()
{
    GroupBuilder b(5, 0);
    // Months 6 to 11 of slot 1 are July to December of the year before, so Zoe covers exactly the
    // six months that decide the January mark. Each of those months carries one study, which is
    // where the service-year table's studies figure of 1 comes from for September to December.
    PublisherBuilder zoe = b.AddPublisher("Zoe", "Zamora");
    for (int m = 6; m < 12; ++m)
        zoe.Report(m, 1, true, 1);
    // Ana's single month, July, is 1 of the six, which the list shows as irregular. She has
    // nothing for January, so she also carries the not-reported mark.
    b.AddPublisher("Ana", "Ruiz").Report(6, 1, true, 0);
    // Luis reported January itself (month 0 of slot 0) but none of the six months before it, so he
    // is inactive and yet counts as reported.
    b.AddPublisher("Luis", "Abad").Report(0, 0, true, 1);
    // Marta's regular pioneer status is why her hours land in the regular pioneers' rows of the
    // summary and in the service-year table's regular hours column.
    PublisherBuilder marta = b.AddPublisher("Marta", "Molina").StatusAll(StatusRegularPioneer);
    for (int m = 0; m < 12; ++m) {
        // Every cell gets hours, but only months 6 to 11 are flagged as participated. For example,
        // December of slot 1 holds 100 * 1 + 11 + 1 = 112, September 109 and July 107. June to
        // February keep hours yet show as unreported.
        for (int s = 0; s < 2; ++s)
            marta.Report(m, s, m >= 6, 0, 100 * s + m + 1);
    }
    // January of slot 0 is written again with two studies and 55 hours, so it no longer follows
    // the 100 * slot + month + 1 rule. The month summary adds these figures to Luis's: 1 + 2 = 3
    // studies, 55 regular hours and 5 credit hours. The note carries a comma and quotes, and
    // Late(11) flags December.
    marta.Report(0, 0, true, 2, 55).Credit(0, 0, 5).NoteLink(0, 0, b.AddNote("Asamblea, \"Sede\"")).Late(11);
    return b;
}

// Each test gets its own temporary folder for the group file and the settings file. The sink
// collects the messages the window would show, so an empty sink means no message box appeared.
class GroupViewsTest : public ::testing::Test {
protected:
    // Open writes the group into the temporary folder, opens it in a fresh main window and pins
    // the window's clock. The report month therefore comes from a fixed date: with the default 10
    // February 2024 it is January.
    void Open(const GroupBuilder& builder, QDate today = kFebruary2024)
    {
        const QString path = dir.filePath("Grupo5.k09");
        ASSERT_TRUE(builder.WriteTo(path));
        window = std::make_unique<CReportsDlg>(sink, dir.filePath("rekol.ini"));
        // The clock is set before OnInitDialog loads the file, so the loading already sees the
        // pinned date.
        window->Model().SetClock([today] { return today; });
        window->OnInitDialog(path);
        window->show();
        // Keyboard, focus and painting checks need the window really on screen. The long timeout
        // allows for slow display servers.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 30000));
    }
    // The list keeps the order in which the builder added the publishers: Zoe 0, Ana 1, Luis 2,
    // Marta 3.
    QListWidget& List() const { return *window->PublisherList(); }
    // QList::value gives nullptr for an index out of range, so a missing action fails the
    // ASSERT_NE checks instead of crashing.
    QAction* Action(int k) const { return window->actions().value(k); }

    QTemporaryDir dir;
    test::RecordingSink sink;
    std::unique_ptr<CReportsDlg> window;
};

// Column reads one column's texts from top to bottom. Every row must have an item in that column,
// because the item is dereferenced without a check.
QStringList Column(const QTableWidget& table, int column)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << table.item(row, column)->text();
    return texts;
}

} // namespace

TEST_F(GroupViewsTest, HistoryOpensOnCtrlHWithTheTwelveMonthsNewestFirst)
{
    Open(FourOfGroupFive());
    // Row 3 is Marta, whose history the Ctrl+H shortcut in the list opens.
    List().setCurrentRow(3);
    // The first callable opens the modal dialog, and the second receives that dialog to inspect
    // and close.
    RunModal<CHistoryDlg>(
        [&] { QTest::keyClick(&List(), Qt::Key_H, Qt::ControlModifier); },
        [](CHistoryDlg& d) {
            EXPECT_EQ(d.windowTitle(), QString("Historial - Marta Molina"));
            const QTableWidget& table = *d.Table();
            ASSERT_EQ(table.rowCount(), 12);
            // Twelve rows, newest first: the report month, then the eleven months of slot 1 from
            // December back to February.
            EXPECT_EQ(Column(table, HistoryMonthColumn),
                      (QStringList{"Enero", "Diciembre", "Noviembre", "Octubre", "Septiembre", "Agosto", "Julio",
                                   "Junio", "Mayo", "Abril", "Marzo", "Febrero"}));
            // January of this year's slot, then the year before in slot 1;
            // June .. February hold hours without participation: not
            // reported, so no figures.
            EXPECT_EQ(Column(table, HistoryHoursColumn),
                      (QStringList{"55", "112", "111", "110", "109", "108", "107", "", "", "", "", ""}));
            // Hours above read 55, then Marta's 112 for December down to 107 for July. The blank
            // hours and "sin informe" rows are June back to February, where the cells hold hours
            // but no participation flag.
            EXPECT_EQ(Column(table, HistoryParticipatedColumn),
                      (QStringList{QString::fromUtf8("Sí"), QString::fromUtf8("Sí"), QString::fromUtf8("Sí"),
                                   QString::fromUtf8("Sí"), QString::fromUtf8("Sí"), QString::fromUtf8("Sí"),
                                   QString::fromUtf8("Sí"), "sin informe", "sin informe", "sin informe",
                                   "sin informe", "sin informe"}));
            EXPECT_EQ(table.item(0, HistoryCreditColumn)->text(), QString("5"));
            EXPECT_EQ(table.item(0, HistoryStudiesColumn)->text(), QString("2"));
            EXPECT_EQ(table.item(0, HistoryNoteColumn)->text(), QString("Asamblea, \"Sede\""));
            // Row 1 is December, the month Late(11) flagged. Row 2, November, stays empty rather
            // than showing "No".
            EXPECT_EQ(table.item(1, HistoryLateColumn)->text(), QString::fromUtf8("Sí"));
            EXPECT_EQ(table.item(2, HistoryLateColumn)->text(), QString());
            // The label judges the six months before the report month, which is why it speaks of
            // January and not February.
            EXPECT_EQ(d.ActivityLabel()->text(),
                      QString::fromUtf8("Activo: participó en cada uno de los seis meses anteriores a Enero."));
            // Marked, in words and for a screen reader: June closed six
            // months without her, July brought her back, December made six
            // in a row; January does not count yet.
            const QString active = QString::fromUtf8("volvió a estar activo");
            // Rows 1, 6 and 7 are December, July and June: the months the existing comment above
            // describes.
            const QString irregular = QString::fromUtf8("pasó a irregular");
            const QString inactive = QString::fromUtf8("pasó a inactivo");
            EXPECT_EQ(Column(table, HistoryChangeColumn),
                      (QStringList{"", active, "", "", "", "", irregular, inactive, "", "", "", ""}));
            // The change is also set as the accessible description on the row's other cells, shown
            // here on June's month cell and December's hours cell. January, with no change, has no
            // value at all rather than an empty string.
            EXPECT_EQ(table.item(7, HistoryMonthColumn)->data(Qt::AccessibleDescriptionRole).toString(), inactive);
            EXPECT_EQ(table.item(1, HistoryHoursColumn)->data(Qt::AccessibleDescriptionRole).toString(), active);
            EXPECT_FALSE(table.item(0, HistoryMonthColumn)->data(Qt::AccessibleDescriptionRole).isValid());
            // The history is read-only: no trigger lets a cell be edited.
            EXPECT_EQ(table.editTriggers(), QAbstractItemView::NoEditTriggers);
            // Escape as the user presses it, once the keyboard is in the dialog.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 30000));
            EXPECT_TRUE(QTest::qWaitFor([&] {
                const QWidget* focus = QApplication::focusWidget();
                return focus && focus->window() == &d;
            }, 30000));
            // The table is the dialog's first focus widget, so the keyboard can move through the
            // months at once.
            EXPECT_EQ(QApplication::focusWidget(), d.Table());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
    // Closing the history gives the focus back to the list it was opened from.
    EXPECT_EQ(window->focusWidget(), &List());
    // No message box was raised while the history was open or closed.
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The marks live in item data and are drawn after the name: the line's text,
// the keyboard search and the list's other readers see the name alone. Zoe
// and Ana have not reported January; Luis and Marta have.
TEST_F(GroupViewsTest, ActivityAndNotReportedMarksAfterTheNames)
{
    Open(FourOfGroupFive());
    QStringList texts;
    for (int row = 0; row < List().count(); ++row)
        texts << List().item(row)->text();
    // The texts hold only "surname, name", with no mark characters, even though two of these lines
    // are drawn with marks.
    EXPECT_EQ(texts, (QStringList{"Zamora, Zoe", "Ruiz, Ana", "Abad, Luis", "Molina, Marta"}));

    // ActivityRole holds the Activity value as an int. Active publishers, Zoe and Marta, have no
    // value at all rather than a value meaning active.
    auto mark = [&](int row) { return List().item(row)->data(ActivityRole); };
    EXPECT_FALSE(mark(0).isValid());
    EXPECT_EQ(mark(1), QVariant(static_cast<int>(Activity::Irregular)));
    EXPECT_EQ(mark(2), QVariant(static_cast<int>(Activity::Inactive)));
    EXPECT_FALSE(mark(3).isValid());
    // Only Zoe and Ana lack a January report, so only their lines carry a true NotReportedRole.
    auto notReported = [&](int row) { return List().item(row)->data(NotReportedRole).toBool(); };
    EXPECT_EQ((QList<bool>{notReported(0), notReported(1), notReported(2), notReported(3)}),
              (QList<bool>{true, true, false, false}));
    // The tool tip and what a screen reader says: each mark in words.
    const QString irregular = QString::fromUtf8("Irregular: participó en 1 de los seis meses anteriores a Enero.");
    // For a line with both marks, the tool tip is the not-reported line, a newline and the
    // activity sentence. The accessible description carries the same text.
    EXPECT_EQ(List().item(1)->toolTip(), "sin informe de Enero\n" + irregular);
    EXPECT_EQ(List().item(1)->data(Qt::AccessibleDescriptionRole).toString(), "sin informe de Enero\n" + irregular);
    EXPECT_EQ(List().item(0)->toolTip(), QString("sin informe de Enero"));
    EXPECT_EQ(List().item(0)->data(Qt::AccessibleDescriptionRole).toString(), QString("sin informe de Enero"));
    // Luis has reported, so his tool tip is the inactive sentence alone.
    EXPECT_EQ(List().item(2)->toolTip(),
              QString::fromUtf8("Inactivo: no participó en ninguno de los seis meses anteriores a Enero."));
    // Marta is active and has reported: she has an empty tool tip and no accessible description.
    EXPECT_TRUE(List().item(3)->toolTip().isEmpty());
    EXPECT_FALSE(List().item(3)->data(Qt::AccessibleDescriptionRole).isValid());

    // Drawn: a square right of the name of one who has not reported, a
    // circle right of an inactive publisher's name, a half-filled one (more
    // ink) right of an irregular one's, nothing right of an active one's who
    // has reported.
    const QImage shot = List().viewport()->grab().toImage();
    // inkRightOfName counts the pixels between the end of the name (plus a 6-pixel gap) and the
    // line's right edge that differ from the background. The background is sampled at the line's
    // right edge in the same pixel row. Coordinates are scaled from widget pixels to image pixels
    // because the grab can be larger than the viewport on high-density screens.
    auto inkRightOfName = [&](int row) {
        const QRect line = List().visualItemRect(List().item(row));
        const int nameEnd = line.left() + List().fontMetrics().horizontalAdvance(List().item(row)->text()) + 6;
        int ink = 0;
        for (int x = nameEnd; x < line.right() - 2; ++x) {
            for (int y = line.top() + 1; y < line.bottom(); ++y)
                ink += shot.pixel(x * shot.width() / List().viewport()->width(),
                                  y * shot.height() / List().viewport()->height()) != shot.pixel(line.right() - 1, y)
                           ? 1
                           : 0;
        }
        return ink;
    };
    // Luis's inactive circle and Zoe's not-reported square both leave ink.
    EXPECT_GT(inkRightOfName(2), 0);
    EXPECT_GT(inkRightOfName(0), 0);
    // Ana carries both the square and the half-filled circle, so her ink must exceed Luis's circle
    // alone and Zoe's square alone.
    EXPECT_GT(inkRightOfName(1), inkRightOfName(2));
    EXPECT_GT(inkRightOfName(1), inkRightOfName(0));
    // Marta, active and reported, must leave the space after her name blank.
    EXPECT_EQ(inkRightOfName(3), 0);

    // Keyboard search matches the start of the line's text, which is the surname, so "mol" lands
    // on Molina.
    QTest::keyClicks(&List(), "mol");
    EXPECT_EQ(List().currentItem()->text(), QString("Molina, Marta"));
    // Waiting longer than the keyboard input interval clears the typed search. Otherwise "ab"
    // would extend "mol" and match nothing.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(&List(), "ab");
    EXPECT_EQ(List().currentItem()->text(), QString("Abad, Luis"));
}

// A late report stored for December makes Luis irregular at once.
TEST_F(GroupViewsTest, MarksFollowAStoredLateReport)
{
    Open(FourOfGroupFive());
    // Row 2 is Luis. Return in the list opens his report entry dialog.
    List().setCurrentRow(2);
    RunModal<QDialog>([&] { QTest::keyClick(&List(), Qt::Key_Return); },
                                       [&](QDialog& entry) {
                                           // Record(3) is the record behind Luis's line, just as
                                           // Record(1) is Zoe's in the next test. The record is
                                           // changed directly while the entry dialog is open.
                                           PublisherRecord& luis = window->Group().Record(3);
                                           // Month 11 of slot 1 is December of the year before.
                                           // Flagging it as participated gives Luis 1 of the six
                                           // months before January.
                                           luis.SetCell(layout::StudyWord, 11, 1, layout::ParticipatedBit);
                                           entry.reject();
                                       });
    // Although the entry dialog was rejected, the line's mark now reads irregular, so the marks
    // are worked out again from the records once the dialog returns.
    EXPECT_EQ(List().item(2)->data(ActivityRole), QVariant(static_cast<int>(Activity::Irregular)));
}

// The mark goes once the report is stored; with the list limited to those
// not reported, no line carries it.
TEST_F(GroupViewsTest, TheNotReportedMarkFollowsTheReportsAndTheFilter)
{
    Open(FourOfGroupFive());
    List().setCurrentRow(0);
    RunModal<QDialog>([&] { QTest::keyClick(&List(), Qt::Key_Return); }, [&](QDialog& entry) {
        // Flagging January of slot 0 for Zoe counts as her January report.
        window->Group().Record(1).SetCell(layout::StudyWord, 0, 0, layout::ParticipatedBit);
        entry.reject();
    });
    // Once Zoe has reported, the role is absent rather than false. Because she is active, nothing
    // at all is left to say about her.
    EXPECT_FALSE(List().item(0)->data(NotReportedRole).isValid());
    EXPECT_TRUE(List().item(0)->toolTip().isEmpty()) << "Zoe is active and has reported";
    EXPECT_TRUE(List().item(1)->data(NotReportedRole).toBool());

    // Ticking "not reported" leaves only Ana: Zoe has now reported, and Luis and Marta had
    // already.
    QTest::mouseClick(window->GetDlgItem(IDC_FILTER_NOT_REPORTED), Qt::LeftButton);
    ASSERT_EQ(List().count(), 1);
    EXPECT_EQ(List().item(0)->text(), QString("Ruiz, Ana"));
    // With the list limited to those not reported, the mark would be the same on every line, so it
    // is left off. Ana's tool tip keeps only the activity sentence.
    EXPECT_FALSE(List().item(0)->data(NotReportedRole).isValid());
    EXPECT_EQ(List().item(0)->toolTip(),
              QString::fromUtf8("Irregular: participó en 1 de los seis meses anteriores a Enero."));

    // A second click unticks the filter. All four lines return, and Ana's mark comes back with
    // them.
    QTest::mouseClick(window->GetDlgItem(IDC_FILTER_NOT_REPORTED), Qt::LeftButton);
    ASSERT_EQ(List().count(), 4);
    EXPECT_TRUE(List().item(1)->data(NotReportedRole).toBool());
}

// Alt+I from the list ticks "Solo irregulares e inactivos": Ana (irregular)
// and Luis (inactive) stay; with the not-reported filter too, Ana alone. The
// keys go on working in the list.
TEST_F(GroupViewsTest, AltIKeepsOnlyTheIrregularAndInactive)
{
    Open(FourOfGroupFive());
    // qobject_cast gives null if the control is not a check box, which the ASSERT_NE turns into a
    // failure.
    auto* filter = qobject_cast<QCheckBox*>(window->GetDlgItem(IDC_FILTER_IRREGULAR));
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->isVisible());
    // Screen readers announce the box by its accessible name, which is the label's text.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(filter)->text(QAccessible::Name),
              QString("Solo irregulares e inactivos"));
    auto names = [&] {
        QStringList texts;
        for (int row = 0; row < List().count(); ++row)
            texts << List().item(row)->text();
        return texts;
    };
    QTest::keyClick(&List(), Qt::Key_I, Qt::AltModifier);
    // QTRY_COMPARE polls, since the list may be refilled only after the key event has been
    // handled.
    QTRY_COMPARE(names(), (QStringList{"Ruiz, Ana", "Abad, Luis"}));
    EXPECT_TRUE(filter->isChecked());
    // The shortcut ticks the box without taking the focus away from the list.
    QTRY_COMPARE(window->focusWidget(), &List());
    // After filtering, Ana is current, so Down moves to Luis.
    QTest::keyClick(&List(), Qt::Key_Down);
    EXPECT_EQ(List().currentItem()->text(), QString("Abad, Luis"));

    QTest::mouseClick(window->GetDlgItem(IDC_FILTER_NOT_REPORTED), Qt::LeftButton);
    // Both filters together keep only those who are irregular or inactive and have not reported:
    // Ana, since Luis has reported.
    EXPECT_EQ(names(), (QStringList{"Ruiz, Ana"}));
    QTest::keyClick(&List(), Qt::Key_I, Qt::AltModifier);
    // Unticking leaves the not-reported filter alone, which keeps Zoe and Ana.
    QTRY_COMPARE(names(), (QStringList{"Zamora, Zoe", "Ruiz, Ana"}));
    EXPECT_FALSE(filter->isChecked());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(GroupViewsTest, ContextMenuItemsAndTheirShortcuts)
{
    Open(FourOfGroupFive());
    // With ActionsContextMenu, the window's actions() list is the context menu, so index k is the
    // k-th menu entry.
    EXPECT_EQ(window->contextMenuPolicy(), Qt::ActionsContextMenu);
    const struct {
        QString text;
        QKeySequence keys;
    } items[] = {
        {QString::fromUtf8("Historial del publicador…"), QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"Resumen del mes", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {QString::fromUtf8("Exportar a hoja de cálculo…"), QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"Recordar a todos los que faltan", QKeySequence()},
        {"Leer respuestas", QKeySequence(Qt::CTRL | Qt::Key_L)},
    };
    // Shortcut visibility is checked only for entries that have keys. The reminder entry has none.
    for (int k = 0; k < 5; ++k) {
        ASSERT_NE(Action(k), nullptr);
        EXPECT_EQ(Action(k)->text(), items[k].text);
        EXPECT_EQ(Action(k)->shortcut(), items[k].keys);
        if (!items[k].keys.isEmpty()) {
            EXPECT_TRUE(Action(k)->isShortcutVisibleInContextMenu());
        }
    }
    // A separator follows the five entries at position 5.
    ASSERT_NE(Action(5), nullptr);
    EXPECT_TRUE(Action(5)->isSeparator());
}

// The totals of January, counted by hand, shown and copied as text.
TEST_F(GroupViewsTest, SummaryShowsTheMonthsTotalsAndCopiesThem)
{
    Open(FourOfGroupFive());
    // Clearing the clipboard first means text left by an earlier test cannot pass the checks
    // below.
    QApplication::clipboard()->clear();
    // Action(1) is "Resumen del mes". Triggering it opens the summary, just as Ctrl+R does in the
    // next test.
    RunModal<CSummaryDlg>([&] { Action(1)->trigger(); }, [](CSummaryDlg& d) {
        EXPECT_EQ(d.windowTitle(), QString("Resumen del mes - Enero"));
        // TitleWidth gives the width the dialog needs for its title, so the title bar does not cut
        // the month name.
        EXPECT_GE(d.width(), TitleWidth(d, d.windowTitle())) << "the title bar cuts the title";
        const auto* form = d.findChild<QFormLayout*>();
        ASSERT_NE(form, nullptr);
        QStringList shown;
        // The labels and values are read row by row, giving one list of alternating label and
        // value in the order shown.
        for (int row = 0; row < form->rowCount(); ++row) {
            for (const auto role : {QFormLayout::LabelRole, QFormLayout::FieldRole})
                shown << qobject_cast<QLabel*>(form->itemAt(row, role)->widget())->text();
        }
        // January counted by hand: 4 publishers, and 2 who reported and took part (Luis and
        // Marta). Marta is the 1 regular pioneer with 55 hours and 5 credit hours. Studies are 1 +
        // 2 = 3.
        EXPECT_EQ(shown, (QStringList{"Publicadores", "4", "Han informado", "2", "Sin informar", "2",
                                      "Participaron en el ministerio", "2", "Precursores auxiliares", "0",
                                      "Precursores regulares", "1", "Precursores especiales", "0",
                                      "Horas de precursores auxiliares", "0", "Horas de precursores regulares", "55",
                                      "Horas de precursores especiales", "0", QString::fromUtf8("Horas de crédito"), "5",
                                      QString::fromUtf8("Cursos bíblicos"), "3"}));
        // The copy button is clicked while the dialog is still open, and the dialog is then closed
        // without saving anything.
        QTest::mouseClick(d.CopyButton(), Qt::LeftButton);
        d.reject();
    });
    const QString copied = QApplication::clipboard()->text();
    // The copied text starts with the title line, followed by one "label: value" line per row and
    // a final newline.
    EXPECT_TRUE(copied.startsWith("Resumen del mes - Enero\nPublicadores: 4\nHan informado: 2\n")) << copied.toStdString();
    EXPECT_TRUE(copied.endsWith(QString::fromUtf8("Cursos bíblicos: 3\n")));
    EXPECT_EQ(window->focusWidget(), &List());
}

// The service year 2024 so far: September to December 2023 in slot 1,
// January in slot 0, counted by hand; reached with Alt+A and the Tab key,
// copied as the tab shown.
TEST_F(GroupViewsTest, ServiceYearTabShowsTheYearSoFarAndCopiesIt)
{
    Open(FourOfGroupFive());
    QApplication::clipboard()->clear();
    // Ctrl+R in the list opens the same summary dialog as the context menu entry.
    RunModal<CSummaryDlg>([&] { QTest::keyClick(&List(), Qt::Key_R, Qt::ControlModifier); }, [](CSummaryDlg& d) {
        // The Alt+A and Tab keys below go to the focus widget, so the focus must first be inside
        // the dialog.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 30000));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QWidget* focus = QApplication::focusWidget();
            return focus && focus->window() == &d;
        }, 30000));
        QTabWidget& tabs = *d.Tabs();
        EXPECT_EQ(tabs.count(), 2);
        // The ampersands give the tabs their mnemonics, Alt+M and Alt+A.
        EXPECT_EQ(tabs.tabText(CSummaryDlg::MonthTab), QString("&Mes"));
        EXPECT_EQ(tabs.tabText(CSummaryDlg::ServiceYearTab), QString::fromUtf8("&Año de servicio"));
        EXPECT_EQ(tabs.currentIndex(), CSummaryDlg::MonthTab);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(tabs.currentIndex(), CSummaryDlg::ServiceYearTab);
        const QTableWidget& table = *d.YearTable();
        EXPECT_TRUE(table.isVisible());
        EXPECT_EQ(table.accessibleName(), QString::fromUtf8("Año de servicio 2024"));
        // Five rows: September to December of slot 1, then January of slot 0.
        ASSERT_EQ(table.rowCount(), 5);
        ASSERT_EQ(table.columnCount(), ServiceYearColumnCount);
        EXPECT_EQ(Column(table, ServiceYearMonthColumn),
                  (QStringList{"Septiembre", "Octubre", "Noviembre", "Diciembre", "Enero"}));
        // Zoe and Marta reported each month from September to December, and Luis and Marta in
        // January: 2 every month.
        EXPECT_EQ(Column(table, ServiceYearReportedColumn), (QStringList{"2", "2", "2", "2", "2"}));
        // The regular hours are Marta's cells: 100 + 8 + 1 = 109 for September up to 112 for
        // December, then January's 55.
        EXPECT_EQ(Column(table, ServiceYearRegularHoursColumn), (QStringList{"109", "110", "111", "112", "55"}));
        EXPECT_EQ(Column(table, ServiceYearStudiesColumn), (QStringList{"1", "1", "1", "1", "3"}));
        // Studies are divided by those who reported and written with a decimal comma. For example,
        // September gives 1 / 2 = 0,5 and January 3 / 2 = 1,5.
        EXPECT_EQ(Column(table, ServiceYearStudiesAverageColumn), (QStringList{"0,5", "0,5", "0,5", "0,5", "1,5"}));
        // With a single regular pioneer, the regular average equals her hours with one decimal.
        EXPECT_EQ(Column(table, ServiceYearRegularAverageColumn),
                  (QStringList{"109,0", "110,0", "111,0", "112,0", "55,0"}));
        // With no auxiliary pioneers, the auxiliary average is left blank, not written as zero.
        EXPECT_EQ(Column(table, ServiceYearAuxiliaryAverageColumn), (QStringList{"", "", "", "", ""}));
        // The whole table shows: nothing scrolls.
        EXPECT_FALSE(table.horizontalScrollBar()->isVisible());
        // The last row must lie wholly inside the viewport as well as the scroll bars being
        // hidden.
        EXPECT_FALSE(table.verticalScrollBar()->isVisible());
        EXPECT_GE(table.viewport()->height(), table.rowViewportPosition(4) + table.rowHeight(4));

        // Tab goes from the tabs into the table and on to the buttons.
        QWidgetList reached;
        // Six Tab presses record where the focus goes. Only which widgets are reached is checked,
        // not their order.
        for (int press = 0; press < 6; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        EXPECT_TRUE(reached.contains(tabs.tabBar()));
        EXPECT_TRUE(reached.contains(d.YearTable()));
        EXPECT_TRUE(reached.contains(d.CopyButton()));

        // Ctrl+C copies the tab on show, here the service year rather than the month.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        const QString copied = QApplication::clipboard()->text();
        EXPECT_TRUE(copied.startsWith(QString::fromUtf8("Año de servicio 2024\nMes\tHan informado\t")))
            << copied.toStdString();
        // Each copied row is the month and then its tab-separated figures, with an empty field
        // where the table shows a blank, ending in a tab and newline.
        EXPECT_TRUE(copied.contains("\nSeptiembre\t2\t0\t109\t0\t1\t0,5\t\t109,0\t\n")) << copied.toStdString();
        EXPECT_TRUE(copied.contains("\nEnero\t2\t0\t55\t0\t3\t1,5\t\t55,0\t\n")) << copied.toStdString();

        // Back on the month, "Copiar" copies the month.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        // Alt+M goes back to the month tab, and "Copiar" then copies the month summary again.
        EXPECT_EQ(tabs.currentIndex(), CSummaryDlg::MonthTab);
        QTest::mouseClick(d.CopyButton(), Qt::LeftButton);
        EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Resumen del mes - Enero\nPublicadores: 4\n"));
        // Escape closes the summary, and the focus returns to the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(window->focusWidget(), &List());
}

// Months the file no longer holds read "no disponible" across their row,
// never zeros.
TEST(SummaryDialog, MonthsNoLongerHeldAcrossTheirRow)
{
    // This test builds the dialog straight from the data, without a main window or a file on disk.
    GroupData group;
    GroupBuilder b(5, 9);
    b.AddPublisher("Ana", "Ruiz").Report(10, 0, true, 1).Report(11, 0, true, 2);
    // The group's bytes are read back through a QBuffer, just as a file would be.
    QByteArray bytes = b.Build();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_EQ(GroupFile::Read(buffer, "Grupo5.k09").ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
    group.yearSlot = 0;
    // The summary runs to month 11, giving the four rows September to December.
    CSummaryDlg d(MakeSummaryView(group),
                  MakeServiceYearView(SummarizeServiceYear(group, 11, QDate(2024, 11, 5)), group.language));
    d.show();
    d.Tabs()->setCurrentIndex(CSummaryDlg::ServiceYearTab);
    const QTableWidget& table = *d.YearTable();
    ASSERT_EQ(table.rowCount(), 4);
    // Rows 0 and 1, September and October as the copied text shows, hold one "no disponible" cell
    // spanning every figure column. The cells under the span do not exist.
    for (int row : {0, 1}) {
        EXPECT_EQ(table.item(row, ServiceYearReportedColumn)->text(), QString("no disponible"));
        EXPECT_EQ(table.columnSpan(row, ServiceYearReportedColumn), ServiceYearColumnCount - 1);
        for (int column = ServiceYearReportedColumn + 1; column < ServiceYearColumnCount; ++column)
            EXPECT_EQ(table.item(row, column), nullptr);
    }
    // Row 3 is December, where Ana's Report(11, 0, true, 2) gives 2 studies. Its first figure cell
    // spans a single column.
    EXPECT_EQ(table.item(3, ServiceYearStudiesColumn)->text(), QString("2"));
    EXPECT_EQ(table.columnSpan(3, ServiceYearReportedColumn), 1);
    // The span leaves the figures' columns as narrow as their figures.
    EXPECT_LT(table.columnWidth(ServiceYearReportedColumn),
              table.fontMetrics().horizontalAdvance(QString("no disponible")) * 2);
    // The copied rows put "no disponible" once after the month, with no empty fields for the
    // spanned columns.
    d.CopyToClipboard();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("\nSeptiembre\tno disponible\nOctubre\tno disponible\n"));
}

// Ctrl+E offers the file beside the group and writes what rekol-cli export
// writes.
TEST_F(GroupViewsTest, ExportWritesTheMonthThroughTheSaveDialog)
{
    Open(FourOfGroupFive());
    const QString path = dir.filePath("enero.csv");
    RunModal<QFileDialog>(
        [&] { QTest::keyClick(&List(), Qt::Key_E, Qt::ControlModifier); },
        [&](QFileDialog& d) {
            EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
            ASSERT_EQ(d.selectedFiles().size(), 1);
            // The proposed name sits in the group file's folder and is built from the group and
            // the report month.
            EXPECT_EQ(d.selectedFiles().first(), dir.filePath("Grupo5-Enero.csv"));
            // "fileNameEdit" is the object name of the name field in Qt's own file dialog, so this
            // works only when that dialog is used, not a native one.
            auto* name = d.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            // A full path in the name field sends the file elsewhere than the proposed folder.
            name->setText(path);
            static_cast<QDialog&>(d).accept();
        });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The written file must match, byte for byte, what MonthCsv gives for month 0 and the same
    // date.
    EXPECT_EQ(file.readAll(), MonthCsv(window->Group(), 0, kFebruary2024));
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(window->focusWidget(), &List());
}

// A file that cannot be written says which and why.
TEST_F(GroupViewsTest, AFailedExportSaysWhy)
{
    Open(FourOfGroupFive());
    // The folders in this path do not exist, so the file cannot be created.
    const QString path = dir.filePath("no/such/folder/enero.csv");
    // ExportMonth is called directly: the same save dialog is shown without the keyboard.
    RunModal<QFileDialog>([&] { window->ExportMonth(); }, [&](QFileDialog& d) {
        d.findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog&>(d).accept();
    });
    // Exactly one message is shown for the failed save.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].startsWith(QString::fromUtf8("No se pudo guardar el archivo %1:\n").arg(path)))
        << sink.messages[0].toStdString();
    // The message is longer than its opening line, so a reason follows the path.
    EXPECT_GT(sink.messages[0].size(), QString::fromUtf8("No se pudo guardar el archivo %1:\n").arg(path).size());
    EXPECT_EQ(sink.lastIcon, MessageIcon::Warning);
    // A failed save leaves no file behind.
    EXPECT_FALSE(QFile::exists(path));
}

// Ctrl+E onto the open group's own file, or a link to it, is refused, even
// when the user agrees to replace it: the group stays as it was.
TEST_F(GroupViewsTest, AnExportOntoTheGroupFileIsRefused)
{
    Open(FourOfGroupFive());
    const QString group = dir.filePath("Grupo5.k09");
    const QString link = dir.filePath("enero.csv");
    // The link gives a second name for the group file, so the refusal has to compare files and not
    // just paths.
    ASSERT_TRUE(QFile::link(group, link));
    QFile opened(group);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    // The group's bytes before the export attempt, kept to check later that nothing was
    // overwritten.
    const QByteArray before = opened.readAll();
    for (const QString& path : {group, link}) {
        SCOPED_TRACE(path.toStdString());
        sink.messages.clear();
        // Each attempt ends with a message, so the main window is activated again so that Ctrl+E
        // reaches the list.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 30000));
        RunModal<QFileDialog>([&] { QTest::keyClick(&List(), Qt::Key_E, Qt::ControlModifier); },
                              [&](QFileDialog& d) {
                                  d.setOption(QFileDialog::DontConfirmOverwrite); // as if "Yes, replace it"
                                  d.findChild<QLineEdit*>("fileNameEdit")->setText(path);
                                  static_cast<QDialog&>(d).accept();
                              });
        ASSERT_EQ(sink.messages.size(), 1);
        // The message names both the path chosen and the group file it resolves to.
        EXPECT_TRUE(sink.messages[0].endsWith(
            QString::fromUtf8("No se puede escribir en %1: es el mismo archivo que el grupo abierto, %2.")
                .arg(path, group)))
            << sink.messages[0].toStdString();
        EXPECT_EQ(sink.lastIcon, MessageIcon::Warning);
        QFile file(group);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The group file holds the same bytes as before the export attempt.
        EXPECT_EQ(file.readAll(), before);
        EXPECT_EQ(window->focusWidget(), &List());
    }
    // The link is still a link: the refused export did not replace it with a file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// The history of the demo group's regular pioneer fits its content; the
// picture is left in the build folder (history-dialog.png) for the
// documentation.
TEST_F(GroupViewsTest, HistoryOfTheDemoGroupFitsItsContent)
{
    // The demo group is built for the same date the clock is pinned to.
    Open(MakeDemoGroup(QDate(2024, 4, 10)), QDate(2024, 4, 10));
    // Row 1 of the demo group's list is the regular pioneer whose history is checked below.
    List().setCurrentRow(1);
    RunModal<CHistoryDlg>([&] { Action(0)->trigger(); }, [](CHistoryDlg& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Historial - José Muñoz"));
        EXPECT_GE(d.width(), TitleWidth(d, d.windowTitle()));
        const QTableWidget& table = *d.Table();
        // All twelve months fit without scrolling in either direction.
        EXPECT_FALSE(table.verticalScrollBar()->isVisible());
        EXPECT_FALSE(table.horizontalScrollBar()->isVisible());
        EXPECT_GE(table.viewport()->height(), table.rowViewportPosition(11) + table.rowHeight(11));
        // Every column is at least as wide as its heading, measured in the header's font, and as
        // each cell's text, measured in the table's font.
        for (int column = 0; column < table.columnCount(); ++column) {
            const QFontMetrics metrics(table.font());
            const QFontMetrics heading(table.horizontalHeader()->font());
            EXPECT_GE(table.columnWidth(column), heading.horizontalAdvance(table.horizontalHeaderItem(column)->text()))
                << column;
            for (int row = 0; row < table.rowCount(); ++row)
                EXPECT_GE(table.columnWidth(column), metrics.horizontalAdvance(table.item(row, column)->text()))
                    << row << " " << column;
        }
        // The picture is written to the build folder, and a failed save fails the test.
        EXPECT_TRUE(d.grab().save(QDir(QStringLiteral(REKOL_BINARY_DIR)).filePath("history-dialog.png")));
        d.reject();
    });
}

// The demo group's marks; the window is left in the build folder
// (main-window.png) for the documentation.
TEST_F(GroupViewsTest, TheDemoGroupsListMarksWhoIsIrregularOrInactive)
{
    Open(MakeDemoGroup(QDate(2024, 4, 10)), QDate(2024, 4, 10));
    QStringList marked;
    // Only lines that carry an activity mark are collected, each as its text and the mark's int
    // value, in list order.
    for (int row = 0; row < List().count(); ++row) {
        if (const QVariant activity = List().item(row)->data(ActivityRole); activity.isValid())
            marked << QStringLiteral("%1 %2").arg(List().item(row)->text()).arg(activity.toInt());
    }
    const int irregular = static_cast<int>(Activity::Irregular);
    const int inactive = static_cast<int>(Activity::Inactive);
    EXPECT_EQ(marked, (QStringList{QString::fromUtf8("Hernández, Pilar %1").arg(inactive),
                                   QString::fromUtf8("Moreno, Pedro %1").arg(irregular),
                                   QString::fromUtf8("Vázquez, Dolores %1").arg(irregular),
                                   QString::fromUtf8("Ortega, Andrés %1").arg(inactive)}));
    // Row 3 is selected before the window is grabbed for the documentation picture.
    List().setCurrentRow(3);
    EXPECT_TRUE(window->grab().save(QDir(QStringLiteral(REKOL_BINARY_DIR)).filePath("main-window.png")));
}
