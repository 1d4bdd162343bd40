// The main window saves its group as reports are entered, asks the user
// what to do when the file cannot be saved as it stands, and keeps what it
// cannot save when it must end without asking.
#include "data/builder/group_builder.h"
#include "data/group_file.h"
#include "fs/group_lock.h"
#include "entry/widgets/entry_dlg.h"
#include "main/widgets/changes_dlg.h"
#include "main/widgets/restore_dlg.h"
#include "main/reports_ids.h"
#include "main/widgets/reports_dlg.h"
#include "settings/profile_file.h"
#include "settings/user_data_folder.h"
#include "testing/file_system_cases.h"
#include "testing/modal_watcher.h"
#include "testing/read_all.h"
#include "testing/recording_sink.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace rekol;
using rekol::test::ReadAll;

namespace {

const QDate kToday(2024, 4, 10); // report month March
constexpr int kMarch = 2;
constexpr int kPatience = 30000;

const QString kCreateFileError = QStringLiteral("Incapaz crear el archivo nuevo:");

GroupBuilder FourOfGroup(int groupNumber)
{
    GroupBuilder b(groupNumber, kMarch);
    b.AddPublisher("Zoe", "Zamora");
    b.AddPublisher("Ana", "Ruiz");
    b.AddPublisher("Luis", "Abad");
    b.AddPublisher("Eva", "Soto");
    return b;
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClick(target, key, modifiers);
}

// Clicks the button of `box` that reads `text`.
void Answer(QMessageBox& box, const char* text)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == QString::fromUtf8(text)) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text;
    box.reject();
}

QStringList ButtonTexts(const QMessageBox& box)
{
    QStringList texts;
    for (QAbstractButton* button : box.buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

// Chooses `path` in a file dialog as a user typing it would.
void ChooseFile(QFileDialog& files, const QString& path)
{
    auto* name = files.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(path);
    static_cast<QDialog&>(files).accept();
}

// True when no other program has `path` open for writing.
bool IsFree(const QString& path)
{
    GroupFileLock probe;
    return probe.Take(path, std::chrono::milliseconds(0));
}

class SaveWindowTest : public ::testing::Test {
protected:
    SaveWindowTest()
    {
        QDir(dir.path()).mkdir("grupos");
        path = dir.filePath("grupos/Grupo5.k09");
        EXPECT_TRUE(FourOfGroup(5).WriteTo(path));
    }

    // Opens the window on `file` and lets it say what it has to say.
    void Open(const QString& file)
    {
        window = std::make_unique<CReportsDlg>(sink, settingsPath);
        window->Model().SetClock([] { return kToday; });
        window->OnInitDialog(file);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kPatience));
        QTest::qWait(0);
    }

    // Enters a report for line `row` from the keyboard: participated, one
    // bible study, Enter. `finish` presses that last Enter, inside whatever
    // awaits the window it opens.
    void StoreFromKeyboard(int row, const std::function<void(const std::function<void()>&)>& finish = {})
    {
        List().setCurrentRow(row);
        test::RunModal<CEntryDlg>([this] { QTest::keyClick(&List(), Qt::Key_Return); }, [&](CEntryDlg& d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d, kPatience));
            EXPECT_TRUE(QTest::qWaitFor([&d] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &d; },
                                        kPatience));
            Key(Qt::Key_Space);
            Key(Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), "1");
            const auto enter = [] { Key(Qt::Key_Return); };
            if (finish)
                finish(enter);
            else
                enter();
        });
    }

    // The group in the file at `file`, as another program reads it.
    std::unique_ptr<GroupData> Read(const QString& file)
    {
        auto g = std::make_unique<GroupData>();
        EXPECT_EQ(GroupFile(file).Read().ApplyTo(*g, QDate::currentDate()), LoadStatus::Loaded);
        return g;
    }
    bool ReportedInFile(const QString& file, int i) { return !Read(file)->IsNotReported(i, kMarch, 0); }
    int CreateFileErrors() const { return static_cast<int>(sink.messages.filter(kCreateFileError).size()); }
    QString Setting(const char* key) const { return ProfileFile(settingsPath).ReadString("Last", key, "<none>"); }
    QListWidget& List() const { return *window->PublisherList(); }
    // A key of the window's own, pressed on the list of the window made
    // active again (offscreen, closing a dialog leaves no window active).
    void WindowKey(Qt::Key key, Qt::KeyboardModifiers modifiers) const
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kPatience));
        QTest::keyClick(&List(), key, modifiers);
    }
    void Click(int id) const { QTest::mouseClick(window->GetDlgItem(id), Qt::LeftButton); }

    QTemporaryDir dir;
    QString settingsPath = dir.filePath("rekol.ini");
    QString path;
    test::RecordingSink sink;
    std::unique_ptr<CReportsDlg> window;
};

} // namespace

