/*
 * Tests CReportsDlg, the reports window, against group files written by GroupBuilder into a
 * temporary directory, with its settings in a rekol.ini there. The fixture opens a fresh window
 * per call with a fixed clock, so March is the report month. Messages go to a RecordingSink that
 * keeps their texts, buttons, icon and reasons and answers from a queue. Real modal dialogs are
 * driven with test::RunModal, and test::OpensNoModal checks that an action opened none. The tests
 * cover startup, counts, controls that follow the selection, type-to-find, the not-reported
 * filter, saving and reloading, and sending results and reminders through a local SMTP test
 * server.
 */
#include "settings/profile_file.h"
#include "data/builder/group_builder.h"
#include "data/group_file.h"
#include "main/reports_ids.h"
#include "mail/widgets/send_progress_dlg.h"
#include "main/widgets/history_dlg.h"
#include "main/widgets/reports_dlg.h"
#include "data/report_period.h"
#include "res/string_table.h"
#include "testing/modal_watcher.h"
#include "testing/read_all.h"
#include "testing/recording_sink.h"
#include "testing/scoped_variable.h"
#include "testing/smtp_test_server.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace rekol;

namespace {

// A day in April, so the report month is March.
const QDate kToday(2024, 4, 10); // report month March

// Plain functions so they can be passed as RunModal watchers.
void Accept(QDialog& dialog) { dialog.accept(); }
void Reject(QDialog& dialog) { dialog.reject(); }

// Chooses `path` in the open dialog as a user typing it would.
void ChooseFile(QFileDialog& files, const QString& path)
{
    // "fileNameEdit" names the file name box of Qt's own file dialog; the assert fails if that
    // widget is absent.
    auto* name = files.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(path);
    Accept(files);
}

// Six publishers of group 5 for March, in record order (not alphabetical):
// 1 no phone, 2 one phone, 3 two phones, 4 three phones and reported,
// 5 reported through a note, 6 one phone and an address.
GroupBuilder SixOfGroupFive()
{
    // The same 2 is used as the month argument of Report and NoteLink below, the March of kToday.
    GroupBuilder b(5, 2);
    b.AddPublisher("Zoe", "Zamora").Email("zoe@ejemplo.org");
    b.AddPublisher("Ana", "Ruiz").Phones("555 1234");
    b.AddPublisher("Luis", "Abad").Phones("555 1111", "", "555 3333");
    // Eva has phones and an address but has already reported, so reminder controls are not
    // expected for her.
    b.AddPublisher("Eva", "Soto").Phones("555 1111", "555 2222", "555 3333").Email("eva@ejemplo.org")
        .Report(2, 0, true, 1);
    // Pablo counts as reported through a note, so March has 4 not reported: Zoe, Ana, Luis and
    // Marta.
    b.AddPublisher("Pablo", "Mora").NoteLink(2, 0, b.AddNote("Enfermo"));
    b.AddPublisher("Marta", "Molina").Phones("600 123 456").Email("marta@ejemplo.org");
    return b;
}

class ReportsDlgTest : public ::testing::Test {
protected:
    QString WriteGroup(const QString& name, const GroupBuilder& builder)
    {
        const QString path = dir.filePath(name);
        // EXPECT, not ASSERT, so the caller still gets the path and reports its own failure.
        EXPECT_TRUE(builder.WriteTo(path));
        return path;
    }
    // Writes what the window reads at start: the group file to reopen and the name shown as last
    // registered.
    void Remember(const QString& loadPath)
    {
        ProfileFile settings(settingsPath);
        settings.WriteString("Last", "LoadPath", loadPath);
        settings.WriteString("Last", "Post", "Ana Ruiz");
        ASSERT_TRUE(settings.Save());
    }
    CReportsDlg& Open(const QString& commandLine)
    {
        // Replaces any window a previous call opened.
        dlg = std::make_unique<CReportsDlg>(sink, settingsPath);
        // Set before OnInitDialog so the first load already uses the March report month.
        dlg->Model().SetClock([] { return kToday; });
        dlg->OnInitDialog(commandLine);
        dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get(), 30000));
        return *dlg;
    }
    // Opens the window and lets it say what it has to say about its group.
    void OpenAndWait(const QString& commandLine)
    {
        Open(commandLine);
        // Processes events posted during startup, when the window shows what it has to say once it
        // is up.
        QTest::qWait(0);
    }
    bool Hidden(int id) const { return dlg->GetDlgItem(id)->isHidden(); }
    QString Text(int id) const { return dlg->GetDlgItemText(id); }
    QListWidget& List() const { return *dlg->PublisherList(); }
    QStringList Lines() const
    {
        QStringList lines;
        for (int row = 0; row < List().count(); ++row)
            lines << List().item(row)->text();
        return lines;
    }
    void Click(int id) const { QTest::mouseClick(dlg->GetDlgItem(id), Qt::LeftButton); }
    // Records are numbered from 1 in builder order. Sets the participated bit in record i's March
    // study cell directly, as a stored entry would; the window reflects it only after it
    // refreshes.
    void MarkReported(int i) const
    {
        PublisherRecord& r = dlg->Group().Record(i);
        r.SetCell(layout::StudyWord, 2, 0, layout::ParticipatedBit);
    }

    QTemporaryDir dir;
    // Not const: one test points the window at a second settings file.
    QString settingsPath = dir.filePath("rekol.ini");
    test::RecordingSink sink;
    std::unique_ptr<CReportsDlg> dlg;
};

} // namespace

