// The main window's menu bar, its buttons' keys, tooltips and tab order, and
// its size: found, typed and resized as the overseer does.
#include "data/builder/group_builder.h"
#include "main/reports_ids.h"
#include "main/widgets/reports_dlg.h"
#include "settings/profile_file.h"
#include "testing/languages.h"
#include "testing/modal_watcher.h"
#include "testing/recording_sink.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace rekol;
using rekol::test::RunModal;

namespace {

const QDate kToday(2024, 4, 10); // report month March

// The order of the publishers is relied on below: the list keeps record order, row 1 is Ana with a
// phone and no address, typing "so" reaches Soto, and Up from there reaches Abad. Only Eva is
// given a report.
GroupBuilder FourOfGroupFive()
{
    GroupBuilder b(5, 2);
    b.AddPublisher("Zoe", "Zamora").Email("zoe@ejemplo.org");
    b.AddPublisher("Ana", "Ruiz").Phones("555 1234");
    b.AddPublisher("Luis", "Abad");
    b.AddPublisher("Eva", "Soto").Report(2, 0, true, 1);
    return b;
}

// The buttons and check boxes of the main window that could claim an Alt key.
constexpr int kKeyedControls[] = {IDOK, IDCANCEL, IDC_OPEN_GROUP, IDC_SEND_RESULTS, IDC_VIEW_FORM,
                                  IDC_FILTER_NOT_REPORTED, IDC_FILTER_IRREGULAR, IDC_DIAL, IDC_NEXT_PHONE,
                                  IDC_HELP, IDC_SEND_REMINDER, IDC_PREVIEW_REMINDER};
// Those that have one: the words of the others leave no letter free
// ("Ayuda" has F1), or change with the publisher.
constexpr int kLettered[] = {IDCANCEL, IDC_OPEN_GROUP, IDC_SEND_RESULTS, IDC_VIEW_FORM, IDC_FILTER_NOT_REPORTED,
                             IDC_FILTER_IRREGULAR, IDC_DIAL, IDC_PREVIEW_REMINDER};
// The main buttons.
constexpr int kButtons[] = {IDOK, IDCANCEL, IDC_OPEN_GROUP, IDC_SEND_RESULTS, IDC_VIEW_FORM,
                            IDC_DIAL, IDC_NEXT_PHONE, IDC_HELP, IDC_SEND_REMINDER, IDC_PREVIEW_REMINDER};

// Each Open replaces `window` with a new CReportsDlg. Every window shares the sink and the
// settings file, so what one window writes at exit is read by the next one. TearDown puts the
// first language back.
class MenuBarTest : public ::testing::Test {
protected:
    void TearDown() override { ASSERT_TRUE(test::UseLanguage(test::ProgramLanguages().constFirst())); }
    CReportsDlg& Open(bool withGroup = true)
    {
        QString path;
        if (withGroup) {
            path = dir.filePath("Grupo5.k09");
            EXPECT_TRUE(FourOfGroupFive().WriteTo(path));
        }
        window = std::make_unique<CReportsDlg>(sink, settingsPath);
        window->Model().SetClock([] { return kToday; });
        window->OnInitDialog(path);
        // Waits up to 30 seconds for the window to be exposed, then lets the pending events run
        // before the test types anything.
        const auto show = [this] {
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), 30000));
            QTest::qWait(0);
        };
        if (withGroup) {
            show();
            return *window;
        }
        // No file: the first start's offer, left with Escape.
        test::RunModal<QMessageBox>(show, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        // The modal box took the activation, so it is given back before the keys are sent to the
        // list.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    QListWidget& List() const { return *window->PublisherList(); }
    // The largest group a file holds, at its first start.
    void OpenLargest()
    {
        GroupBuilder large(5, 2);
        // The names run from Nombre1 to Nombre127, all with the same surname.
        for (int i = 1; i <= 127; ++i)
            large.AddPublisher(QString("Nombre%1").arg(i), QString::fromUtf8("Muñoz"));
        const QString path = dir.filePath("Grande.k09");
        ASSERT_TRUE(large.WriteTo(path));
        window = std::make_unique<CReportsDlg>(sink, settingsPath);
        window->Model().SetClock([] { return kToday; });
        window->OnInitDialog(path);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 30000));
        ASSERT_EQ(List().count(), 127);
    }
    // A row that is clipped even partly by the viewport counts as out of view.
    bool AllInView() const
    {
        for (int row = 0; row < List().count(); ++row) {
            if (!List().viewport()->rect().contains(List().visualItemRect(List().item(row))))
                return false;
        }
        return true;
    }
    // One menu for each title of the bar, in bar order, so indices 0 to 3 are Archivo, Informes,
    // Correo and Ayuda.
    QList<QMenu*> Menus() const
    {
        QList<QMenu*> menus;
        for (QAction* title : window->MenuBar()->actions())
            menus << title->menu();
        return menus;
    }
    // The item of the menu bar with `text`, '&' ignored.
    QAction* Item(const QString& text) const
    {
        for (QMenu* menu : Menus()) {
            for (QAction* item : menu->actions()) {
                if (QString(item->text()).remove('&') == text)
                    return item;
            }
        }
        return nullptr;
    }

    QTemporaryDir dir;
    // Initialised from `dir`, which is declared and constructed first.
    QString settingsPath = dir.filePath("rekol.ini");
    test::RecordingSink sink;
    // Declared last, so the window is destroyed before the sink it reports to and before the
    // directory is removed.
    std::unique_ptr<CReportsDlg> window;
};

} // namespace

