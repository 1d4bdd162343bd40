// The report entry dialog worked from the keyboard, opened from the main
// window as the overseer opens it.
#include "data/builder/group_builder.h"
#include "entry/widgets/entry_dlg.h"
#include "main/reports_ids.h"
#include "main/widgets/reports_dlg.h"
#include "res/string_table.h"
#include "testing/modal_watcher.h"
#include "testing/read_all.h"
#include "testing/languages.h"
#include "testing/recording_sink.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFontDatabase>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace rekol;

namespace {

const QDate kToday(2024, 4, 10); // report month March (2), year slot 0
constexpr int kMarch = 2;

// How long a wait may take: under the sanitizers on a busy machine the first
// dialog of a process takes seconds (fonts).
constexpr int kPatience = 30000;

// Keys as the user presses them: to whatever widget has the focus.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClick(target, key, modifiers);
}

void Type(const char* text)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClicks(target, QString::fromUtf8(text));
}

// A mnemonic issues its button's command at once: what the command shows is
// there as the key returns.
void Mnemonic(CEntryDlg& d, Qt::Key key, int shows)
{
    Key(key, Qt::AltModifier);
    EXPECT_TRUE(d.GetDlgItem(shows)->isVisible()) << "Alt+" << QKeySequence(key).toString().toStdString();
}

constexpr int kFocusable[] = {IdcParticipated, IdcPubs,    IdcVideos, IdcHours,     IdcReturnVisits,
                              IdcStudies,      IdcOk,      IdcCancel, IdcMonthList, IdcMonthButton,
                              IdcMonthListOk,  IdcNotes,   IdcNoteEdit, IdcAuxPioneer, IdcUnderOneHour};

// The control whose widget has the keyboard focus, 0 for none; checked
// against the control the logic says has it.
int Focused(const CEntryDlg& d)
{
    int id = 0;
    for (int c : kFocusable)
        if (d.GetDlgItem(c) == QApplication::focusWidget())
            id = c;
    EXPECT_EQ(id, d.Logic().Focus()) << "widget focus and logic focus differ";
    return id;
}

bool Shown(const CEntryDlg& d, int id) { return d.GetDlgItem(id)->isVisible(); }
QString BoxText(const CEntryDlg& d, int id) { return d.Item<QLineEdit>(id)->text(); }

// Runs the event loop without pausing until `done` holds; false when the
// patience runs out first.
bool SpinUntil(const std::function<bool()>& done)
{
    if (done())
        return true;
    const QDeadlineTimer deadline(kPatience);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(0);
    loop.exec();
    return done();
}

// One key as the keyboard sends it. `opensEntry` marks the Enter that opens
// the entry dialog from the main window.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool opensEntry = false;
};

Stroke Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const char ascii = QTest::keyToAscii(key);
    return {key, modifiers, ascii != 0 ? QString(QChar::fromLatin1(ascii)) : QString()};
}

// Press and release through the window system's own path (shortcuts and
// mnemonics first, then the focus widget), with the modifier keys pressed
// before and released after; a window that has closed meanwhile gets no
// release.
void SendKey(QWindow* window, const Stroke& key)
{
    static constexpr std::pair<Qt::KeyboardModifier, Qt::Key> kModifierKeys[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    Qt::KeyboardModifiers held;
    for (const auto& [modifier, modifierKey] : kModifierKeys) {
        if (key.modifiers & modifier) {
            qt_handleKeyEvent(window, QEvent::KeyPress, modifierKey, held);
            held |= modifier;
        }
    }
    const QPointer<QWindow> target(window);
    qt_handleKeyEvent(window, QEvent::KeyPress, key.key, key.modifiers, key.text);
    if (!target || !target->isVisible())
        return;
    qt_handleKeyEvent(window, QEvent::KeyRelease, key.key, key.modifiers, key.text);
    for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
        if (key.modifiers & it->first) {
            held &= ~it->first;
            qt_handleKeyEvent(window, QEvent::KeyRelease, it->second, held);
        }
    }
}

// Keys typed into a dialog, each through the window system's path.
void TypeInto(QWidget& dialog, const std::vector<Stroke>& keys)
{
    for (const Stroke& key : keys)
        SendKey(dialog.windowHandle(), key);
}

// Keys typed into the running program in order, each through the window
// system's own path (shortcuts and mnemonics first, modal windows blocking
// the ones behind them, then the focus widget). The keyboard belongs to the
// modal window opened last, else to the main window; as a window manager
// does, the typist gives it to that window when it is not active yet. With
// pace 0 each key follows as soon as the program has handled the one before
// and its event loop has turned once; otherwise `pace` milliseconds after.
class Typist : public QObject {
public:
    Typist(QWidget& mainWindow, std::vector<Stroke> keys, int pace)
        : main_(mainWindow)
        , keys_(std::move(keys))
        , pace_(pace)
    {
        Schedule(0);
    }

    bool Done() const { return next_ == keys_.size(); }

private:
    void Schedule(int ms) { QTimer::singleShot(ms, this, [this] { Next(); }); }