// Each report stored is in the file at once, long before the window closes.
TEST_F(SaveWindowTest, EachStoreWritesTheFileAtOnce)
{
    Open(path);
    StoreFromKeyboard(0);
    EXPECT_TRUE(ReportedInFile(path, 1));
    EXPECT_FALSE(ReportedInFile(path, 2));
    StoreFromKeyboard(1);
    EXPECT_TRUE(ReportedInFile(path, 2));
    EXPECT_EQ(ReadAll(path), GroupFile::Serialize(window->Group()));
    EXPECT_EQ(window->windowTitle(), QString("Informes Marzo - Grupo 5 "));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A folder that takes no file: the first failed save says so (1231), later
// ones do not, the title says the file is not saved, and leaving offers the
// three choices; once the folder takes files the next store saves
// everything and the mark goes.
TEST_F(SaveWindowTest, AFailingSaveIsSaidOnceAndShownInTheTitle)
{
    Open(path);
    ASSERT_TRUE(QFile::remove(path));
    {
        const test::LockedFolder locked(dir.filePath("grupos"));
        if (!locked.made)
            GTEST_SKIP() << "running as root on a file system without the immutable attribute";
        StoreFromKeyboard(0);
        StoreFromKeyboard(1);
        EXPECT_EQ(CreateFileErrors(), 1);
        EXPECT_EQ(window->windowTitle(), QString("Informes Marzo - Grupo 5 (sin guardar)"));

        test::RunModal<QMessageBox>([this] { Click(IDCANCEL); }, [&](QMessageBox& box) {
            EXPECT_TRUE(box.text().startsWith("No se pudo guardar el archivo " + path + ":")) << box.text().toStdString();
            EXPECT_EQ(ButtonTexts(box), QStringList({"Cancelar", QString::fromUtf8("Guardar una copia…"), "Salir sin guardar"}));
            EXPECT_EQ(box.defaultButton()->text(), QString::fromUtf8("Guardar una copia…"));
            QTest::keyClick(&box, Qt::Key_Escape); // Cancelar: stay
        });
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(CreateFileErrors(), 1);
    }
    StoreFromKeyboard(2);
    EXPECT_EQ(window->windowTitle(), QString("Informes Marzo - Grupo 5 "));
    for (int i : {1, 2, 3})
        EXPECT_TRUE(ReportedInFile(path, i)) << i;
    EXPECT_TRUE(test::OpensNoModal([this] { Click(IDCANCEL); }));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SaveWindowTest, LeavingUnsavedSavesACopyOrLeavesWithoutSaving)
{
    const QString copy = dir.filePath("Copia.k09");
    for (const char* choice : {"Guardar una copia…", "Salir sin guardar"}) {
        SCOPED_TRACE(choice);
        const bool copies = QString::fromUtf8(choice).startsWith("Guardar");
        ASSERT_TRUE(FourOfGroup(5).WriteTo(path));
        Open(path);
        StoreFromKeyboard(0);
        ASSERT_TRUE(QFile::remove(path));
        const test::LockedFolder locked(dir.filePath("grupos"));
        if (!locked.made)
            GTEST_SKIP() << "running as root on a file system without the immutable attribute";
        StoreFromKeyboard(1);
        const auto leave = [&] {
            test::RunModal<QMessageBox>([this] { Click(IDCANCEL); }, [&](QMessageBox& box) { Answer(box, choice); });
        };
        if (copies)
            test::RunModal<QFileDialog>(leave, [&](QFileDialog& files) {
                EXPECT_EQ(files.windowTitle(), QString("Guardar una copia del grupo"));
                EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
                EXPECT_EQ(files.selectedFiles(), QStringList{dir.filePath("grupos/Grupo5 (copia).k09")});
                ChooseFile(files, copy);
            });
        else
            leave();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(Setting("LoadPath"), copies ? copy : path);
        if (copies) {
            EXPECT_TRUE(ReportedInFile(copy, 1));
            EXPECT_TRUE(ReportedInFile(copy, 2));
        }
        EXPECT_FALSE(QFile::exists(path));
    }
}

// Another program replaced the file (the secretary's new list copied over
// it): the store does not write over it but asks.
TEST_F(SaveWindowTest, AFileReplacedBehindItsBackIsAskedAbout)
{
    const QString copy = dir.filePath("Mio.k09");
    struct Case {
        const char* answer;
        const char* title;
        QString file; // the window's file afterwards
        bool theirs;  // the window shows the other program's group
    };
    const Case cases[] = {
        {"Cargar el archivo cambiado", "Informes Marzo - Grupo 9 ", path, true},
        {"Cancelar", "Informes Marzo - Grupo 5 (sin guardar)", path, false},
        {"Guardar lo mío como copia…", "Informes Marzo - Grupo 5 ", copy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(FourOfGroup(5).WriteTo(path));
        Open(path);
        ASSERT_TRUE(FourOfGroup(9).WriteTo(path));
        const QByteArray theirs = ReadAll(path);
        const auto ask = [&](const std::function<void()>& enter) {
            test::RunModal<QMessageBox>(enter, [&](QMessageBox& box) {
                EXPECT_TRUE(box.text().startsWith("Otro programa cambió el archivo " + path)) << box.text().toStdString();
                EXPECT_EQ(ButtonTexts(box), QStringList({"Cancelar", "Cargar el archivo cambiado",
                                                         QString::fromUtf8("Guardar lo mío como copia…")}));
                Answer(box, c.answer);
            });
        };
        if (c.file == copy)
            StoreFromKeyboard(0, [&](const std::function<void()>& enter) {
                test::RunModal<QFileDialog>([&] { ask(enter); }, [&](QFileDialog& files) { ChooseFile(files, copy); });
            });
        else
            StoreFromKeyboard(0, ask);
        EXPECT_EQ(ReadAll(path), theirs) << "written over";
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(window->Group().groupPath, c.file);
        if (c.file == copy) {
            EXPECT_TRUE(ReportedInFile(copy, 1));
        }
        // Read again, the other group has no report from this window.
        EXPECT_EQ(List().count(), 4);
        EXPECT_EQ(window->Group().IsNotReported(1, kMarch, 0), c.theirs);
        window->ExitWithoutQuestions();
        QFile::remove(copy);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Opening another group while the open one cannot be saved: the user opens
// it without saving, after being told the reports are dropped.
TEST_F(SaveWindowTest, OpeningAnotherWhileUnsavedAsks)
{
    const QString other = dir.filePath("Otro.k09");
    ASSERT_TRUE(FourOfGroup(8).WriteTo(other));
    Open(path);
    ASSERT_TRUE(QFile::remove(path));
    const test::LockedFolder locked(dir.filePath("grupos"));
    if (!locked.made)
        GTEST_SKIP() << "running as root on a file system without the immutable attribute";
    StoreFromKeyboard(0);
    const auto open = [&] {
        test::RunModal<QFileDialog>([this] { Click(IDC_OPEN_GROUP); }, [&](QFileDialog& files) { ChooseFile(files, other); });
    };
    test::RunModal<QMessageBox>(open, [&](QMessageBox& box) {
        EXPECT_TRUE(box.text().startsWith("No se pudo guardar el archivo " + path + ":"));
        EXPECT_TRUE(box.text().contains("esos informes se pierden"));
        EXPECT_EQ(ButtonTexts(box), QStringList({"Abrir sin guardar", "Cancelar", QString::fromUtf8("Guardar una copia…")}));
        Answer(box, "Abrir sin guardar");
    });
    EXPECT_EQ(window->windowTitle(), QString("Informes Marzo - Grupo 8 "));
    EXPECT_EQ(CreateFileErrors(), 1);
    EXPECT_TRUE(IsFree(path));
}

// A second window on a file that another program holds: said once as it
// opens, shown in the title, and Enter opens no entry but says why.
TEST_F(SaveWindowTest, ASecondWindowOnTheSameFileOnlyReadsIt)
{
    GroupFileLock first;
    ASSERT_TRUE(first.Take(path, std::chrono::milliseconds(0)));
    const QByteArray before = ReadAll(path);
    Open(path);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].startsWith(QString::fromUtf8("Otro programa tiene abierto este grupo")));
    EXPECT_TRUE(sink.messages[0].contains(path + " está en uso: ")) << sink.messages[0].toStdString();
    EXPECT_EQ(window->windowTitle(), QString("Informes Marzo - Grupo 5 (solo lectura)"));

    List().setCurrentRow(0);
    EXPECT_TRUE(test::OpensNoModal([this] { QTest::keyClick(&List(), Qt::Key_Return); }));
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[1].startsWith(QString::fromUtf8("Este grupo está abierto solo para leer")));
    EXPECT_EQ(window->focusWidget(), &List());

    EXPECT_TRUE(test::OpensNoModal([this] { Click(IDCANCEL); }));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReadAll(path), before);
}