TEST_F(MenuBarTest, EveryFunctionIsInTheMenuBarWithItsKeys)
{
    Open();
    QStringList titles;
    for (QAction* title : window->MenuBar()->actions())
        titles << title->text();
    EXPECT_EQ(titles, (QStringList{"&Archivo", "I&nformes", "&Correo", "Ay&uda"}));
    const struct {
        int menu;
        QString text;
        // An empty QKeySequence means the item must have no shortcut.
        QKeySequence keys;
    } items[] = {
        {0, "Descargar Listado del Secretario", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {0, "Ver o Imprimir Lista para Recoger", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {0, "Enviar informes al Secretario", QKeySequence()},
        {0, QString::fromUtf8("Exportar a hoja de cálculo…"), QKeySequence(Qt::CTRL | Qt::Key_E)},
        {0, QString::fromUtf8("Restaurar una copia anterior…"), QKeySequence()},
        {0, QString::fromUtf8("Salirse de la aplicación"), QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {1, QString::fromUtf8("Historial del publicador…"), QKeySequence(Qt::CTRL | Qt::Key_H)},
        {1, "Resumen del mes", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {1, "Deshacer", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {1, "Rehacer", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {1, QString::fromUtf8("Cambios…"), QKeySequence(Qt::CTRL | Qt::Key_J)},
        {2, "Recordar a todos los que faltan", QKeySequence()},
        {2, "Leer respuestas", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {2, QString::fromUtf8("Configurar correo electrónico..."), QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {3, "Ayuda", QKeySequence(Qt::Key_F1)},
        {3, "Acerca de Rekol...", QKeySequence()},
    };
    for (const auto& expected : items) {
        QAction* item = Item(expected.text);
        ASSERT_NE(item, nullptr) << expected.text.toStdString();
        EXPECT_TRUE(Menus().at(expected.menu)->actions().contains(item)) << expected.text.toStdString();
        EXPECT_EQ(item->shortcut(), expected.keys) << expected.text.toStdString();
        EXPECT_TRUE(item->isEnabled()) << expected.text.toStdString();
    }
    // The context menu's items are the same items, not copies.
    for (QAction* action : window->actions()) {
        if (!action->isSeparator()) {
            EXPECT_EQ(Item(QString(action->text()).remove('&')), action) << action->text().toStdString();
        }
    }
}

TEST_F(MenuBarTest, AButtonsItemClicksTheButtonAndOnlyWhileItIsShown)
{
    Open(false);
    // No group: nothing to print or send.
    ASSERT_TRUE(window->Button(IDC_SEND_RESULTS)->isHidden());
    EXPECT_FALSE(Item("Enviar informes al Secretario")->isEnabled());
    EXPECT_FALSE(Item("Ver o Imprimir Lista para Recoger")->isEnabled());
    // Ctrl+P is the form item's shortcut, so while the item is disabled it must open no dialog.
    EXPECT_TRUE(test::OpensNoModal([&] { QTest::keyClick(&List(), Qt::Key_P, Qt::ControlModifier); }));

    // F1 and the item do what the button does.
    QTest::keyClick(&List(), Qt::Key_F1);
    ASSERT_EQ(sink.messages.size(), 1);
    Item("Ayuda")->trigger();
    ASSERT_EQ(sink.messages.size(), 2);
    // The F1 key and the menu item each add one message, and the two are equal.
    EXPECT_EQ(sink.messages.at(1), sink.messages.at(0));
    EXPECT_TRUE(List().hasFocus());

    // Ctrl+O stays active with no group open: the file dialog opens and is rejected.
    RunModal<QFileDialog>([&] { QTest::keyClick(&List(), Qt::Key_O, Qt::ControlModifier); },
                          [](QFileDialog& files) { files.reject(); });
}

TEST_F(MenuBarTest, TheItemsOfTheButtonsFollowThemOnceAGroupIsOpen)
{
    Open();
    EXPECT_TRUE(Item("Enviar informes al Secretario")->isEnabled());
    EXPECT_TRUE(Item("Ver o Imprimir Lista para Recoger")->isEnabled());
    // The item's enabled state follows the button's, so disabling the button disables the item.
    window->Button(IDC_VIEW_FORM)->setEnabled(false);
    EXPECT_FALSE(Item("Ver o Imprimir Lista para Recoger")->isEnabled());
}

// In each language: no two buttons, check boxes or menus share an Alt key,
// and each main button has one where its words leave a letter free.
TEST_F(MenuBarTest, AltKeysAreUniqueInEachLanguage)
{
    for (const QString& language : test::ProgramLanguages()) {
        // A new window is built after each language switch and reset at the end of the pass, so
        // each pass reads texts set in that language.
        ASSERT_TRUE(test::UseLanguage(language)) << language.toStdString();
        Open();
        std::map<QKeySequence, QString> claimed;
        // The first text to use a key keeps it, and a later text with the same key fails with both
        // texts named. A text with no '&' claims nothing.
        auto claim = [&](const QString& text) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (key.isEmpty())
                return;
            const auto [it, added] = claimed.emplace(key, text);
            EXPECT_TRUE(added) << language.toStdString() << ": " << text.toStdString() << " and "
                               << it->second.toStdString();
        };
        for (int id : kKeyedControls)
            claim(window->GetDlgItemText(id));
        for (QAction* title : window->MenuBar()->actions()) {
            // Every menu title must have its own key.
            EXPECT_FALSE(QKeySequence::mnemonic(title->text()).isEmpty()) << title->text().toStdString();
            claim(title->text());
        }
        for (int id : kLettered)
            EXPECT_FALSE(QKeySequence::mnemonic(window->GetDlgItemText(id)).isEmpty())
                << language.toStdString() << ": " << window->GetDlgItemText(id).toStdString();
        window.reset();
    }
}

TEST_F(MenuBarTest, AltKeysReachTheButtonsAndTheMenus)
{
    Open();
    auto* notReported = window->Item<QCheckBox>(IDC_FILTER_NOT_REPORTED);
    // A mnemonic clicks after the button has been seen pressed.
    QTest::keyClick(&List(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return notReported->isChecked(); }));
    // The second Alt+L is sent to the focus widget because the first click may have moved the
    // focus away from the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notReported->isChecked(); }));
    List().setFocus();

    // These are the keys of the four menu titles, "&Archivo", "I&nformes", "&Correo" and "Ay&uda",
    // in bar order.
    for (const int key : {Qt::Key_A, Qt::Key_N, Qt::Key_C, Qt::Key_U}) {
        QTest::keyClick(&List(), Qt::Key(key), Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << key;
        EXPECT_TRUE(Menus().contains(qobject_cast<QMenu*>(popup))) << key;
        QTest::keyClick(popup, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // One Escape, and the next keys are the list's again: a name typed,
        // an arrow.
        QTest::qWait(0);
        // Offscreen, no window manager hands the window back its activation.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return List().hasFocus(); })) << key;
        EXPECT_TRUE(window->isVisible()) << "Escape closed the window";
        // Typing "so" jumps to the first name starting with it, "Soto, Eva". Up then reaches
        // "Abad, Luis", the record just above her.
        QTest::keyClicks(QApplication::focusWidget(), "so");
        EXPECT_EQ(List().currentItem()->text(), QString("Soto, Eva"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(List().currentItem()->text(), QString("Abad, Luis")); // the list is in record order
        // Waiting longer than the keyboard search interval makes the next round's "so" start a new
        // search instead of extending this one to "soso".
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
    }
}

TEST_F(MenuBarTest, TabGoesThroughTheControlsAsTheyArePlaced)
{
    Open();
    const std::vector<int> expected = {IDC_PUBLISHER_LIST, IDC_OPEN_GROUP, IDC_VIEW_FORM, IDC_SEND_RESULTS,
                                       IDC_FILTER_NOT_REPORTED, IDC_FILTER_IRREGULAR, IDOK, IDC_DIAL,
                                       IDC_NEXT_PHONE, IDC_HELP, IDCANCEL, IDC_PREVIEW_REMINDER,
                                       IDC_SEND_REMINDER};
    // Maps each control to its id, so the focus chain can be read as ids.
    std::map<QWidget*, int> ids;
    for (int id : expected)
        ids[window->GetDlgItem(id)] = id;
    std::vector<int> chain;
    QWidget* widget = window->GetDlgItem(IDC_PUBLISHER_LIST);
    // The walk follows the whole focus chain from the list back round to it, recording only the
    // listed controls; any other widget in the chain is passed over.
    do {
        if (ids.count(widget))
            chain.push_back(ids[widget]);
        widget = widget->nextInFocusChain();
    } while (widget != window->GetDlgItem(IDC_PUBLISHER_LIST));
    EXPECT_EQ(chain, expected);
    // What Tab does from the list, with every control shown.
    List().setCurrentRow(1); // Ana: a phone, no address
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->GetDlgItem(IDC_OPEN_GROUP));
}

TEST_F(MenuBarTest, EachMainButtonSaysWhatItDoes)
{
    Open();
    QStringList tips;
    for (int id : kButtons) {
        const QString tip = window->Button(id)->toolTip();
        EXPECT_FALSE(tip.isEmpty()) << id;
        EXPECT_FALSE(tips.contains(tip)) << tip.toStdString();
        tips << tip;
    }
    // The keys as the menu shows them.
    const QString keys = QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText);
    EXPECT_TRUE(window->Button(IDC_OPEN_GROUP)->toolTip().endsWith(QString("(%1)").arg(keys)))
        << window->Button(IDC_OPEN_GROUP)->toolTip().toStdString();
    EXPECT_TRUE(window->Button(IDC_HELP)->toolTip().endsWith("(F1)"));
}

TEST_F(MenuBarTest, TheControlsStayBelowTheMenuBar)
{
    Open();
    // The menu bar's bottom edge. Every control must start strictly below it.
    const int bar = window->MenuBar()->geometry().bottom();
    EXPECT_GT(bar, 0);
    for (QWidget* control : window->Controls())
        EXPECT_GT(control->geometry().top(), bar) << control->metaObject()->className();
}

TEST_F(MenuBarTest, TheListGrowsWithTheWindowAndTheOthersKeepTheirEdges)
{
    Open();
    window->resize(window->minimumSize());
    const QSize smallest = window->size();
    const QRect list = List().geometry();
    // The distance from a control's top-left corner to the window's right and bottom edges. A
    // control anchored to those edges keeps this distance when the window grows.
    auto distance = [&](int id) {
        const QRect r = window->GetDlgItem(id)->geometry();
        return QPoint(window->width() - r.left(), window->height() - r.top());
    };
    const QPoint open = distance(IDC_OPEN_GROUP);
    const QPoint help = distance(IDC_HELP);
    const QRect last = window->GetDlgItem(IDC_LAST_REGISTERED)->geometry();
    // Growing by 300×400: the list grows by exactly that much, the open button keeps its distance
    // from the right edge and stays level with the list's top, help keeps both distances, and the
    // last-registered control moves down by 400 only.
    window->resize(smallest + QSize(300, 400));
    EXPECT_EQ(List().geometry(), list.adjusted(0, 0, 300, 400));
    EXPECT_EQ(distance(IDC_OPEN_GROUP).x(), open.x());
    EXPECT_EQ(window->GetDlgItem(IDC_OPEN_GROUP)->y(), list.top());
    EXPECT_EQ(distance(IDC_HELP), help);
    EXPECT_EQ(window->GetDlgItem(IDC_LAST_REGISTERED)->geometry(), last.translated(0, 400));
    EXPECT_EQ(window->MenuBar()->width(), window->width());
    // Never smaller than the template's size.
    window->resize(100, 100);
    EXPECT_EQ(window->size(), smallest);
    EXPECT_EQ(List().geometry(), list);
}

TEST_F(MenuBarTest, TheSizeIsRememberedForTheNextStart)
{
    Open();
    // For example, a minimum of 400×300 gives 520×380, which is written at exit as "520x380" and
    // restored by the next Open.
    const QSize size = window->minimumSize() + QSize(120, 80);
    window->resize(size);
    window->ExitApplication();
    EXPECT_EQ(ProfileFile(settingsPath).ReadString("Window", "Size"),
              QString("%1x%2").arg(size.width()).arg(size.height()));
    Open();
    EXPECT_EQ(window->size(), size);
}

TEST_F(MenuBarTest, ADamagedSizeIsIgnored)
{
    Open();
    const QSize firstStart = window->size();
    window->ExitApplication();
    // Text, a negative width, a zero size and a width with no height. Each one is saved before the
    // next Open, and each must leave the window at the first start's size.
    for (const char* damaged : {"abc", "-5x300", "0x0", "640"}) {
        ProfileFile settings(settingsPath);
        settings.WriteString("Window", "Size", damaged);
        ASSERT_TRUE(settings.Save());
        Open();
        EXPECT_EQ(window->size(), firstStart) << damaged;
        window->ExitApplication();
    }
}

// The largest group: in columns once the window is large enough for them to
// stand side by side, every line then in view; one column that scrolls at
// the smallest size, with the arrows as before.
TEST_F(MenuBarTest, ALargeGroupIsReadWholeInALargeWindow)
{
    OpenLargest();
    window->resize(window->minimumSize());
    QApplication::processEvents();
    EXPECT_FALSE(List().isWrapping());
    EXPECT_FALSE(AllInView());

    const int row = List().sizeHintForRow(0);
    // The width grows by 700 and the height by enough to make the list 60 rows tall. For example,
    // with 20-pixel rows and a 300-pixel list, the height grows by 900.
    window->resize(window->minimumSize() + QSize(700, 60 * row - List().height()));
    QApplication::processEvents();
    EXPECT_TRUE(List().isWrapping());
    EXPECT_TRUE(AllInView());
    // Down at the foot of a column goes on to the next line, at the head of
    // the next column, and Up back.
    int foot = 0;
    // `foot` is the last row that shares the first row's left edge, which is the bottom of the
    // first column.
    while (foot + 1 < List().count() &&
           List().visualItemRect(List().item(foot + 1)).left() == List().visualItemRect(List().item(0)).left())
        ++foot;
    // There must be a second column, or the Down check below would test nothing.
    ASSERT_LT(foot + 1, List().count());
    List().setCurrentRow(foot);
    QTest::keyClick(&List(), Qt::Key_Down);
    EXPECT_EQ(List().currentRow(), foot + 1);
    QTest::keyClick(&List(), Qt::Key_Up);
    EXPECT_EQ(List().currentRow(), foot);

    window->resize(window->minimumSize());
    QApplication::processEvents();
    EXPECT_FALSE(List().isWrapping());
    // Back in one column, Down from the same row still goes to the next row.
    List().setCurrentRow(foot);
    QTest::keyClick(&List(), Qt::Key_Down);
    EXPECT_EQ(List().currentRow(), foot + 1);
}

// Run by the test main_window_1080 on a screen of 1920x1080.
TEST_F(MenuBarTest, TheLargestGroupIsReadWholeAtItsFirstStartOnA1080LineScreen)
{
    // Skipped unless the environment variable is set, so this runs only where a 1920×1080 screen
    // is provided.
    if (qEnvironmentVariableIsEmpty("REKOL_SCREEN_1080"))
        GTEST_SKIP() << "needs the screen of main_window_1080";
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1920, 1080));
    OpenLargest();
    QApplication::processEvents();
    EXPECT_TRUE(List().isWrapping());
    EXPECT_TRUE(AllInView());
    // The whole frame, title bar included, must fit inside the screen area left free for windows.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(window->frameGeometry()))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
}
