// What a screen reader finds in the four dialogs realised from templates.
#include "data/builder/group_builder.h"
#include "entry/widgets/entry_dlg.h"
#include "main/reports_ids.h"
#include "main/widgets/reports_dlg.h"
#include "main/widgets/tests/dialog_tour.h"
#include "res/widgets/announcement.h"
#include "testing/modal_watcher.h"
#include "testing/recording_sink.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace rekol;
using namespace rekol::test;

namespace {

// The role a screen reader must be told for a focusable control.
QAccessible::Role RoleOf(ControlKind kind)
{
    // Both push-button kinds share one role. Any kind not listed maps to NoRole, so a focusable
    // control of another kind fails the role check.
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        return QAccessible::PushButton;
    case ControlKind::AutoCheckBox:
        return QAccessible::CheckBox;
    case ControlKind::Edit:
        return QAccessible::EditableText;
    case ControlKind::ListBox:
        return QAccessible::List;
    default:
        return QAccessible::NoRole;
    }
}

// The template entry `widget` was realised from, nullptr for none.
const ControlTemplate* TemplateOf(const CTemplateDialog& dialog, const QWidget* widget)
{
    // Widgets and template entries are matched by index: the k-th widget in Controls() was
    // realised from the k-th entry of Template().controls.
    const std::vector<QWidget*>& controls = dialog.Controls();
    for (std::size_t k = 0; k < controls.size(); ++k)
        if (controls[k] == widget)
            return &dialog.Template().controls[k];
    // A widget not realised from the template gives null, and the Tab test reports it as foreign.
    return nullptr;
}

// The main window shown on a group of two publishers without a report.
class TwoPublishers : public ::testing::Test {
protected:
    void SetUp() override
    {
        GroupBuilder group(5, 2);
        group.AddPublisher("Ana", "Ruiz");
        group.AddPublisher("Luis", "Abad");
        ASSERT_TRUE(group.WriteTo(dir.filePath("Grupo5.k09")));
        shown = std::make_unique<CReportsDlg>(sink, dir.filePath("rekol.ini"));
        // The fixed clock pins the report month, so the count line checked later always names
        // March.
        shown->Model().SetClock([] { return QDate(2024, 4, 10); });
        shown->OnInitDialog(dir.filePath("Grupo5.k09"));
        shown->show();
        // Waiting for the window to be exposed makes sure key events and focus can reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get(), 30000));
    }

    QTemporaryDir dir;
    RecordingSink sink;
    std::unique_ptr<CReportsDlg> shown;
};

} // namespace

// Tab reaches only controls with a name and the role of their kind, in
// every language.
TEST(Accessibility, EveryControlTheKeyboardReachesHasANameAndItsRole)
{
    // The check runs once for each dialog state and language that the tour produces.
    TourInEveryLanguage([](const DialogState& s, const QString& language) {
        int reached = 0;
        int steps = 0;
        // The loop follows the focus chain until it returns to the dialog. The step cap stops a
        // chain that never returns, and the check after the loop reports it.
        for (QWidget* w = s.dialog.nextInFocusChain(); w != &s.dialog && steps < 1000;
             w = w->nextInFocusChain(), ++steps) {
            // Only Tab stops count. Widgets of other windows, widgets without Tab focus and hidden
            // widgets are skipped.
            if (w->window() != &s.dialog || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&s.dialog))
                continue;
            ++reached;
            const ControlTemplate* control = TemplateOf(s.dialog, w);
            ASSERT_NE(control, nullptr) << s.state.toStdString() << ": " << w->metaObject()->className()
                                        << " is no control of the template";
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(iface, nullptr);
            const std::string where = QStringLiteral("%1, %2 (%3): control %4")
                                          .arg(s.dialogName, s.state, language)
                                          .arg(control->id)
                                          .toStdString();
            // A name made only of spaces counts as no name.
            EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty()) << where;
            EXPECT_EQ(iface->role(), RoleOf(control->kind)) << where;
        }
        EXPECT_LT(steps, 1000) << "the focus chain does not come back to the dialog";
        // Each state must reach at least one control, so a tour that reaches nothing cannot pass.
        EXPECT_GT(reached, 0) << s.state.toStdString();
    });
}

// The texts on screen are what a screen reader reads: the status lines
// included, and the entry dialog is named after its publisher.
TEST(Accessibility, TextsAndTitlesAreTheNames)
{
    TourDialogs([](const DialogState& s) {
        for (QWidget* w : s.dialog.Controls()) {
            auto* label = qobject_cast<QLabel*>(w);
            // Empty or hidden labels are skipped, since a screen reader has nothing to read there.
            if (!label || label->text().isEmpty() || !label->isVisibleTo(&s.dialog))
                continue;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), label->text())
                << s.state.toStdString();
        }
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&s.dialog);
        EXPECT_EQ(window->role(), QAccessible::Dialog);
        EXPECT_EQ(window->text(QAccessible::Name), s.dialog.windowTitle());
        // For the entry dialog, the window's accessible name must be the text of its name control,
        // and it must not be empty.
        if (s.dialogName == "entry") {
            EXPECT_FALSE(window->text(QAccessible::Name).isEmpty());
            EXPECT_EQ(window->text(QAccessible::Name), s.dialog.GetDlgItemText(IdcName));
        }
    });
}

