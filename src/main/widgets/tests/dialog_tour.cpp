/*
 * Opens the program's four template dialogs on a demo group and hands each state to a visitor.
 * TourDialogs writes the group to a temporary folder, opens the main window with a fixed clock and
 * steps through its list. TourEntries then opens an entry dialog for each record, TourPreview
 * shows both preview pages, and the About box comes last. Each dialog is a local, so a DialogState
 * is valid only during its visit call. TourInEveryLanguage repeats the whole tour per language,
 * then makes the first language current again.
 */
#include "main/widgets/tests/dialog_tour.h"
#include "data/builder/demo_group.h"
#include "entry/widgets/entry_dlg.h"
#include "form/widgets/collect_dlg.h"
#include "form/widgets/printer_selection.h"
#include "main/widgets/about_dlg.h"
#include "main/widgets/reports_dlg.h"
#include "testing/languages.h"
#include "testing/recording_sink.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rekol::test {
namespace {

// The same date builds the demo group and drives the window's clock, so both agree on the report
// month.
const QDate kToday(2024, 4, 10); // report month March

// The entry tells the main window who reported, as the window's own owner
// does; the tour stores nothing.
struct MainWindowOwner : EntryOwner {
    explicit MainWindowOwner(CReportsDlg& w) : window(w) {}
    void SetLastRegistered(const QString& name) override { window.SetLastRegistered(name); }
    void UpdateStatus() override { window.UpdateStatus(); }
    CReportsDlg& window;
};

void TourEntries(CReportsDlg& main, const std::function<void(const DialogState&)>& visit)
{
    MainWindowOwner owner(main);
    GroupData& group = main.Group();
    for (int record = 1; record <= group.publisherCount; ++record) {
        // Any failure is shown through the main window's messages, which go to the recording sink
        // checked after the tour.
        CEntryDlg entry(
            group, owner, record, [&main](const Failure& m) { main.Messages().ShowMessage(m.Text(), MessageButtons::Ok, m.icon); },
            &main);
        entry.show();
        // The demo group's second publisher, a regular pioneer with credit
        // hours and a note, shows the most.
        visit({entry, "entry", entry.windowTitle(), record == 2});
        if (record != 2)
            continue;
        // Hours far past his usual and past any month's: two hint lines.
        const EntryLogic& logic = entry.Logic();
        // Only the hours are new; name, month and note come from the dialog's own logic, so the
        // hints come from the hours alone.
        entry.Resume({.record = record,
                      .name = logic.Caption(),
                      .month = logic.EntryMonth(),
                      .yearSlot = group.yearSlot,
                      .participated = true,
                      .hours = QStringLiteral("999"),
                      .studies = QStringLiteral("0"),
                      .note = logic.Note()});
        // One line break means two hint lines.
        EXPECT_EQ(entry.GetDlgItemText(IdcHints).count(QLatin1Char('\n')), 1);
        visit({entry, "entry", entry.windowTitle() + ", hint line", false});
        entry.Button(IdcMonthButton)->click();
        EXPECT_TRUE(entry.GetDlgItem(IdcMonthList)->isVisible());
        visit({entry, "entry", entry.windowTitle() + ", month list", false});
        // The month list is closed before the note box is opened.
        entry.Button(IdcMonthListOk)->click();
        entry.Button(IdcNotes)->click();
        EXPECT_TRUE(entry.GetDlgItem(IdcNoteEdit)->isVisible());
        visit({entry, "entry", entry.windowTitle() + ", note box", false});
    }
}

void TourPreview(CReportsDlg& main, const std::function<void(const DialogState&)>& visit)
{
    PrinterSelection printers;
    // The printer lookup always answers with an empty name, whatever the machine has.
    printers.systemPrinter = [] { return QString(); };
    CCollectDlg preview(main.Group(), &main, &printers);
    preview.month = main.Group().reportMonth;
    preview.show();
    visit({preview, "preview", "first page", true});
    preview.Button(IDC_COLLECT_NEXT)->click();
    visit({preview, "preview", "second page", false});
}

} // namespace

void TourDialogs(const std::function<void(const DialogState&)>& visit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Grupo5.k09");
    ASSERT_TRUE(MakeDemoGroup(kToday).WriteTo(path));
    RecordingSink messages;
    CReportsDlg main(messages, dir.filePath("rekol.ini"));
    // The clock is set before the group is opened.
    main.Model().SetClock([] { return kToday; });
    main.OnInitDialog(path);
    main.show();
    QListWidget* list = main.PublisherList();
    ASSERT_GT(list->count(), 0);
    // Each line of the list is made current in turn; only the first line is pictured.
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        visit({main, "main", list->currentItem()->text(), row == 0});
    }
    TourEntries(main, visit);
    TourPreview(main, visit);
    CAboutDlg about(&main);
    about.show();
    visit({about, "about", "shown", true});
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

void TourInEveryLanguage(const std::function<void(const DialogState&, const QString& language)>& visit)
{
    for (const QString& language : ProgramLanguages()) {
        ASSERT_TRUE(UseLanguage(language)) << language.toStdString();
        TourDialogs([&](const DialogState& s) { visit(s, language); });
    }
    // After all languages, the first becomes current again so later tests start from it.
    ASSERT_TRUE(UseLanguage(ProgramLanguages().constFirst()));
}

} // namespace rekol::test