// A group file that is not there: said, with the choice to open another.
TEST_F(SaveWindowTest, AMissingFileOffersAnother)
{
    const QString missing = dir.filePath("Falta.k09");
    const auto start = [&] {
        test::RunModal<QMessageBox>([&] { Open(missing); }, [&](QMessageBox& box) {
            EXPECT_EQ(box.text(), QString::fromUtf8("No se encontró el archivo ") + missing + ".");
            EXPECT_EQ(ButtonTexts(box), QStringList({QString::fromUtf8("Abrir otro archivo…"), "Cerrar"}));
            Answer(box, "Abrir otro archivo…");
        });
    };
    test::RunModal<QFileDialog>(start, [&](QFileDialog& files) {
        EXPECT_EQ(files.windowTitle(), QString("Escoger Archivo del Secretario"));
        ChooseFile(files, path);
    });
    EXPECT_EQ(window->windowTitle(), QString("Informes Marzo - Grupo 5 "));
    EXPECT_EQ(List().count(), 4);
    EXPECT_FALSE(QFile::exists(missing));
    Click(IDCANCEL);
    EXPECT_EQ(Setting("LoadPath"), path);
}

// The end of the desktop session: the group is saved and the settings
// written, and the window stays until the session ends it; without leave
// to ask, a replaced file is kept and the group saved beside it.
TEST_F(SaveWindowTest, TheEndOfTheSessionSavesAndWritesTheSettings)
{
    Open(path);
    window->Group().Record(1).SetCell(layout::StudyWord, kMarch, 0, layout::ParticipatedBit);
    window->SetLastRegistered("Zoe Zamora");
    EXPECT_TRUE(window->CommitData(true));
    EXPECT_TRUE(ReportedInFile(path, 1));
    EXPECT_EQ(Setting("LoadPath"), path);
    EXPECT_EQ(Setting("Post"), QString("Zoe Zamora"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(IsFree(path));

    ASSERT_TRUE(FourOfGroup(9).WriteTo(path));
    const QByteArray theirs = ReadAll(path);
    window->Group().Record(2).SetCell(layout::StudyWord, kMarch, 0, layout::ParticipatedBit);
    EXPECT_TRUE(test::OpensNoModal([this] { EXPECT_TRUE(window->CommitData(false)); }));
    const QString copy = dir.filePath("grupos/Grupo5 (copia).k09");
    EXPECT_EQ(ReadAll(path), theirs);
    EXPECT_TRUE(ReportedInFile(copy, 2));
    EXPECT_EQ(Setting("LoadPath"), copy);

    // The program then ends without asking: the exit runs once.
    window->ExitWithoutQuestions();
    EXPECT_TRUE(IsFree(copy));
    ASSERT_TRUE(QFile::remove(settingsPath));
    window->ExitWithoutQuestions();
    EXPECT_FALSE(QFile::exists(settingsPath));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Asked, the user may refuse to let the session end while the group cannot
// be saved.
TEST_F(SaveWindowTest, TheSessionMayNotEndWhileTheGroupCannotBeSaved)
{
    Open(path);
    ASSERT_TRUE(QFile::remove(path));
    const test::LockedFolder locked(dir.filePath("grupos"));
    if (!locked.made)
        GTEST_SKIP() << "running as root on a file system without the immutable attribute";
    StoreFromKeyboard(0);
    test::RunModal<QMessageBox>([this] { EXPECT_FALSE(window->CommitData(true)); },
                                [](QMessageBox& box) { Answer(box, "Cancelar"); });
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString("Informes Marzo - Grupo 5 (sin guardar)"));
    EXPECT_EQ(CreateFileErrors(), 1);
}

// A note kept by an entry that is then cancelled (Alt+N, the note, Escape,
// Escape) is in the file at once, as a stored report is.
TEST_F(SaveWindowTest, ACancelledEntryKeepsItsNoteInTheFileAtOnce)
{
    Open(path);
    List().setCurrentRow(1);
    test::RunModal<CEntryDlg>([this] { QTest::keyClick(&List(), Qt::Key_Return); }, [&](CEntryDlg& d) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d, kPatience));
        EXPECT_TRUE(QTest::qWaitFor([&d] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &d; },
                                    kPatience));
        Key(Qt::Key_N, Qt::AltModifier);
        QTest::keyClicks(QApplication::focusWidget(), "de viaje");
        Key(Qt::Key_Escape);
        Key(Qt::Key_Escape);
    });
    QByteArray note;
    Read(path)->FindNote(2, kMarch, 0, &note, true);
    EXPECT_EQ(note, QByteArray("de viaje"));
    EXPECT_EQ(window->windowTitle(), QString("Informes Marzo - Grupo 5 "));
}