TEST_F(ReportsDlgTest, StartsEmptyWithoutFileOrSettings)
{
    // The first start's offer, left with Escape.
    test::RunModal<QMessageBox>([this] { OpenAndWait(""); },
                                [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    // Keys reach the active window, which offscreen none is after a modal one.
    dlg->activateWindow();
    // Waits until the window is active again so the key below reaches the list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    EXPECT_EQ(dlg->windowTitle(), QString("Informes del Servicio del Campo"));
    EXPECT_EQ(List().count(), 0);
    // With no group, every control that needs a publisher or a group is hidden.
    for (int id : {IDC_SEND_RESULTS, IDC_VIEW_FORM, IDC_FILTER_NOT_REPORTED, IDC_FILTER_IRREGULAR, IDC_DIAL, IDC_NEXT_PHONE,
                   IDC_SEND_REMINDER, IDC_PREVIEW_REMINDER})
        EXPECT_TRUE(Hidden(id)) << id;
    EXPECT_EQ(Text(IDOK), QString("OK"));
    EXPECT_TRUE(List().hasFocus());
    EXPECT_FALSE(dlg->windowIcon().isNull());

    // OpensNoModal is true when the action opened no modal window.
    EXPECT_TRUE(test::OpensNoModal([this] { QTest::keyClick(&List(), Qt::Key_Return); }))
        << "Enter on an empty list opens nothing";
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The first start, with no file named and none remembered, offers the demo
// group and a file of one's own; the demo goes among the user's documents,
// where the next start finds it remembered. A file named asks nothing.
TEST_F(ReportsDlgTest, FirstStartOpensTheDemoGroupAmongTheDocuments)
{
    const QTemporaryDir home;
    // Points home and the config folder at a temporary directory, so the user's documents and
    // settings there are used.
    const test::ScopedVariable homeVariable("HOME", QFile::encodeName(home.path()));
    const test::ScopedVariable config("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    const QString demo = home.filePath("Documents/Rekol/Grupo5.k09");

    test::RunModal<QMessageBox>([this] { OpenAndWait(""); }, [&](QMessageBox& box) {
        QStringList offered;
        for (QAbstractButton* button : box.buttons())
            offered << button->text();
        EXPECT_TRUE(offered.contains(QString::fromUtf8("Abrir el grupo de demostración"))) << offered.join('|').toStdString();
        EXPECT_TRUE(offered.contains(QString::fromUtf8("Abrir un archivo…"))) << offered.join('|').toStdString();
        EXPECT_TRUE(box.text().contains(home.filePath("Documents/Rekol"))) << box.text().toStdString();
        // Return below presses this default button and opens the demo.
        EXPECT_EQ(box.defaultButton()->text(), QString::fromUtf8("Abrir el grupo de demostración"));
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_TRUE(QFile::exists(demo));
    EXPECT_EQ(dlg->Group().groupPath, demo);
    // The demo group has 25 publishers.
    EXPECT_EQ(List().count(), 25);
    EXPECT_EQ(dlg->focusWidget(), &List());
    // The window grew for the group it opened: every line in view.
    EXPECT_TRUE(List().viewport()->rect().contains(List().visualItemRect(List().item(24))))
        << "list " << List().height() << " px high";
    Click(IDCANCEL);

    // The next start opens the remembered demo, the reports in it kept.
    const QByteArray left = test::ReadAll(demo);
    EXPECT_TRUE(test::OpensNoModal([this] { OpenAndWait(""); }));
    EXPECT_EQ(dlg->Group().groupPath, demo);
    EXPECT_EQ(List().count(), 25);
    Click(IDCANCEL);
    EXPECT_EQ(test::ReadAll(demo), left);

    // With no settings, a file named on the command line is opened at once.
    settingsPath = dir.filePath("other.ini");
    const QString named = WriteGroup("Grupo5.k09", SixOfGroupFive());
    EXPECT_TRUE(test::OpensNoModal([&] { OpenAndWait(named); }));
    EXPECT_EQ(List().count(), 6);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ReportsDlgTest, FirstStartCanOpenAFileOfOnesOwn)
{
    const QTemporaryDir home;
    const test::ScopedVariable homeVariable("HOME", QFile::encodeName(home.path()));
    const test::ScopedVariable config("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    const QString mine = WriteGroup("Grupo5.k09", SixOfGroupFive());
    // The outer RunModal waits for the file dialog that the inner one's button opens from within
    // the offer.
    test::RunModal<QFileDialog>(
        [&] {
            test::RunModal<QMessageBox>([this] { OpenAndWait(""); }, [](QMessageBox& box) {
                for (QAbstractButton* button : box.buttons())
                    if (button->text() == QString::fromUtf8("Abrir un archivo…"))
                        button->click();
            });
        },
        [&](QFileDialog& files) { ChooseFile(files, mine); });
    EXPECT_EQ(dlg->Group().groupPath, mine);
    EXPECT_EQ(List().count(), 6);
    // Choosing a file of one's own creates no Documents folder.
    EXPECT_FALSE(QDir(home.filePath("Documents")).exists()) << "no demo made";
}

TEST_F(ReportsDlgTest, StartupCombinationsOfCommandLineAndRememberedFile)
{
    GroupBuilder other(8, 2);
    other.AddPublisher("A", "Uno");
    other.AddPublisher("B", "Dos");
    // Both name and extension in upper case.
    const QString upper = WriteGroup("OTRO.K09", other);
    const QString remembered = WriteGroup("Grupo5.k09", SixOfGroupFive());
    struct Case {
        const char* what;
        QString commandLine;
        QString remembered;
        QString title;
        int lines;
    };
    // Quotes around the command line are stripped. A path with a trailing blank gives way to the
    // remembered group, with no message. A missing file leaves group 0 with no lines. Every title
    // ends in a blank.
    const Case cases[] = {
        {"quoted upper case", '"' + upper + '"', remembered, "Informes Marzo - Grupo 8 ", 2},
        {"trailing blank", upper + ' ', remembered, "Informes Marzo - Grupo 5 ", 6},
        {"remembered only", "", remembered, "Informes Marzo - Grupo 5 ", 6},
        {"missing file", dir.filePath("Falta.k09"), remembered, "Informes Marzo - Grupo 0 ", 0},
        {"missing remembered file", "", dir.filePath("Falta.k09"), "Informes Marzo - Grupo 0 ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewrites the remembered path before each case; Post stays "Ana Ruiz".
        Remember(c.remembered);
        // The cases with no lines are those with a missing file.
        if (c.lines == 0) {
            // A file that is not there: said once the window is up.
            test::RunModal<QMessageBox>([&] { OpenAndWait(c.commandLine); }, [&](QMessageBox& box) {
                // The notice is a real message box, not a sink message, which is why the sink
                // stays empty below.
                EXPECT_EQ(box.text(), QString::fromUtf8("No se encontró el archivo ") + dir.filePath("Falta.k09") + ".");
                QTest::keyClick(&box, Qt::Key_Escape);
            });
        } else {
            Open(c.commandLine);
        }
        EXPECT_EQ(dlg->windowTitle(), QString(c.title));
        EXPECT_EQ(List().count(), c.lines);
        // These controls are hidden exactly when no group is loaded.
        EXPECT_EQ(Hidden(IDC_SEND_RESULTS), c.lines == 0);
        EXPECT_EQ(Hidden(IDC_VIEW_FORM), c.lines == 0);
        EXPECT_EQ(Hidden(IDC_FILTER_NOT_REPORTED), c.lines == 0);
        EXPECT_EQ(Hidden(IDC_FILTER_IRREGULAR), c.lines == 0);
        // The remembered last registered name is shown even with no group loaded.
        EXPECT_EQ(Text(IDC_LAST_REGISTERED), QString("Ana Ruiz"));
        // The first line is selected when the group has lines; -1 when it has none.
        EXPECT_EQ(List().currentRow(), c.lines ? 0 : -1);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ReportsDlgTest, StatusLinesShowTheCounts)
{
    Open(WriteGroup("Grupo5.k09", SixOfGroupFive()));
    EXPECT_EQ(dlg->windowTitle(), QString("Informes Marzo - Grupo 5 "));
    // 4 of 6: Zoe, Ana, Luis and Marta; Eva reported and Pablo has a note.
    EXPECT_EQ(Text(IDC_NOT_REPORTED_LINE), QString("Sin Informar en Marzo = 4"));
    EXPECT_EQ(Text(IDC_TOTAL_LINE), QString("Total Publicadores = 6"));

    // An entry stores a report and refreshes the lines through the owner.
    MarkReported(1);
    dlg->SetLastRegistered("Zoe Zamora");
    // MarkReported edits the record directly, so the status lines change only after this refresh.
    dlg->UpdateStatus();
    EXPECT_EQ(Text(IDC_NOT_REPORTED_LINE), QString("Sin Informar en Marzo = 3"));
    EXPECT_EQ(Text(IDC_LAST_REGISTERED), QString("Zoe Zamora"));
}

TEST_F(ReportsDlgTest, SelectionShowsPhoneAndReminderControls)
{
    Open(WriteGroup("Grupo5.k09", SixOfGroupFive()));
    // Record order as built, not sorted by surname.
    EXPECT_EQ(Lines(), QStringList({"Zamora, Zoe", "Ruiz, Ana", "Abad, Luis", "Soto, Eva", "Mora, Pablo",
                                    "Molina, Marta"}));
    struct Case {
        int row;
        const char* ok;
        const char* phone; // empty: 1002 and "Marcar" hidden
        bool next;
        const char* email; // empty: 1006 and 1007 hidden
    };
    // The next-phone button shows whenever more than one phone is stored, even with an empty slot
    // between, as Luis shows. Eva has an address but has reported, so her row expects no reminder.
    // Pablo's row is not checked.
    const Case cases[] = {
        {0, "Entrar el Informe - Zoe Zamora", "", false, "Correo - zoe@ejemplo.org"},        // no phone
        {1, "Entrar el Informe - Ana Ruiz", "555 1234", false, ""},                           // one phone
        {2, "Entrar el Informe - Luis Abad", "555 1111", true, ""},                           // two phones
        {3, "Entrar el Informe - Eva Soto", "555 1111", true, ""},                            // three, reported
        {5, "Entrar el Informe - Marta Molina", "600 123 456", false, "Correo - marta@ejemplo.org"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        List().setCurrentRow(c.row);
        EXPECT_EQ(Text(IDOK), QString(c.ok));
        // !*c.phone is true when the expected phone is the empty string.
        EXPECT_EQ(Hidden(IDC_PHONE_NUMBER), !*c.phone);
        EXPECT_EQ(Hidden(IDC_DIAL), !*c.phone);
        EXPECT_EQ(Text(IDC_PHONE_NUMBER), QString(c.phone));
        EXPECT_EQ(Hidden(IDC_NEXT_PHONE), !c.next);
        EXPECT_EQ(Hidden(IDC_SEND_REMINDER), !*c.email);
        EXPECT_EQ(Hidden(IDC_PREVIEW_REMINDER), !*c.email);
        if (*c.email) {
            EXPECT_EQ(Text(IDC_SEND_REMINDER), QString(c.email));
        }
    }
}

TEST_F(ReportsDlgTest, TypingTheFirstLettersOfASurnameSelectsIt)
{
    Open(WriteGroup("Grupo5.k09", SixOfGroupFive()));
    List().setFocus();
    // "mol" matches "Molina, Marta", the only surname that starts that way.
    QTest::keyClicks(&List(), "mol");
    EXPECT_EQ(List().currentItem()->text(), QString("Molina, Marta"));
    EXPECT_EQ(Text(IDOK), QString("Entrar el Informe - Marta Molina"));
    // A pause longer than the keyboard input interval starts a new search.
    const QDeadlineTimer pause(QApplication::keyboardInputInterval() + 1);
    // Polls until the deadline passes, so the next keys start a fresh search.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pause.hasExpired(); }));
    // After the pause "ab" finds Abad instead of extending "mol".
    QTest::keyClicks(&List(), "ab");
    EXPECT_EQ(List().currentItem()->text(), QString("Abad, Luis"));
}

TEST_F(ReportsDlgTest, TypeToFindIgnoresCaseAndAccents)
{
    GroupBuilder b(3, 2);
    b.AddPublisher("Zoe", "Zamora");
    b.AddPublisher(QString::fromUtf8("Manuel"), QString::fromUtf8("Álvarez"));
    b.AddPublisher(QString::fromUtf8("Begoña"), QString::fromUtf8("Nuñez"));
    b.AddPublisher("Ana", "Nunes");
    Open(WriteGroup("Grupo3.k09", b));
    List().setFocus();
    // Matching folds case and accents: "alv" finds Álvarez; "nun" finds Nuñez, the earlier of the
    // two N lines in record order; "NUNES" finds Nunes; "ñ" folds to "n" and again finds Nuñez,
    // the first N line.
    const std::pair<const char*, const char*> cases[] = {
        {"alv", "Álvarez, Manuel"},
        {"nun", "Nuñez, Begoña"},
        {"NUNES", "Nunes, Ana"},
        {"ñ", "Nuñez, Begoña"},
    };
    for (const auto& [keys, name] : cases) {
        // Each search starts after the keyboard input interval.
        const QDeadlineTimer pause(QApplication::keyboardInputInterval() + 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pause.hasExpired(); }));
        // Key by key, as a keyboard with "ñ" sends them (keyClicks takes
        // ASCII only).
        for (const QChar c : QString::fromUtf8(keys))
            QTest::sendKeyEvent(QTest::Click, &List(), static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
        EXPECT_EQ(List().currentItem()->text(), QString::fromUtf8(name)) << keys;
    }
    // The last search left Nuñez selected, so the Down arrow below must land on Nunes, the next
    // line.
    EXPECT_EQ(Text(IDOK), QString::fromUtf8("Entrar el Informe - Begoña Nuñez"));
    // The arrows still move the selection.
    QTest::keyClick(&List(), Qt::Key_Down);
    EXPECT_EQ(List().currentItem()->text(), QString("Nunes, Ana"));
}

TEST_F(ReportsDlgTest, FilterShowsOnlyTheNotReportedAndKeepsThePosition)
{
    Open(WriteGroup("Grupo5.k09", SixOfGroupFive()));
    // Row 2 is Abad, Luis.
    List().setCurrentRow(2);
    Click(IDC_FILTER_NOT_REPORTED);
    EXPECT_EQ(Lines(), QStringList({"Zamora, Zoe", "Ruiz, Ana", "Abad, Luis", "Molina, Marta"}));
    // Luis is still row 2 of the filtered list, so the position is kept.
    EXPECT_EQ(List().currentRow(), 2);
    EXPECT_TRUE(List().hasFocus());

    // Enter runs the entry; with the filter on the list is rebuilt and the
    // same line holds the next publisher who has not reported.
    test::RunModal<QDialog>([this] { QTest::keyClick(&List(), Qt::Key_Return); }, [this](QDialog& entry) {
        // Luis is record 3; once he has reported, the rebuilt list puts Marta on row 2.
        MarkReported(3); // what the entry dialog stores
        entry.accept();
    });
    EXPECT_EQ(Lines(), QStringList({"Zamora, Zoe", "Ruiz, Ana", "Molina, Marta"}));
    EXPECT_EQ(List().currentRow(), 2);
    EXPECT_EQ(Text(IDOK), QString("Entrar el Informe - Marta Molina"));

    // Past the end after the last line reports: back to the first line.
    test::RunModal<QDialog>([this] { QTest::keyClick(&List(), Qt::Key_Return); }, [this](QDialog& entry) {
        // Marta, record 6, was the last line; row 2 is now past the end of the two-line list, so
        // the selection wraps to 0.
        MarkReported(6);
        entry.accept();
    });
    EXPECT_EQ(List().currentRow(), 0);

    // Everybody reported: an empty list; buttons 4 and 5 keep what the last
    // status update showed.
    MarkReported(1);
    MarkReported(2);
    // Two clicks turn the filter off and on again, rebuilding the list with everyone reported.
    Click(IDC_FILTER_NOT_REPORTED);
    Click(IDC_FILTER_NOT_REPORTED);
    EXPECT_EQ(List().count(), 0);
    EXPECT_FALSE(Hidden(IDC_SEND_RESULTS));
    EXPECT_FALSE(Hidden(IDC_VIEW_FORM));

    // A third click turns it off: all six lines again.
    Click(IDC_FILTER_NOT_REPORTED);
    EXPECT_EQ(List().count(), 6);
}

TEST_F(ReportsDlgTest, EnterWithoutFilterKeepsTheSelectionControls)
{
    Open(WriteGroup("Grupo5.k09", SixOfGroupFive()));
    List().setCurrentRow(5);
    ASSERT_FALSE(Hidden(IDC_SEND_REMINDER));
    // Centre of Marta's line, the target of the clicks below.
    const QPoint line = List().visualItemRect(List().item(5)).center();
    // RunModal returns the title of the dialog it handled; the entry's title is the publisher's
    // name.
    const QString title = test::RunModal<QDialog>(
        [&] {
            QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, line);
            QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, line);
        },
        [this](QDialog& entry) {
            MarkReported(6);
            entry.accept();
        });
    EXPECT_EQ(title, QString("Marta Molina"));
    EXPECT_EQ(List().count(), 6);
    // Marta is reported now, but the reminder controls change only when the selection does.
    EXPECT_FALSE(Hidden(IDC_SEND_REMINDER)); // until the selection changes
    List().setCurrentRow(4);
    List().setCurrentRow(5);
    // Moving away and back re-evaluates them: reported, so the reminder is hidden.
    EXPECT_TRUE(Hidden(IDC_SEND_REMINDER));
}

TEST_F(ReportsDlgTest, GroupOfOnePublisher)
{
    GroupBuilder b(3, 2);
    b.AddPublisher("Sola", "Una").Phones("555 1234").Email("una@ejemplo.org");
    const QString path = WriteGroup("Una.k09", b);
    const QByteArray before = test::ReadAll(path);
    Open(path);
    EXPECT_EQ(Lines(), QStringList({"Una, Sola"}));
    // Even though Sola has a phone and an address, the OK label and the phone and reminder
    // controls are as with no publisher chosen.
    EXPECT_EQ(Text(IDOK), QString("OK"));
    EXPECT_TRUE(Hidden(IDC_DIAL));
    EXPECT_TRUE(Hidden(IDC_SEND_REMINDER));
    EXPECT_FALSE(Hidden(IDC_FILTER_NOT_REPORTED));

    // Return still opens her entry, titled with her name.
    EXPECT_EQ(test::RunModal<QDialog>([this] { QTest::keyClick(&List(), Qt::Key_Return); }, Accept),
              QString("Sola Una"));

    Click(IDCANCEL);
    // Leaving with nothing entered leaves the file's bytes unchanged.
    EXPECT_EQ(test::ReadAll(path), before);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ReportsDlgTest, LeavingSavesTheGroupAndTheSettings)
{
    // Pass 0 leaves with the Cancel button and an upper-case extension; pass 1 with Escape and a
    // lower-case one.
    for (int how = 0; how < 2; ++how) {
        SCOPED_TRACE(how == 0 ? "button" : "Escape");
        const QString path = WriteGroup(how == 0 ? "Grupo5.K09" : "Grupo5.k09", SixOfGroupFive());
        Open(path);
        MarkReported(1);
        dlg->SetLastRegistered("Zoe Zamora");
        if (how == 0)
            Click(IDCANCEL);
        else
            QTest::keyClick(&List(), Qt::Key_Escape);
        EXPECT_FALSE(dlg->isVisible());
        // Both ways close the window as rejected, yet the group and settings are still saved.
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        const ProfileFile settings(settingsPath);
        // The remembered path is the one opened, with its extension's case kept.
        EXPECT_EQ(settings.ReadString("Last", "LoadPath"), path);
        EXPECT_EQ(settings.ReadString("Last", "Post"), QString("Zoe Zamora"));

        // Starting again reopens the file with the report in it.
        Open("");
        EXPECT_EQ(Text(IDC_NOT_REPORTED_LINE), QString("Sin Informar en Marzo = 3"));
        EXPECT_EQ(Text(IDC_LAST_REGISTERED), QString("Zoe Zamora"));
        dlg->close();
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ReportsDlgTest, OpenDialogLoadsAGroupFileAfterSavingTheOpenOne)
{
    QDir(dir.path()).mkdir("grupos");
    const QString first = WriteGroup("grupos/Grupo5.k09", SixOfGroupFive());
    GroupBuilder other(8, 2);
    other.AddPublisher("A", "Uno");
    other.AddPublisher("B", "Dos");
    const QString second = WriteGroup("OTRO.K09", other);
    // A group file under a .txt name, for checking that a file not ending in .k09 is refused.
    const QString text = WriteGroup("nota.txt", other);
    Open(first);
    MarkReported(1);
    dlg->SetLastRegistered("Zoe Zamora");

    // Another ending is ignored.
    const auto openGroup = [this] { Click(IDC_OPEN_GROUP); };
    test::RunModal<QFileDialog>(openGroup, [&](QFileDialog& files) {
        EXPECT_EQ(files.windowTitle(), QString("Escoger Archivo del Secretario"));
        EXPECT_EQ(files.nameFilters(), QStringList({"Archivos 'Recoger' del Secretario (.k09) (*.k09)"}));
        auto* shown = files.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(shown, nullptr);
        // The combo shows the filter's description alone, without the pattern added again.
        EXPECT_EQ(shown->currentText(), QString("Archivos 'Recoger' del Secretario (.k09)")) << "the text once";
        // The dialog starts in the folder of the open group.
        EXPECT_EQ(files.directory().absolutePath(), dir.filePath("grupos"));
        ChooseFile(files, text);
    });
    // The refused choice left the first group loaded.
    EXPECT_EQ(List().count(), 6);

    test::RunModal<QFileDialog>(openGroup, [&](QFileDialog& files) { ChooseFile(files, second); });
    EXPECT_EQ(dlg->windowTitle(), QString("Informes Marzo - Grupo 8 "));
    EXPECT_EQ(Lines(), QStringList({"Uno, A", "Dos, B"}));
    // Opening another group clears the last registered name.
    EXPECT_EQ(Text(IDC_LAST_REGISTERED), QString());
    EXPECT_EQ(dlg->focusWidget(), &List());

    // The first group kept the report typed into it.
    GroupData check;
    // Read from disk, so this shows the first group was saved before the second was loaded.
    ASSERT_EQ(GroupFile(first).Read().ApplyTo(check, QDate::currentDate()), LoadStatus::Loaded);
    EXPECT_FALSE(check.IsNotReported(1, 2, 0));

    // Cancelling changes nothing.
    test::RunModal<QFileDialog>(openGroup, Reject);
    // Still the second group's two lines.
    EXPECT_EQ(List().count(), 2);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ReportsDlgTest, HelpAboutAndTheButtonsOfOtherDialogs)
{
    const QString path = WriteGroup("Grupo5.k09", SixOfGroupFive());
    Open(path);
    Click(IDC_HELP);
    // Help text goes to the sink as one information message, and the focus returns to the list.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].startsWith("Ayudas para usar Rekol"));
    EXPECT_EQ(sink.lastIcon, MessageIcon::Information);
    EXPECT_EQ(dlg->focusWidget(), &List());

    // The About item and the mail settings beside it, last, after the three
    // views of the group (history, summary, export), the changes' items and
    // the round of reminders.
    const QList<QAction*> actions = dlg->actions().mid(dlg->actions().size() - 3);
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[0]->isSeparator());
    EXPECT_EQ(actions[1]->text(), QString("&Acerca de Rekol..."));
    // RunModal returns the about dialog's title; clicking its button closes it.
    const QString about = test::RunModal<QDialog>([&] { actions[1]->trigger(); }, [](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(), Qt::LeftButton);
    });
    EXPECT_EQ(about, QString("Acerca de Rekol"));
    EXPECT_EQ(actions[2]->text(), QString::fromUtf8("Configurar correo electrónico..."));
    test::RunModal<QDialog>([&] { actions[2]->trigger(); }, Reject);

    // The keys of a desktop program: F1 the help text, Ctrl+, the mail
    // settings (the menu shows the key beside the item).
    // Keys reach the active window, which offscreen none is after a modal one.
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    sink.messages.clear();
    // F1 gives the same help text as the button.
    QTest::keyClick(&List(), Qt::Key_F1);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].startsWith("Ayudas para usar Rekol"));
    EXPECT_EQ(dlg->focusWidget(), &List());
    EXPECT_EQ(actions[2]->shortcut(), QKeySequence("Ctrl+,"));
    // Ctrl+, opens the dialog titled "Correo electrónico".
    EXPECT_EQ(test::RunModal<QDialog>([this] { QTest::keyClick(&List(), Qt::Key_Comma, Qt::ControlModifier); }, Reject),
              QString::fromUtf8("Correo electrónico"));

    // Three phones: "> > >" steps through them.
    List().setCurrentRow(3);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_PHONE_NUMBER), QString("555 1111"));
    Click(IDC_NEXT_PHONE);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_PHONE_NUMBER), QString("555 2222"));
    EXPECT_EQ(dlg->focusWidget(), &List());

    List().setCurrentRow(0);
    sink.messages.clear();
    // The preview shows the reminder's text through the sink instead of sending it.
    Click(IDC_PREVIEW_REMINDER);
    EXPECT_EQ(sink.messages, QStringList{QString::fromUtf8("Por favor envíe su informe de Marzo. \nGracias.")});

    // The form view opens a dialog titled with the report month.
    EXPECT_EQ(test::RunModal<QDialog>([this] { Click(IDC_VIEW_FORM); }, Reject), QString("Informes Marzo"));

    // No secretary's address in this group: the results file is written and
    // its place shown.
    sink.messages.clear();
    Click(IDC_SEND_RESULTS);
    // Written next to the group file, named like it with the .k19 extension.
    const QString results = dir.filePath("Grupo5.k19");
    EXPECT_TRUE(QFile::exists(results));
    EXPECT_EQ(sink.messages,
              QStringList{QString::fromUtf8("Sus archivos puestos al día se resguardaron en el archivo ") + results});
}