    void Next()
    {
        if (Done())
            return;
        QWindow* target = QGuiApplication::modalWindow() ? QGuiApplication::modalWindow() : main_.windowHandle();
        // A dialog that has ended is still being wound up by the modal
        // watcher, while the program would be back in the main window.
        const bool windingUp = entry_ && entry_->isHidden();
        if (windingUp || QGuiApplication::focusWindow() != target) {
            if (!windingUp)
                target->requestActivate();
            Schedule(0);
            return;
        }
        const Stroke key = keys_[next_++];
        // Scheduled first: a key that opens a dialog returns when it has ended.
        Schedule(pace_);
        if (!key.opensEntry) {
            SendKey(target, key);
            return;
        }
        test::RunModal<CEntryDlg>([&] { SendKey(target, key); }, [this](CEntryDlg& d) {
            entry_ = &d;
            SpinUntil([this, &d] { return d.isHidden() || Done(); });
            EXPECT_TRUE(d.isHidden()) << "the keys left the dialog open";
        });
        entry_ = nullptr;
    }

    QWidget& main_;
    const std::vector<Stroke> keys_;
    const int pace_;
    std::size_t next_ = 0;
    QPointer<CEntryDlg> entry_; // the dialog the last Enter opened
};

// True when the edit box draws a selection: its picture holds the
// highlight colour, which nothing else in an edit box is drawn with.
bool LooksSelected(QLineEdit& edit)
{
    const QImage picture = edit.grab().toImage();
    const QRgb highlight = edit.palette().color(QPalette::Active, QPalette::Highlight).rgb();
    int found = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            found += picture.pixel(x, y) == highlight ? 1 : 0;
    return found > 10;
}

// The number boxes that show where typed digits go: a drawn selection, or
// the focus, which draws the caret.
QList<int> BoxesThatLookFocused(const CEntryDlg& d)
{
    QList<int> boxes;
    for (int id : {IdcPubs, IdcVideos, IdcHours, IdcReturnVisits, IdcStudies}) {
        auto* box = d.Item<QLineEdit>(id);
        if (box->isVisible() && (box->hasFocus() || LooksSelected(*box)))
            boxes << id;
    }
    return boxes;
}

// The picture of a control as it is drawn now.
QImage Picture(QWidget* widget) { return widget->grab().toImage(); }

class EntryDlgTest : public ::testing::Test {
protected:
    // The group and the settings file lie in `folder`, the fixture's own
    // folder when none is given.
    void Open(const GroupBuilder& builder, const QString& folder = {})
    {
        const QDir home(folder.isEmpty() ? dir.path() : folder);
        const QString path = home.filePath("Grupo5.k09");
        ASSERT_TRUE(builder.WriteTo(path));
        window = std::make_unique<CReportsDlg>(sink, home.filePath("rekol.ini"));
        window->Model().SetClock([] { return kToday; });
        window->OnInitDialog(path);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kPatience));
    }

    // Presses Enter on line `row` of the publisher list and runs `script` in
    // the entry dialog that opens, once the dialog has the keyboard.
    void Enter(int row, const std::function<void(CEntryDlg&)>& script)
    {
        if (row >= 0)
            List().setCurrentRow(row);
        test::RunModal<CEntryDlg>([this] { QTest::keyClick(&List(), Qt::Key_Return); }, [&script](CEntryDlg& d) {
            // Mnemonics reach only the active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d, kPatience));
            // The focus reaches the control as the activation is processed,
            // which on a busy machine comes a little later.
            EXPECT_TRUE(QTest::qWaitFor(
                [&d] {
                    const QWidget* focus = QApplication::focusWidget();
                    return focus && focus->window() == &d;
                },
                kPatience));
            script(d);
        });
    }

    // Opens the program on `builder` in a folder of its own, types `keys` at
    // `pace` (see Typist) and returns the group file as the program leaves it.
    QByteArray TypeSession(const GroupBuilder& builder, const std::vector<Stroke>& keys, int pace)
    {
        const QTemporaryDir folder;
        Open(builder, folder.path());
        List().setCurrentRow(0);
        const Typist typist(*window, keys, pace);
        EXPECT_TRUE(SpinUntil([&typist] { return typist.Done(); })) << "pace " << pace;
        return test::ReadAll(QDir(folder.path()).filePath("Grupo5.k09"));
    }

    QListWidget& List() const { return *window->PublisherList(); }
    const PublisherRecord& Record(int i) const { return window->Group().Record(i); }
    std::uint16_t Cell(int i, std::size_t base, int m = kMarch) const { return Record(i).Cell(base, m, 0); }
    QString MainText(int id) const { return window->GetDlgItemText(id); }

    QTemporaryDir dir;
    test::RecordingSink sink;
    std::unique_ptr<CReportsDlg> window;
};

GroupBuilder Mixed()
{
    GroupBuilder b(5, kMarch);
    b.AddPublisher("Ana", "Ruiz");                                   // 1 publisher
    b.AddPublisher("Luis", "Abad").StatusAll(StatusAuxPioneer);      // 2 auxiliary pioneer
    b.AddPublisher("Eva", "Soto").StatusAll(StatusRegularPioneer);   // 3 regular pioneer
    return b;
}

} // namespace