// The session ends, with no leave to ask, while the file takes nothing and a
// report is being typed: the group goes to a recovery copy and what is typed
// to a draft. The window on the group again offers both: the copy opened
// goes into the file, the draft taken up is stored with one Enter.
TEST_F(SaveWindowTest, TheEndOfTheSessionKeepsWhatTheFileCannotTake)
{
    const QString recovery = GroupDataFolder(path) + "/recovery";
    const QString draft = recovery + "/draft.ini";
    Open(path);
    ASSERT_TRUE(QFile::remove(path));
    {
        const test::LockedFolder locked(dir.filePath("grupos"));
        if (!locked.made)
            GTEST_SKIP() << "running as root on a file system without the immutable attribute";
        StoreFromKeyboard(0);
        List().setCurrentRow(1);
        test::RunModal<CEntryDlg>([this] { QTest::keyClick(&List(), Qt::Key_Return); }, [&](CEntryDlg& d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d, kPatience));
            EXPECT_TRUE(QTest::qWaitFor(
                [&d] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &d; }, kPatience));
            Key(Qt::Key_Space);
            Key(Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), "4");
            EXPECT_TRUE(test::OpensNoModal([this] { EXPECT_TRUE(window->CommitData(false)); }));
            EXPECT_TRUE(d.isVisible());
            // The session ends the program: the dialog goes, its entry
            // unfinished.
            d.done(QDialog::Rejected);
        });
        window->ExitWithoutQuestions();
    }
    EXPECT_TRUE(window->EndsUnsaved());
    const QStringList copies = QDir(recovery).entryList({"*.k09"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(ReportedInFile(recovery + "/" + copies[0], 1));
    EXPECT_TRUE(QFile::exists(draft));
    EXPECT_EQ(CreateFileErrors(), 1);

    // The file back as it was.
    ASSERT_TRUE(FourOfGroup(5).WriteTo(path));
    const auto offerCopy = [&] {
        test::RunModal<QMessageBox>([&] { Open(path); }, [&](QMessageBox& box) {
            EXPECT_TRUE(box.text().startsWith(QString::fromUtf8("Se recuperó 1 informe sin guardar de este grupo")))
                << box.text().toStdString();
            EXPECT_EQ(ButtonTexts(box), QStringList({"Abrir la copia", "Conservar la copia", "Descartar la copia"}));
            EXPECT_EQ(box.defaultButton()->text(), QString("Abrir la copia"));
            Answer(box, "Abrir la copia");
        });
    };
    test::RunModal<CEntryDlg>(
        [&] {
            test::RunModal<QMessageBox>(offerCopy, [&](QMessageBox& box) {
                EXPECT_EQ(box.text(), QString::fromUtf8("¿Continuar el informe sin terminar de Ana Ruiz (Marzo)?"));
                Answer(box, "Sí");
            });
        },
        [&](CEntryDlg& d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d, kPatience));
            EXPECT_EQ(d.GetDlgItemText(IdcStudies), QString("4"));
            Key(Qt::Key_Return);
        });
    EXPECT_FALSE(window->EndsUnsaved());
    EXPECT_TRUE(ReportedInFile(path, 1)) << "the recovered report";
    EXPECT_EQ(Read(path)->GetReportCell(2, kMarch, 0, CellStudies), 4) << "the draft";
    EXPECT_TRUE(QDir(recovery).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(window->windowTitle(), QString("Informes Marzo - Grupo 5 "));
}