TEST_F(ReportsDlgTest, SendingGoesOnInTheBackgroundAndSaysWhatHappened)
{
    // The SMTP test server receives the sends; the silent listener is a port that never answers.
    rekol::test::SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    rekol::test::SilentListener silent;
    ASSERT_NE(silent.Port(), 0);
    GroupBuilder group = SixOfGroupFive();
    group.SecretaryEmail("secretario@ejemplo.org");
    const QString path = WriteGroup("Grupo5.k09", group);
    // Writes the mail section the send reads: server URL and sender address.
    const auto configure = [this](const QString& url) {
        ProfileFile settings(settingsPath);
        settings.WriteString("Mail", "Server", url);
        settings.WriteString("Mail", "From", "rek@ejemplo.org");
        ASSERT_TRUE(settings.Save());
    };
    Open(path);
    // Four of the six have not reported March: the question says so first.
    const QString question = QString::fromUtf8("Faltan 4 de 6 informes. ¿Enviar de todos modos?\n\n"
                                               "Sus archivos puestos al día se resguardaron en el archivo %1\n\n"
                                               "Haga Clic en 'Sí' para enviar e-mail del archivo .k19 a "
                                               "secretario@ejemplo.org,\n\n       o\n\n"
                                               "Haga Clic en No para enviar el archivo al secretario más tarde.")
                                 .arg(dir.filePath("Grupo5.k19"));

    // A send that works says so once it has ended.
    configure(server.Url());
    sink.messages.clear();
    // The progress dialog closes by itself when the send ends; the watcher only waits for that.
    test::RunModal<CSendProgressDlg>([this] { Click(IDC_SEND_RESULTS); }, [](CSendProgressDlg& progress) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 15000));
    });
    EXPECT_EQ(sink.messages, QStringList({question, QStringLiteral("Resultados enviados a secretario@ejemplo.org.")}));
    EXPECT_EQ(sink.lastIcon, MessageIcon::Information);
    // The server received exactly one message.
    EXPECT_EQ(server.Messages().size(), 1u);
    EXPECT_EQ(dlg->focusWidget(), &List());

    // Cancel ends a send to a server that never answers, long before the
    // time limit, and says it was not sent.
    configure(QStringLiteral("smtp://127.0.0.1:%1").arg(silent.Port()));
    sink.messages.clear();
    QElapsedTimer clock;
    clock.start();
    test::RunModal<CSendProgressDlg>([this] { Click(IDC_SEND_RESULTS); }, [](CSendProgressDlg& progress) {
        // Lets the send start and hang on the silent port before Escape cancels it.
        QTest::qWait(200);
        QTest::keyClick(&progress, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 15000));
    });
    // Under 5 seconds, well short of the 15 second wait, so Cancel stopped the send instead of a
    // time limit.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(sink.messages, QStringList({question, QStringLiteral("No se pudo enviar el mensaje.")}));
    // The reason shown with the failure is the cancelled text from the string table.
    EXPECT_EQ(sink.reasons, QStringList{LoadResString(IDS_MAIL_CANCELLED)});
    EXPECT_TRUE(QFile::exists(dir.filePath("Grupo5.k19"))) << "written before the send, kept after it";
}

