// The program started in English: the main window, the entry dialog, the
// preview and the About box show their English texts (that they fit is the
// dialog fit tests' part).
#include "entry/entry_controls.h"
#include "form/widgets/collect_dlg.h"
#include "main/reports_ids.h"
#include "main/widgets/about_dlg.h"
#include "main/widgets/tests/dialog_tour.h"
#include "testing/languages.h"

#include <QPushButton>
#include <QKeySequence>

#include <gtest/gtest.h>

using namespace rekol;
using namespace rekol::test;

namespace {

struct Shown {
    int id;
    QString text;
};

// What the dialog named shows in the state the tour pictures it in.
struct Expected {
    QString dialogName;
    QString title;
    std::vector<Shown> texts;
};

const Expected kExpected[] = {
    {"main",
     "March Reports - Group 5 ",
     {{IDC_OPEN_GROUP, "&Open the Secretary's List"},
      {IDC_VIEW_FORM, "&View or Print the Collection Form"},
      {IDC_SEND_RESULTS, "&Send Reports to the Secretary"},
      {IDC_TOTAL_LINE, "Total Publishers = 25"},
      {IDC_FILTER_NOT_REPORTED, "Show only '&Not Reported'"},
      {IDOK, "Enter the Report - Ana Ruiz"},
      {IDC_DIAL, "&Dial"},
      {IDC_PREVIEW_REMINDER, "E-mail &preview"},
      {IDC_HELP, "Help"},
      {IDCANCEL, "E&xit the program"}}},
    // The demo group's second publisher: a regular pioneer and ministerial
    // servant.
    {"entry",
     QString::fromUtf8("José Muñoz"),
     {{IdcMonthName, "March"},
      {IdcGroup, "Group 5"},
      {IdcStatus, "Regular Pioneer"},
      {IdcAppointment, "Ministerial Servant"},
      {IdcLabelHours, "Hours"},
      {IdcLabelStudies, "Studies"},
      {IdcMonthButton, "Change &Month ( Late Report )"},
      {IdcNotes, "&Notes"},
      {IdcCancel, "&Cancel"},
      {IdcOk, "&OK"}}},
    {"preview",
     "March Reports",
     {{IDC_COLLECT_PRINT, "&Print"}, {IDC_COLLECT_PRINT_SETUP, "Printer &Setup"}, {IDC_COLLECT_CLOSE, "&Close"}}},
    {"about", "About Rekol", {{IDC_ABOUT_VERSION, "Rekol Version " REKOL_PROJECT_VERSION}, {IDOK, "OK"}}},
};

} // namespace

TEST(English, TheDialogsShowEnglishTexts)
{
    ASSERT_TRUE(UseLanguage("en"));
    int pictured = 0;
    TourDialogs([&](const DialogState& s) {
        if (!s.pictured)
            return;
        ++pictured;
        for (const Expected& e : kExpected) {
            if (e.dialogName != s.dialogName)
                continue;
            EXPECT_EQ(s.dialog.windowTitle().toStdString(), e.title.toStdString());
            for (const Shown& shown : e.texts) {
                EXPECT_EQ(s.dialog.GetDlgItemText(shown.id).toStdString(), shown.text.toStdString())
                    << s.dialogName.toStdString() << ", control " << shown.id;
            }
        }
        if (s.dialogName == "entry") {
            EXPECT_EQ(s.dialog.GetDlgItem(IdcParticipated)->accessibleName().toStdString(), "Shared in the ministry");
        }
        // Close keeps its letter where no other button marks it.
        if (s.dialogName == "preview") {
            EXPECT_EQ(s.dialog.Button(IDC_COLLECT_CLOSE)->shortcut(), QKeySequence("Alt+C"));
        }
    });
    EXPECT_EQ(pictured, std::size(kExpected));
    ASSERT_TRUE(UseLanguage("es"));
}