// Ctrl+Z undoes the report stored in an earlier run, after a question that
// Enter answers Yes; Ctrl+Shift+Z redoes it. The file has its bytes of
// before, then of the store, and the list and the count line follow.
TEST_F(SaveWindowTest, CtrlZUndoesAStoredReportAcrossARestartAndCtrlShiftZRedoesIt)
{
    const QByteArray opened = ReadAll(path);
    Open(path);
    StoreFromKeyboard(1);
    const QByteArray stored = ReadAll(path);
    ASSERT_NE(stored, opened);
    EXPECT_TRUE(test::OpensNoModal([this] { Click(IDCANCEL); }));
    window.reset();

    Open(path);
    const QString counted = window->GetDlgItemText(IDC_NOT_REPORTED_LINE);
    auto answerYes = [](const char* question) {
        return [question](QMessageBox& box) {
            EXPECT_TRUE(box.text().startsWith(QString::fromUtf8(question)) && box.text().contains("Ruiz"))
                << box.text().toStdString();
            QTest::keyClick(&box, Qt::Key_Return);
        };
    };
    test::RunModal<QMessageBox>([this] { WindowKey(Qt::Key_Z, Qt::ControlModifier); }, answerYes("¿Deshacer el informe de "));
    EXPECT_EQ(ReadAll(path), opened);
    EXPECT_NE(window->GetDlgItemText(IDC_NOT_REPORTED_LINE), counted);
    EXPECT_EQ(window->GetDlgItemText(IDC_NOT_REPORTED_LINE), QString("Sin Informar en Marzo = 4"));

    test::RunModal<QMessageBox>([this] { WindowKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); },
                                answerYes("¿Rehacer el informe de "));
    EXPECT_EQ(ReadAll(path), stored);
    EXPECT_EQ(window->GetDlgItemText(IDC_NOT_REPORTED_LINE), counted);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join('\n').toStdString();
    EXPECT_EQ(window->focusWidget(), &List());
}