// After a reminder, sent or not, the keys go to the list: the next Enter
// opens the publisher's entry and does not send the reminder again. The
// same after the results' question.
TEST_F(ReportsDlgTest, AfterAReminderTheKeysGoToTheList)
{
    rekol::test::SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    GroupBuilder group = SixOfGroupFive();
    group.SecretaryEmail("secretario@ejemplo.org");
    const QString path = WriteGroup("Grupo5.k09", group);
    ProfileFile settings(settingsPath);
    settings.WriteString("Mail", "Server", server.Url());
    settings.WriteString("Mail", "From", "rek@ejemplo.org");
    ASSERT_TRUE(settings.Save());
    Open(path);
    List().setCurrentRow(0);
    ASSERT_FALSE(Hidden(IDC_SEND_REMINDER));

    // Sent: the click gave the button the focus.
    test::RunModal<CSendProgressDlg>([this] { Click(IDC_SEND_REMINDER); }, [](CSendProgressDlg& progress) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 15000));
    });
    // The first message is the address, shown as a question before sending; the second confirms
    // the send.
    EXPECT_EQ(sink.messages, QStringList({"zoe@ejemplo.org", QString::fromUtf8("Recordatorio enviado a zoe@ejemplo.org.")}));
    EXPECT_EQ(dlg->focusWidget(), &List());
    // Return goes to whatever has the focus, which must be the list, so it opens Zoe's entry and
    // sends nothing.
    const QString entry = test::RunModal<QDialog>([this] { QTest::keyClick(dlg->focusWidget(), Qt::Key_Return); }, Reject);
    EXPECT_EQ(entry, QString("Zoe Zamora"));
    EXPECT_EQ(server.Messages().size(), 1u) << "one reminder";

    // Cancelled at the address: nothing sent, the list has the keys.
    sink.messages.clear();
    // Cancel answers the address question, so the send stops there.
    sink.answers = {MessageAnswer::Cancel};
    EXPECT_TRUE(test::OpensNoModal([this] { Click(IDC_SEND_REMINDER); }));
    EXPECT_EQ(sink.messages, QStringList{"zoe@ejemplo.org"});
    EXPECT_EQ(dlg->focusWidget(), &List());
    EXPECT_EQ(server.Messages().size(), 1u);

    // The results, not mailed.
    sink.answers = {MessageAnswer::No};
    EXPECT_TRUE(test::OpensNoModal([this] { Click(IDC_SEND_RESULTS); }));
    EXPECT_EQ(dlg->focusWidget(), &List());
    EXPECT_EQ(server.Messages().size(), 1u);
}