TEST_F(EntryDlgTest, OpensOnTheReportMonthWithTheFocusOnParticipation)
{
    Open(Mixed());
    Enter(0, [](CEntryDlg& d) {
        EXPECT_EQ(d.windowTitle(), QString("Ana Ruiz"));
        EXPECT_EQ(d.GetDlgItemText(IdcName), QString("Ana Ruiz"));
        EXPECT_EQ(d.GetDlgItemText(IdcMonthName), QString("Marzo"));
        EXPECT_EQ(d.GetDlgItemText(IdcMonthButton), QString("Cambio de &Mes ( Informe Tardío )"));
        EXPECT_EQ(Focused(d), IdcParticipated);
        EXPECT_TRUE(Shown(d, IdcAuxPioneer));
        for (int id : {IdcHours, IdcStudies, IdcPubs, IdcVideos, IdcReturnVisits, IdcUnderOneHour, IdcMonthList,
                       IdcMonthListOk, IdcNoteEdit, IdcStatus})
            EXPECT_FALSE(Shown(d, id)) << id;
        EXPECT_EQ(d.GetDlgItem(IdcParticipated)->toolTip(), LoadResString(IDS_PARTICIPATED_TIP));
        EXPECT_TRUE(d.GetDlgItem(IdcStudies)->toolTip().isEmpty());
        const QFont variable = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        for (int id : {IdcMonthButton, IdcLabelHours, IdcLabelStudies, IdcWarnings})
            EXPECT_EQ(d.GetDlgItem(id)->font(), variable) << id;
        EXPECT_NE(d.GetDlgItem(IdcOk)->font(), variable);
        Key(Qt::Key_Escape);
    });
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(EntryDlgTest, WholeReportFromTheKeyboard)
{
    Open(Mixed());
    const QString lastBefore = MainText(IDC_LAST_REGISTERED);
    // A publisher: Space ticks, Enter goes to the studies box, Enter stores.
    Enter(0, [](CEntryDlg& d) {
        Key(Qt::Key_Space);
        EXPECT_TRUE(d.Item<QCheckBox>(IdcParticipated)->isChecked());
        EXPECT_TRUE(Shown(d, IdcStudies));
        EXPECT_FALSE(Shown(d, IdcHours));
        Key(Qt::Key_Return);
        EXPECT_EQ(Focused(d), IdcStudies);
        EXPECT_EQ(d.Item<QLineEdit>(IdcStudies)->selectedText(), QString("0")) << "the box's text is selected";
        Type("2");
        EXPECT_EQ(BoxText(d, IdcStudies), QString("2"));
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(Cell(1, layout::StudyWord), layout::ParticipatedBit | 2);
    EXPECT_EQ(MainText(IDC_LAST_REGISTERED), QString("Ana Ruiz"));
    EXPECT_NE(lastBefore, MainText(IDC_LAST_REGISTERED));
    EXPECT_EQ(MainText(IDC_NOT_REPORTED_LINE), QString("Sin Informar en Marzo = 2"));

    // A pioneer: the hours box comes first.
    Enter(1, [](CEntryDlg& d) {
        Key(Qt::Key_Space);
        Key(Qt::Key_Return);
        EXPECT_EQ(Focused(d), IdcHours);
        Type("12");
        Key(Qt::Key_Return);
        EXPECT_EQ(Focused(d), IdcStudies);
        Type("1");
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(Cell(2, layout::Hours), 12);
    EXPECT_EQ(Cell(2, layout::StudyWord), layout::ParticipatedBit | 1);

    // Not participating: Enter on the participation box goes to OK, the
    // next Enter stores.
    Enter(2, [](CEntryDlg& d) {
        Key(Qt::Key_Return);
        EXPECT_EQ(Focused(d), IdcOk);
        EXPECT_TRUE(d.isVisible());
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(MainText(IDC_LAST_REGISTERED), QString("Luis Abad")) << "an unchanged record is not registered";
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A figure that looks unlikely shows a quiet line as it is typed, read by
// a screen reader as its text; it asks nothing and Enter stores as ever.
TEST_F(EntryDlgTest, HintLineFollowsTheTypingAndEnterStillStores)
{
    GroupBuilder b = Mixed();
    b.publishers[2].SetCell(layout::Hours, 1, 0, 12); // Eva's usual: 12 hours
    b.publishers[2].SetCell(layout::Hours, 0, 0, 12);
    Open(b);
    const QString hint = QString::fromUtf8("Mucho más de lo habitual: 120 h (habitual 12 h)\n"
                                           "Muchas horas para un mes: 120 h (más de 100 h)");
    Enter(2, [&hint](CEntryDlg& d) {
        auto* line = d.Item<QLabel>(IdcHints);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QString());
        EXPECT_EQ(line->focusPolicy(), Qt::NoFocus);
        Key(Qt::Key_Space);
        EXPECT_EQ(line->text(), QString::fromUtf8("Precursor regular que participó con 0 h"));
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(d), IdcHours);
        Type("12");
        EXPECT_EQ(line->text(), QString());
        Type("0");
        EXPECT_EQ(line->text(), hint);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), hint);
        Key(Qt::Key_Backspace);
        EXPECT_EQ(line->text(), QString()) << "the line follows the typing";
        Type("0");
        EXPECT_EQ(line->text(), hint);
        Key(Qt::Key_Return);
        EXPECT_EQ(Focused(d), IdcStudies);
        EXPECT_EQ(line->text(), hint);
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(Cell(3, layout::Hours), 120);
    EXPECT_EQ(Cell(3, layout::StudyWord), layout::ParticipatedBit);
    EXPECT_EQ(MainText(IDC_LAST_REGISTERED), QString("Eva Soto"));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join('|').toStdString();
}

TEST_F(EntryDlgTest, NumberBoxesTakeDigitsOnly)
{
    Open(Mixed());
    Enter(1, [](CEntryDlg& d) {
        Key(Qt::Key_Space);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(d), IdcHours);
        struct Case {
            const char* keys;
            const char* result;
        };
        // Each starts from "0", all selected.
        for (const Case& c : {Case{"12", "12"}, Case{"a-,+", "0"}, Case{"1.5", "1.5"}, Case{"45 7", "7"}}) {
            d.Item<QLineEdit>(IdcHours)->selectAll();
            Key(Qt::Key_Space);
            EXPECT_EQ(d.Item<QLineEdit>(IdcHours)->selectedText(), QString("0")) << "Space leaves 0 selected";
            Type(c.keys);
            EXPECT_EQ(BoxText(d, IdcHours), QString(c.result)) << c.keys;
            EXPECT_EQ(d.Logic().Control(IdcHours).text, QString(c.result));
        }
        Key(Qt::Key_Backspace);
        EXPECT_EQ(BoxText(d, IdcHours), QString(""));
        Type("9");
        Key(Qt::Key_V, Qt::ControlModifier); // the clipboard keys do nothing
        EXPECT_EQ(BoxText(d, IdcHours), QString("9"));
        // Home and Delete are the box's own keys; the logic follows.
        Key(Qt::Key_Home);
        Key(Qt::Key_Delete);
        EXPECT_EQ(d.Logic().Control(IdcHours).text, QString(""));
        Type("30");
        EXPECT_EQ(d.Logic().Control(IdcHours).selectionStart, 2);
        Key(Qt::Key_Escape);
    });
    EXPECT_EQ(Cell(2, layout::Hours), 0) << "Escape stores nothing";
}

TEST_F(EntryDlgTest, ArrowKeysAndTabFollowTheEntryOrder)
{
    Open(Mixed());
    Enter(1, [](CEntryDlg& d) {
        Key(Qt::Key_Space);
        QList<int> met = {Focused(d)};
        for (int k = 0; k < 8; ++k) {
            Key(Qt::Key_Tab);
            met.append(Focused(d));
        }
        EXPECT_EQ(met, (QList<int>{1126, 141, 143, 1, 2, 129, 3, 1050, 1126}));
        Key(Qt::Key_Backtab);
        EXPECT_EQ(Focused(d), IdcAuxPioneer);
        Key(Qt::Key_Tab);

        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(d), IdcHours);
        Key(Qt::Key_Right);
        EXPECT_EQ(Focused(d), IdcParticipated) << "right arrow in the hours box";
        Key(Qt::Key_Return);
        Key(Qt::Key_Left);
        EXPECT_EQ(Focused(d), IdcParticipated) << "left arrow in the hours box";
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(d), IdcStudies);
        Key(Qt::Key_Left);
        EXPECT_EQ(Focused(d), IdcHours) << "left arrow in the studies box";
        Key(Qt::Key_Return);
        Key(Qt::Key_Right);
        EXPECT_EQ(Focused(d), IdcOk) << "right arrow in the studies box";
        EXPECT_EQ(BoxText(d, IdcStudies), QString("0")) << "the arrows never reach the box";
        Key(Qt::Key_Escape);
    });
    // Without the hours box, left in the studies box goes to participation.
    Enter(0, [](CEntryDlg& d) {
        Key(Qt::Key_Space);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(d), IdcStudies);
        Key(Qt::Key_Left);
        EXPECT_EQ(Focused(d), IdcParticipated);
        Key(Qt::Key_Escape);
    });
}

TEST_F(EntryDlgTest, EnterOnAPushButtonRunsItsOwnCommand)
{
    Open(Mixed());
    Enter(0, [](CEntryDlg& d) {
        d.GetDlgItem(IdcNotes)->setFocus();
        ASSERT_EQ(Focused(d), IdcNotes);
        Key(Qt::Key_Return);
        EXPECT_TRUE(Shown(d, IdcNoteEdit));
        EXPECT_EQ(Focused(d), IdcNoteEdit);
        Key(Qt::Key_Return);
        d.GetDlgItem(IdcMonthButton)->setFocus();
        Key(Qt::Key_Return);
        EXPECT_TRUE(Shown(d, IdcMonthList));
        d.GetDlgItem(IdcMonthListOk)->setFocus();
        EXPECT_FALSE(Shown(d, IdcMonthList)) << "the list closes when it loses the focus";
        EXPECT_EQ(Focused(d), IdcParticipated);
        d.GetDlgItem(IdcCancel)->setFocus();
        Key(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
}

TEST_F(EntryDlgTest, LateReportThroughTheMonthList)
{
    Open(Mixed());
    Enter(0, [](CEntryDlg& d) {
        Mnemonic(d, Qt::Key_M, IdcMonthList);
        EXPECT_EQ(Focused(d), IdcMonthList);
        for (int id : {IdcOk, IdcCancel, IdcNotes, IdcMonthButton, IdcGroup})
            EXPECT_FALSE(Shown(d, id)) << id;
        EXPECT_TRUE(Shown(d, IdcMonthListOk));
        Key(Qt::Key_Up);
        Key(Qt::Key_Up);
        EXPECT_EQ(d.GetDlgItemText(IdcMonthName), QString("Enero"));
        EXPECT_EQ(d.Logic().EntryMonth(), 0);
        Key(Qt::Key_Return); // Enter leaves the list
        EXPECT_FALSE(Shown(d, IdcMonthList));
        EXPECT_TRUE(Shown(d, IdcOk));
        EXPECT_EQ(Focused(d), IdcParticipated);
        EXPECT_TRUE(d.GetDlgItemText(IdcWarnings).contains("aparecerá en el informe de Marzo"))
            << d.GetDlgItemText(IdcWarnings).toStdString();
        Key(Qt::Key_Space);
        Key(Qt::Key_Return);
        Type("3");
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(Cell(1, layout::StudyWord, 0), layout::ParticipatedBit | 3);
    EXPECT_EQ(Cell(1, layout::StudyWord, kMarch), 0);
    EXPECT_TRUE(window->Group().IsLateFlagSet(1, 0));
    EXPECT_FALSE(window->Group().IsLateFlagSet(1, kMarch));
}

TEST_F(EntryDlgTest, NoteThroughAltNAndEnter)
{
    Open(Mixed());
    Enter(2, [this](CEntryDlg& d) {
        Mnemonic(d, Qt::Key_N, IdcNoteEdit);
        EXPECT_EQ(Focused(d), IdcNoteEdit);
        EXPECT_FALSE(Shown(d, IdcMonthButton));
        Type("20 en el hospital");
        Key(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Enter ends the note, not the entry";
        EXPECT_FALSE(Shown(d, IdcNoteEdit));
        EXPECT_TRUE(Shown(d, IdcMonthButton));
        EXPECT_EQ(Focused(d), IdcParticipated);
        QByteArray text;
        window->Group().FindNote(3, kMarch, 0, &text, true);
        EXPECT_EQ(text, QByteArray("20 en el hospital")) << "the note is in the table at once";
        EXPECT_EQ(d.GetDlgItemText(IdcCredit), QString("( + 20 Horas )"));
        // The next Enter moves on normally.
        Key(Qt::Key_Return);
        EXPECT_EQ(Focused(d), IdcOk);

        // Leaving the editor with Tab instead: the next Enter is swallowed.
        Mnemonic(d, Qt::Key_N, IdcNoteEdit);
        Key(Qt::Key_End);
        Type(".");
        Key(Qt::Key_Tab);
        EXPECT_FALSE(Shown(d, IdcNoteEdit));
        EXPECT_EQ(Focused(d), IdcParticipated);
        Key(Qt::Key_Return);
        EXPECT_EQ(Focused(d), IdcParticipated) << "swallowed";
        EXPECT_TRUE(d.isVisible());
        Key(Qt::Key_Return);
        EXPECT_EQ(Focused(d), IdcOk);
        Key(Qt::Key_Return);
    });
    QByteArray text;
    const int k = window->Group().FindNote(3, kMarch, 0, &text, true);
    EXPECT_EQ(text, QByteArray("20 en el hospital."));
    EXPECT_EQ(Cell(3, layout::NoteIndex), k);
    EXPECT_EQ(Cell(3, layout::CreditHours), 20);
}

TEST_F(EntryDlgTest, StudiesOutOfRangeKeepsTheDialogOpen)
{
    Open(Mixed());
    Enter(0, [this](CEntryDlg& d) {
        Key(Qt::Key_Space);
        Key(Qt::Key_Return);
        Type("64");
        Key(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0], QString("Escriba un número entero entre 0 y 63."));
        EXPECT_EQ(Focused(d), IdcStudies);
        EXPECT_EQ(d.Item<QLineEdit>(IdcStudies)->selectedText(), QString("64"));
        Type("6");
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(Cell(1, layout::StudyWord), layout::ParticipatedBit | 6);
}

// Hours the cell cannot hold, typed by an auxiliary pioneer who is then
// unticked: the hours box is hidden, and the refusal shows it again, with
// its label, before the focus goes there.
TEST_F(EntryDlgTest, RefusedHoursOfAHiddenBoxShowTheBox)
{
    Open(Mixed());
    Enter(1, [this](CEntryDlg& d) {
        Key(Qt::Key_Space);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(d), IdcHours);
        Type("70000");
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(Focused(d), IdcAuxPioneer);
        Key(Qt::Key_Space);
        ASSERT_FALSE(Shown(d, IdcHours));
        Key(Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(sink.messages, QStringList{"Escriba un número entero entre 0 y 65535."});
        EXPECT_TRUE(Shown(d, IdcHours));
        EXPECT_TRUE(Shown(d, IdcLabelHours));
        EXPECT_EQ(Focused(d), IdcHours);
        EXPECT_EQ(d.Item<QLineEdit>(IdcHours)->selectedText(), QString("70000"));
        Type("7");
        Key(Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_EQ(Cell(2, layout::Hours), 7);
    EXPECT_EQ(Record(2).StatusByte(kMarch, 0), StatusPublisher) << "stored unticked";
}

TEST_F(EntryDlgTest, CancelKeepsANoteAlreadyStored)
{
    Open(Mixed());
    Enter(0, [](CEntryDlg& d) {
        Mnemonic(d, Qt::Key_N, IdcNoteEdit);
        Type("Enfermo");
        Key(Qt::Key_Return);
        Key(Qt::Key_Space);
        Key(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    QByteArray text;
    window->Group().FindNote(1, kMarch, 0, &text, true);
    EXPECT_EQ(text, QByteArray("Enfermo"));
    EXPECT_FALSE(window->Group().IsNotReported(1, kMarch, 0)) << "a note counts as reported";
    EXPECT_EQ(Cell(1, layout::StudyWord), 0) << "the tick was not stored";
    EXPECT_EQ(MainText(IDC_NOT_REPORTED_LINE), QString("Sin Informar en Marzo = 2"))
        << "the note kept is saved and the lines refreshed, as after a stored report";

    // The Cancel button clicked while the editor is open: the editor loses
    // the focus first and stores its note.
    Enter(1, [](CEntryDlg& d) {
        Mnemonic(d, Qt::Key_N, IdcNoteEdit);
        Type("Viaje");
        QTest::mouseClick(d.GetDlgItem(IdcCancel), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    window->Group().FindNote(2, kMarch, 0, &text, true);
    EXPECT_EQ(text, QByteArray("Viaje"));
}

TEST_F(EntryDlgTest, EscapeInTheNoteBoxEndsTheNote)
{
    Open(Mixed());
    Enter(0, [](CEntryDlg& d) {
        Mnemonic(d, Qt::Key_N, IdcNoteEdit);
        Type("Viaje");
        Key(Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(Shown(d, IdcNoteEdit));
        EXPECT_EQ(Focused(d), IdcParticipated) << "where Enter puts it";
        Key(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    QByteArray text;
    window->Group().FindNote(1, kMarch, 0, &text, true);
    EXPECT_EQ(text, QByteArray("Viaje"));
}

// Digits typed go into the box that shows the selection or the caret, and
// when none shows one they change nothing: after each way of moving the
// focus from the hours box, typed through the window system as the user
// types. The focus the logic keeps is the widgets' focus (Focused).
TEST_F(EntryDlgTest, DigitsGoWhereTheDialogShowsTheyGo)
{
    GroupBuilder b(5, kMarch);
    b.AddPublisher("Eva", "Soto").StatusAll(StatusRegularPioneer).Report(kMarch, 0, true, 1, 55);
    b.AddPublisher("Ana", "Ruiz");
    Open(b);
    struct Case {
        const char* name;
        std::vector<Stroke> keys; // after Enter has focused the hours box
        int focus;
        int takesDigits; // 0: no box
    };
    const Stroke left = Press(Qt::Key_Left);
    const Stroke tab = Press(Qt::Key_Tab);
    const Stroke backtab = Press(Qt::Key_Backtab, Qt::ShiftModifier);
    const Case cases[] = {
        {"Left", {left}, IdcParticipated, 0},
        {"Left, Left", {left, left}, IdcNotes, 0},
        {"Left, Left, Tab", {left, left, tab}, IdcParticipated, 0},
        {"Right", {Press(Qt::Key_Right)}, IdcParticipated, 0},
        {"Tab", {tab}, IdcStudies, IdcStudies},
        {"Tab, Tab", {tab, tab}, IdcOk, 0},
        {"Shift+Tab", {backtab}, IdcParticipated, 0},
        {"Enter, Shift+Tab, Shift+Tab", {Press(Qt::Key_Return), backtab, backtab}, IdcParticipated, 0},
        {"Alt+N, Escape", {Press(Qt::Key_N, Qt::AltModifier), Press(Qt::Key_Escape)}, IdcParticipated, 0},
        {"Tab, Alt+M", {tab, Press(Qt::Key_M, Qt::AltModifier)}, IdcMonthList, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(0, [&c](CEntryDlg& d) {
            TypeInto(d, {Press(Qt::Key_Return)});
            ASSERT_EQ(Focused(d), IdcHours);
            ASSERT_TRUE(LooksSelected(*d.Item<QLineEdit>(IdcHours)));
            TypeInto(d, c.keys);
            ASSERT_TRUE(d.isVisible());
            EXPECT_EQ(Focused(d), c.focus);
            const QList<int> shown = BoxesThatLookFocused(d);
            EXPECT_EQ(shown, c.takesDigits ? QList<int>{c.takesDigits} : QList<int>{});
            const QString hours = BoxText(d, IdcHours);
            const QString studies = BoxText(d, IdcStudies);
            TypeInto(d, {Press(Qt::Key_4), Press(Qt::Key_5)});
            EXPECT_EQ(BoxText(d, IdcHours), shown == QList<int>{IdcHours} ? QString("45") : hours);
            EXPECT_EQ(BoxText(d, IdcStudies), shown == QList<int>{IdcStudies} ? QString("45") : studies);
            TypeInto(d, {Press(Qt::Key_Escape)});
            if (d.isVisible())
                TypeInto(d, {Press(Qt::Key_Escape)});
        });
    }
    EXPECT_EQ(Cell(1, layout::Hours), 55) << "nothing stored";
}

// The control that has the focus is marked so, check boxes too, whichever
// style draws the window and whatever language its texts are in: each
// check box looks different with the focus and without.
TEST_F(EntryDlgTest, AFocusedCheckBoxShowsItsMark)
{
    const QString style = QApplication::style()->name();
    for (const char* name : {"Fusion", "Windows"}) {
        QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(name)));
        for (const QString& language : test::ProgramLanguages()) {
            SCOPED_TRACE(std::string(name) + " " + language.toStdString());
            ASSERT_TRUE(test::UseLanguage(language));
            Open(Mixed());
            // A publisher: participation and "Precursor Auxiliar" shown.
            Enter(0, [](CEntryDlg& d) {
                QWidget* participated = d.GetDlgItem(IdcParticipated);
                QWidget* aux = d.GetDlgItem(IdcAuxPioneer);
                ASSERT_EQ(Focused(d), IdcParticipated);
                const QImage participatedFocused = Picture(participated);
                TypeInto(d, {Press(Qt::Key_Backtab, Qt::ShiftModifier)});
                ASSERT_EQ(Focused(d), IdcAuxPioneer);
                EXPECT_NE(Picture(participated), participatedFocused);
                const QImage auxFocused = Picture(aux);
                TypeInto(d, {Press(Qt::Key_Tab)});
                ASSERT_EQ(Focused(d), IdcParticipated);
                EXPECT_EQ(Picture(participated), participatedFocused);
                EXPECT_NE(Picture(aux), auxFocused);
                Key(Qt::Key_Escape);
            });
            window.reset();
        }
    }
    ASSERT_TRUE(test::UseLanguage(test::ProgramLanguages().constFirst()));
    QApplication::setStyle(QStyleFactory::create(style));
}

// Where the credit hours go, in each language: a line under a regular
// pioneer's report, on one line, and the description a screen reader gives
// of the note box and its button for everybody.
TEST_F(EntryDlgTest, TheCreditHintIsShownAndDescribedInEachLanguage)
{
    const QMap<QString, QString> expected = {
        {"es", QString::fromUtf8("Las horas de crédito van al principio de la nota, p. ej. «10 LDC»")},
        {"en", QString::fromUtf8("Credit hours go at the start of the note, e.g. “10 LDC”")},
    };
    for (const QString& language : test::ProgramLanguages()) {
        SCOPED_TRACE(language.toStdString());
        ASSERT_TRUE(expected.contains(language)) << "a language without its expected hint";
        ASSERT_TRUE(test::UseLanguage(language));
        const QString hint = expected[language];
        Open(Mixed());
        // Record 3 a regular pioneer, record 1 a publisher.
        for (int record : {3, 1}) {
            const bool pioneer = record == 3;
            int row = 0;
            while (row < List().count() && window->Model().RecordAt(row) != record)
                ++row;
            ASSERT_LT(row, List().count()) << record;
            Enter(row, [&](CEntryDlg& d) {
                auto* line = d.Item<QLabel>(IdcCreditHint);
                EXPECT_EQ(line->isVisible(), pioneer) << record;
                EXPECT_EQ(line->text(), hint);
                EXPECT_LE(line->fontMetrics().horizontalAdvance(hint), line->contentsRect().width()) << "one line";
                EXPECT_LE(line->geometry().bottom(), d.height());
                EXPECT_GE(line->geometry().top(), d.GetDlgItem(IdcHints)->geometry().bottom());
                for (int id : {IdcNoteEdit, IdcNotes})
                    EXPECT_EQ(d.GetDlgItem(id)->accessibleDescription(), hint) << id;
                EXPECT_TRUE(d.GetDlgItem(IdcHours)->accessibleDescription().isEmpty());
                Key(Qt::Key_Escape);
            });
        }
        window.reset();
    }
    ASSERT_TRUE(test::UseLanguage(test::ProgramLanguages().constFirst()));
}

// Alt+O is the OK button's click: from a box, from the participation box,
// with the note box open, it does what a click on OK does.
TEST_F(EntryDlgTest, AltOIsAClickOnOk)
{
    struct Case {
        const char* name;
        std::vector<Stroke> keys; // before OK
        bool stores;
    };
    const Case cases[] = {
        {"in the hours box", {Press(Qt::Key_Space), Press(Qt::Key_Return), Press(Qt::Key_1), Press(Qt::Key_2)}, true},
        {"in the studies box",
         {Press(Qt::Key_Space), Press(Qt::Key_Return), Press(Qt::Key_Return), Press(Qt::Key_3)},
         true},
        {"on the participation box", {Press(Qt::Key_Space)}, true},
        {"in the note box", {Press(Qt::Key_N, Qt::AltModifier), Press(Qt::Key_V)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PublisherRecord clicked;
        for (bool mnemonic : {false, true}) {
            Open(Mixed());
            bool closed = false;
            Enter(1, [&](CEntryDlg& d) {
                TypeInto(d, c.keys);
                if (mnemonic)
                    TypeInto(d, {Press(Qt::Key_O, Qt::AltModifier)});
                else
                    QTest::mouseClick(d.GetDlgItem(IdcOk), Qt::LeftButton);
                closed = d.isHidden();
                if (!closed)
                    Key(Qt::Key_Escape);
            });
            EXPECT_EQ(closed, c.stores) << (mnemonic ? "Alt+O" : "click");
            if (!mnemonic) {
                clicked = Record(2);
            } else {
                EXPECT_TRUE(Record(2).bytes == clicked.bytes) << "Alt+O stores what a click stores";
            }
            window.reset();
        }
    }
}

// An evening's keys typed without a pause land where they land typed one at
// a time: in each dialog as it opens, in the note box straight after Alt+N
// (and the Enter after the note ends the note), in the month list straight
// after Alt+M.
TEST_F(EntryDlgTest, KeysTypedAheadLandAsTypedOneAtATime)
{
    std::vector<Stroke> keys;
    auto press = [&keys](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        keys.push_back(Press(key, modifiers));
    };
    auto type = [&keys](const char* text) {
        for (const char* c = text; *c != 0; ++c)
            keys.push_back({QTest::asciiToKey(*c), Qt::NoModifier, QString(QChar::fromLatin1(*c))});
    };
    auto openEntry = [&keys] {
        keys.push_back(Press(Qt::Key_Return));
        keys.back().opensEntry = true;
    };
    // Ana, a publisher: studies.
    openEntry();
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    type("2");
    press(Qt::Key_Return);
    // Luis, an auxiliary pioneer: a note, hours and studies.
    press(Qt::Key_Down);
    openEntry();
    press(Qt::Key_N, Qt::AltModifier);
    type("de viaje");
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    type("12");
    press(Qt::Key_Return);
    type("1");
    press(Qt::Key_Return);
    // Eva, a regular pioneer: a late report for January.
    press(Qt::Key_Down);
    openEntry();
    press(Qt::Key_M, Qt::AltModifier);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    type("30");
    press(Qt::Key_Return);
    type("2");
    press(Qt::Key_Return);
    // Leaving the program saves the group.
    press(Qt::Key_Escape);

    GroupBuilder expected(5, kMarch);
    expected.AddPublisher("Ana", "Ruiz").Report(kMarch, 0, true, 2);
    expected.AddPublisher("Luis", "Abad").StatusAll(StatusAuxPioneer).Report(kMarch, 0, true, 1, 12).NoteLink(
        kMarch, 0, expected.AddNote("de viaje"));
    expected.AddPublisher("Eva", "Soto").StatusAll(StatusRegularPioneer).Report(0, 0, true, 2, 30).Late(0);

    // Slower than a button's click animation (100 ms).
    const QByteArray oneAtATime = TypeSession(Mixed(), keys, 150);
    EXPECT_EQ(oneAtATime, expected.Build());
    EXPECT_EQ(TypeSession(Mixed(), keys, 0), oneAtATime);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join('|').toStdString();
}

// As the help text tells the user: with the filter on, Enter opens the
// publisher on the selected line, Enter after Enter enters the report, and
// the same line then holds the next publisher who has not reported.
TEST_F(EntryDlgTest, WalkThroughTheGroupWithTheFilterOn)
{
    GroupBuilder b(5, kMarch);
    b.AddPublisher("Zoe", "Zamora");
    b.AddPublisher("Ana", "Ruiz").StatusAll(StatusAuxPioneer);
    b.AddPublisher("Luis", "Abad").Report(kMarch, 0, true, 1);
    b.AddPublisher("Eva", "Soto");
    b.AddPublisher("Pablo", "Mora").StatusAll(StatusRegularPioneer);
    Open(b);
    QTest::mouseClick(window->GetDlgItem(IDC_FILTER_NOT_REPORTED), Qt::LeftButton);
    ASSERT_EQ(List().count(), 4);
    List().setCurrentRow(0);
    QStringList entered;
    while (List().count() > 0) {
        const int before = List().count();
        Enter(-1, [&](CEntryDlg& d) {
            entered << d.windowTitle();
            Key(Qt::Key_Space);
            Key(Qt::Key_Return);
            if (Focused(d) == IdcHours) {
                Type("10");
                Key(Qt::Key_Return);
            }
            Type("1");
            Key(Qt::Key_Return);
        });
        ASSERT_EQ(List().count(), before - 1);
        // Back in the main window the keyboard is on the list (offscreen no
        // window is reactivated, so the window's focus widget is checked).
        EXPECT_EQ(window->focusWidget(), &List());
    }
    EXPECT_EQ(entered, QStringList({"Zoe Zamora", "Ana Ruiz", "Eva Soto", "Pablo Mora"}));
    EXPECT_EQ(MainText(IDC_NOT_REPORTED_LINE), QString("Sin Informar en Marzo = 0"));
    for (int i : {1, 2, 4, 5})
        EXPECT_EQ(Cell(i, layout::StudyWord), layout::ParticipatedBit | 1) << i;
    EXPECT_EQ(Cell(2, layout::Hours), 10);
    EXPECT_EQ(Cell(5, layout::Hours), 10);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Every visible text fits its control; the picture is left in the build
// folder (entry-dialog.png) for the documentation.
TEST_F(EntryDlgTest, TextsFitTheirControls)
{
    GroupBuilder b(5, kMarch);
    b.AddPublisher("Luis", "Abad").StatusAll(StatusAuxPioneer).Appointment(1).Report(kMarch, 0, true, 2, 12);
    b.AddPublisher("Ana", "Ruiz");
    Open(b);
    Enter(0, [](CEntryDlg& d) {
        Key(Qt::Key_Return);
        for (const ControlTemplate& c : d.Template().controls) {
            QWidget* w = d.GetDlgItem(c.id);
            if (c.id == IDC_STATIC || !w->isVisible())
                continue;
            const QFontMetrics metrics(w->font());
            if (auto* button = qobject_cast<QPushButton*>(w)) {
                const QString text = QString(button->text()).remove(QLatin1Char('&'));
                EXPECT_LE(metrics.horizontalAdvance(text) + 8, w->width()) << c.id;
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                const QRect needed = metrics.boundingRect(QRect(0, 0, w->width(), 1000),
                                                          Qt::TextWordWrap | label->alignment(), label->text());
                EXPECT_LE(needed.height(), w->height()) << c.id << " " << label->text().toStdString();
            }
        }
        EXPECT_TRUE(d.grab().save(QDir(QStringLiteral(REKOL_BINARY_DIR)).filePath("entry-dialog.png")));
        Key(Qt::Key_Escape);
    });
}