// Escape on the question writes nothing; with nothing left to redo the
// window says so and asks nothing. The context menu offers both.
TEST_F(SaveWindowTest, UndoAnsweredNoWritesNothingAndNothingToRedoIsSaid)
{
    Open(path);
    StoreFromKeyboard(0);
    const QByteArray stored = ReadAll(path);
    test::RunModal<QMessageBox>([this] { WindowKey(Qt::Key_Z, Qt::ControlModifier); },
                                [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(ReadAll(path), stored);
    EXPECT_TRUE(test::OpensNoModal([this] { WindowKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }));
    EXPECT_EQ(sink.messages, QStringList{QString::fromUtf8("No hay ningún cambio que rehacer.")});
    QStringList items;
    for (const QAction* action : window->actions())
        items << action->text() + " " + action->shortcut().toString();
    EXPECT_TRUE(items.contains("Deshacer Ctrl+Z")) << items.join('|').toStdString();
    EXPECT_TRUE(items.contains("Rehacer Ctrl+Shift+Z")) << items.join('|').toStdString();
}

// Ctrl+J lists the changes: Enter on the line opens that publisher's report,
// and the dialog's undo asks and undoes the newest change as Ctrl+Z does.
TEST_F(SaveWindowTest, CtrlJListsTheChangesToOpenAReportOrUndoTheNewest)
{
    const QByteArray opened = ReadAll(path);
    Open(path);
    StoreFromKeyboard(1);
    const auto ctrlJ = [this] { WindowKey(Qt::Key_J, Qt::ControlModifier); };
    test::RunModal<CEntryDlg>(
        [&] {
            test::RunModal<CChangesDlg>(ctrlJ, [](CChangesDlg& changes) {
                ASSERT_EQ(changes.Table()->rowCount(), 1);
                QTest::keyClick(changes.Table(), Qt::Key_Return);
            });
        },
        [](CEntryDlg& entry) {
            EXPECT_TRUE(entry.windowTitle().contains("Ruiz")) << entry.windowTitle().toStdString();
            entry.reject();
        });
    test::RunModal<QMessageBox>(
        [&] { test::RunModal<CChangesDlg>(ctrlJ, [](CChangesDlg& changes) { changes.UndoButton()->click(); }); },
        [](QMessageBox& box) {
            EXPECT_TRUE(box.text().startsWith(QString::fromUtf8("¿Deshacer el informe de "))) << box.text().toStdString();
            QTest::keyClick(&box, Qt::Key_Return);
        });
    EXPECT_EQ(ReadAll(path), opened);
}

// The context menu's "Restaurar una copia anterior…" lists the copy kept
// before the session; Enter on it and Yes put it back.
TEST_F(SaveWindowTest, TheCopyKeptBeforeTheSessionIsPutBackFromTheMenu)
{
    const QByteArray opened = ReadAll(path);
    Open(path);
    StoreFromKeyboard(0);
    ASSERT_NE(ReadAll(path), opened);
    QAction* restore = nullptr;
    for (QAction* action : window->actions())
        restore = action->text() == QString::fromUtf8("Restaurar una copia anterior…") ? action : restore;
    ASSERT_NE(restore, nullptr);
    test::RunModal<QMessageBox>(
        [&] {
            test::RunModal<CRestoreDlg>([&] { restore->trigger(); }, [](CRestoreDlg& copies) {
                ASSERT_EQ(copies.Table()->rowCount(), 1);
                QTest::keyClick(copies.Table(), Qt::Key_Return);
            });
        },
        [](QMessageBox& box) {
            EXPECT_TRUE(box.text().startsWith(QString::fromUtf8("¿Restaurar la copia "))) << box.text().toStdString();
            QTest::keyClick(&box, Qt::Key_Return);
        });
    EXPECT_EQ(ReadAll(path), opened);
    EXPECT_EQ(window->GetDlgItemText(IDC_NOT_REPORTED_LINE), QString("Sin Informar en Marzo = 4"));
}