// A report stored changes the count of publishers without one; the new
// count is announced as the report is stored, from inside the entry
// dialog's run, as a notification of the main window. Cancelling announces
// nothing, nor does the start.
TEST_F(TwoPublishers, StoredReportAnnouncesTheNewCount)
{
    CReportsDlg& window = *shown;
    const CAnnouncement& announcement = window.CountAnnouncement();
    // Opening the window announces nothing.
    EXPECT_TRUE(announcement.Text().isEmpty());

    // Return on the list opens the entry dialog modally. The script runs only once that dialog is
    // active and holds the focus, so its keys reach the dialog's controls.
    auto enterReport = [&window](const std::function<void(CEntryDlg&)>& script) {
        RunModal<CEntryDlg>([&window] { QTest::keyClick(window.PublisherList(), Qt::Key_Return); },
                            [&script](CEntryDlg& d) {
                                ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 30000));
                                const auto focused = [&d] { return d.isAncestorOf(QApplication::focusWidget()); };
                                ASSERT_TRUE(QTest::qWaitFor(focused, 30000));
                                script(d);
                            });
    };
    // Escape leaves the dialog without storing anything, so the announcement stays empty.
    enterReport([](CEntryDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_TRUE(announcement.Text().isEmpty());

    QString heardInTheDialog;
    enterReport([&](CEntryDlg&) {
        // Each key goes to whatever control holds the focus at that moment. The sequence ends in a
        // stored report, as the count line checked afterwards shows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The announcement is read while the entry dialog is still running, which proves it was
        // made when the report was stored and not after the dialog closed.
        heardInTheDialog = announcement.Text();
    });
    const QString count = window.GetDlgItemText(IDC_NOT_REPORTED_LINE);
    // Two publishers without a report, one report stored: the count drops to one.
    EXPECT_EQ(count, QString("Sin Informar en Marzo = 1"));
    EXPECT_EQ(heardInTheDialog, count);
    // The const_cast is needed only because queryAccessibleInterface takes a non-const object.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(const_cast<CAnnouncement*>(&announcement));
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Notification);
    EXPECT_EQ(iface->text(QAccessible::Name), count);
    // The notification's parent is the main window, not the entry dialog it was made from.
    EXPECT_EQ(iface->parent()->object(), &window);
    // Storing the report sends nothing to the message sink.
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The filter works from a screen reader's toggle action as from a click.
TEST(Accessibility, TheFilterFollowsTheToggleAction)
{
    QTemporaryDir dir;
    GroupBuilder group(5, 2);
    // Only Ana's record gets a report, so the filter on publishers without one leaves two of the
    // three lines.
    group.AddPublisher("Ana", "Ruiz").Report(2, 0, true, 1);
    group.AddPublisher("Luis", "Abad");
    group.AddPublisher("Eva", "Soto");
    ASSERT_TRUE(group.WriteTo(dir.filePath("Grupo5.k09")));
    RecordingSink sink;
    CReportsDlg window(sink, dir.filePath("rekol.ini"));
    window.Model().SetClock([] { return QDate(2024, 4, 10); });
    window.OnInitDialog(dir.filePath("Grupo5.k09"));
    ASSERT_EQ(window.PublisherList()->count(), 3);
    QAccessibleInterface* filter = QAccessible::queryAccessibleInterface(window.GetDlgItem(IDC_FILTER_NOT_REPORTED));
    ASSERT_NE(filter->actionInterface(), nullptr);
    // Toggle must be the first action a screen reader is offered.
    ASSERT_EQ(filter->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
    filter->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // One toggle turns the filter on; the second, below, restores all three lines.
    EXPECT_EQ(window.PublisherList()->count(), 2);
    filter->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(window.PublisherList()->count(), 3);
}

// The entry dialog's check boxes work from the toggle action too: ticking
// "Participó" that way shows the studies box, and the report is stored.
TEST_F(TwoPublishers, EntryCheckBoxesFollowTheToggleAction)
{
    CReportsDlg& window = *shown;
    // EnterReport opens the entry for the publisher selected in the list.
    RunModal<CEntryDlg>([&window] { window.EnterReport(); }, [](CEntryDlg& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 30000));
        ASSERT_TRUE(QTest::qWaitFor([&d] { return d.isAncestorOf(QApplication::focusWidget()); }, 30000));
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(d.GetDlgItem(IdcParticipated));
        ASSERT_NE(box->actionInterface(), nullptr);
        // The toggle turns the box on, then off, then on again before OK, so the report is stored
        // with the box ticked.
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(d.Logic().Control(IdcParticipated).checked);
        EXPECT_TRUE(d.GetDlgItem(IdcStudies)->isVisibleTo(&d));
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_FALSE(d.Logic().Control(IdcParticipated).checked);
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTest::mouseClick(d.Button(IdcOk), Qt::LeftButton);
    });
    // The stored report reaches the group: that entry no longer counts as not reported.
    EXPECT_FALSE(window.Group().IsNotReported(1, 2, 0));
}