// The round from the list's context menu: one question naming who gets a
// reminder and who has no address, the sending under the progress dialog,
// a summary; then the list's tool tip and the history say when.
TEST_F(ReportsDlgTest, TheRoundAsksSendsSumsUpAndIsRemembered)
{
    rekol::test::SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    const QString path = WriteGroup("Grupo5.k09", SixOfGroupFive());
    ProfileFile settings(settingsPath);
    settings.WriteString("Mail", "Server", server.Url());
    settings.WriteString("Mail", "From", "rek@ejemplo.org");
    ASSERT_TRUE(settings.Save());
    Open(path);
    QAction* round = nullptr;
    // Found by its text among the window's actions.
    for (QAction* action : dlg->actions())
        if (action->text() == "Recordar a todos los que faltan")
            round = action;
    ASSERT_NE(round, nullptr) << "in the context menu";
    // ActionsContextMenu makes the window's actions its context menu.
    EXPECT_EQ(dlg->contextMenuPolicy(), Qt::ActionsContextMenu);

    // Zoe and Marta have addresses and have not reported; Ana and Luis have not reported but have
    // no address; Eva and Pablo, already reported, are not mentioned.
    const QString question = QString::fromUtf8(
        "Se enviará un recordatorio a:\nZoe Zamora (zoe@ejemplo.org)\nMarta Molina (marta@ejemplo.org)\n\n"
        "Sin dirección de correo electrónico:\nAna Ruiz\nLuis Abad\n\n¿Enviar los recordatorios?");
    // No to the round's question sends nothing and opens no progress dialog.
    sink.answers = {MessageAnswer::No};
    EXPECT_TRUE(test::OpensNoModal([&] { round->trigger(); }));
    EXPECT_EQ(sink.messages, QStringList{question});
    EXPECT_EQ(sink.lastButtons, MessageButtons::YesNo);
    EXPECT_TRUE(server.Messages().empty()) << "No sends nothing";

    sink.messages.clear();
    // With no queued answer the round goes ahead under the progress dialog.
    test::RunModal<CSendProgressDlg>([&] { round->trigger(); }, [](CSendProgressDlg& progress) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 15000));
    });
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[0], question);
    EXPECT_EQ(sink.messages[1], QString::fromUtf8("Recordatorios enviados:\nZoe Zamora (zoe@ejemplo.org)\n"
                                                  "Marta Molina (marta@ejemplo.org)\n\n"
                                                  "Sin dirección de correo electrónico:\nAna Ruiz\nLuis Abad"));
    const auto arrived = server.Messages();
    ASSERT_EQ(arrived.size(), 2u);
    // One message per publisher, in list order, each to that publisher's address only.
    EXPECT_EQ(arrived[0]["rcpt_tos"].toArray(), QJsonArray({"zoe@ejemplo.org"}));
    EXPECT_EQ(arrived[1]["rcpt_tos"].toArray(), QJsonArray({"marta@ejemplo.org"}));
    EXPECT_EQ(dlg->focusWidget(), &List());

    // The reminder is dated with the real date, not the window's fixed clock.
    const QDate sent = QDate::currentDate();
    // MonthNameInText takes a zero-based month, hence the minus one.
    const QString reminded = QStringLiteral("recordado el %1 de %2").arg(sent.day()).arg(MonthNameInText(sent.month() - 1));
    const int zoe = static_cast<int>(Lines().indexOf("Zamora, Zoe"));
    const int ana = static_cast<int>(Lines().indexOf("Ruiz, Ana"));
    ASSERT_GE(zoe, 0);
    ASSERT_GE(ana, 0);
    // Zoe's tool tip has a line saying when she was reminded; Ana, with no address, has none.
    EXPECT_TRUE(List().item(zoe)->toolTip().split('\n').contains(reminded)) << List().item(zoe)->toolTip().toStdString();
    EXPECT_FALSE(List().item(ana)->toolTip().contains("recordado"));
    List().setCurrentRow(zoe);
    // Keys reach the active window, which offscreen none is after a modal one.
    test::RunModal<CHistoryDlg>([&] { dlg->ShowHistory(); },
                                [&](CHistoryDlg& history) {
                                    QStringList texts;
                                    for (const QLabel* label : history.findChildren<QLabel*>())
                                        texts << label->text();
                                    EXPECT_TRUE(texts.join('\n').contains(reminded)) << texts.join('|').toStdString();
                                    history.reject();
                                });

    // At once again: both were reminded within the day, nobody is asked about.
    sink.messages.clear();
    // Both were reminded today, so the round asks nothing, sends nothing and only says there is
    // nobody.
    EXPECT_TRUE(test::OpensNoModal([&] { round->trigger(); }));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].startsWith("No hay nadie a quien enviar un recordatorio.")) << sink.messages[0].toStdString();
    EXPECT_EQ(server.Messages().size(), 2u);
}
