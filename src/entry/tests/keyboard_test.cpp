// Working the entry from the keyboard: the number boxes' filter, arrow keys,
// the Enter key and the month list.
#include "entry/num_edit.h"
#include "entry/tests/entry_fixture.h"

#include <functional>

using namespace rekol;
using namespace rekol::test;

namespace {

class KeyboardTest : public EntryTest {
protected:
    // A participating auxiliary pioneer: hours and studies boxes shown.
    EntryLogic& OpenPioneer(bool participated = true)
    {
        GroupBuilder b;
        // Status is auxiliary pioneer in every month, with 0 hours. Luis is a second publisher in
        // the group.
        b.AddPublisher("Ana", "Ruiz").StatusAll(StatusAuxPioneer).Report(2, 0, participated, 0, 0);
        b.AddPublisher("Luis", "Vega");
        Load(b);
        return Open(1);
    }
};

} // namespace

TEST(NumEditFilter, Characters)
{
    // Only ASCII digits, the dot and backspace (8) pass. A space becomes Zero. Letters, signs,
    // tab, other control characters and a non-ASCII character are dropped.
    for (char c : QByteArray("0123456789."))
        EXPECT_EQ(NumEditFilter(QChar(c)), NumEditAction::Pass) << c;
    EXPECT_EQ(NumEditFilter(QChar(8)), NumEditAction::Pass);
    EXPECT_EQ(NumEditFilter(u' '), NumEditAction::Zero);
    for (QChar c : {QChar(u'a'), QChar(u'-'), QChar(u','), QChar(u'+'), QChar(22), QChar(3), QChar(u'\t'), QChar(0x0663)})
        EXPECT_EQ(NumEditFilter(c), NumEditAction::Drop) << int(c.unicode());
}

TEST_F(KeyboardTest, TypingThroughTheFilter)
{
    struct Case {
        const char* start;     // box text, all selected as Tab leaves it
        const char* keys;      // '\b' for backspace
        const char* result;
    };
    // Each start text is fully selected, so the first key that passes replaces it. A space turns
    // the box into a selected "0", so " 7" ends as "7". "\b\b3" first deletes the selected 0, then
    // has nothing to delete. The "\x16" and "9" literals are split so the hex escape cannot
    // swallow the 9.
    const Case cases[] = {
        {"0", "12", "12"},
        {"0", "a-,", "0"},
        {"0", "1.5", "1.5"},
        {"12", " ", "0"},
        {"12", " 7", "7"},
        {"0", "45\b", "4"},
        {"0", "\b\b3", "3"},
        {"8", "\x16" "9", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EntryLogic& e = OpenPioneer();
        e.SetEditText(IdcHours, QString::fromUtf8(c.start));
        Type(IdcHours, QString::fromUtf8(c.keys));
        EXPECT_EQ(Text(IdcHours), QString::fromUtf8(c.result));
    }

    EntryLogic& e = OpenPioneer();
    Type(IdcHours, "12 ");
    // After "12 ", the space leaves "0" with the whole zero selected, so the next digit replaces
    // it.
    EXPECT_EQ(C(IdcHours).selectionStart, 0);
    EXPECT_EQ(C(IdcHours).selectionLength, 1) << "the zero stays selected";
    // Publications stay hidden for this publisher, so TypeChar refuses the key and the box keeps
    // "0". The closed note editor refuses it as well.
    EXPECT_FALSE(e.TypeChar(IdcPubs, u'5')) << "a box never shown takes nothing";
    EXPECT_EQ(Text(IdcPubs), QString("0"));
    EXPECT_FALSE(e.TypeChar(IdcNoteEdit, u'5'));
}

TEST_F(KeyboardTest, TabOrderSkipsHiddenControls)
{
    EntryLogic& e = OpenPioneer();
    QList<int> met = {e.Focus()};
    for (int k = 0; k < 8; ++k) {
        e.Tab(true);
        met.append(e.Focus());
    }
    // The cycle takes eight steps to return to where it started. Hidden controls never appear in
    // it.
    EXPECT_EQ(met, (QList<int>{1126, 141, 143, 1, 2, 129, 3, 1050, 1126}));
    e.Tab(false);
    // Shift+Tab from the start reaches the auxiliary pioneer box, the last stop before it.
    EXPECT_EQ(e.Focus(), IdcAuxPioneer);

    EntryLogic& unticked = OpenPioneer(false);
    // Unticked, the hours and studies boxes are hidden, so Tab jumps between participation and OK
    // in both directions.
    EXPECT_EQ(unticked.NextInTabOrder(IdcParticipated, true), IdcOk);
    EXPECT_EQ(unticked.NextInTabOrder(IdcOk, false), IdcParticipated);
}

TEST_F(KeyboardTest, ArrowKeys)
{
    struct Case {
        bool participated;
        bool hoursShown;
        int from;
        bool right;
        int to;
    };
    const Case cases[] = {
        {true, true, IdcHours, true, IdcParticipated},
        {true, true, IdcStudies, true, IdcOk},
        {true, true, IdcStudies, false, IdcHours},
        {true, false, IdcStudies, false, IdcParticipated},
        {true, true, IdcHours, false, IdcParticipated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.right ? " right" : " left"));
        GroupBuilder b;
        // Status byte 1 shows the hours box and 0 hides it, which is what decides where the left
        // arrow from studies lands.
        b.AddPublisher("Ana", "Ruiz").Status(2, 0, c.hoursShown ? 1 : 0).Report(2, 0, c.participated, 0);
        Load(b);
        EntryLogic& e = Open(1);
        e.SetFocus(c.from);
        e.KeyNav(c.right);
        EXPECT_EQ(e.Focus(), c.to);
    }
}

// Only the box that takes the keys shows a selection: a box the focus has
// left keeps none, whichever way the focus left it, so that the selection
// the dialog draws never marks a box the digits do not reach.
TEST_F(KeyboardTest, OnlyTheFocusedBoxKeepsASelection)
{
    struct Case {
        const char* moves;
        std::function<void(EntryLogic&)> move;
        int focus;
    };
    const Case cases[] = {
        {"left arrow", [](EntryLogic& e) { e.KeyNav(false); }, IdcParticipated},
        {"right arrow", [](EntryLogic& e) { e.KeyNav(true); }, IdcParticipated},
        {"Tab", [](EntryLogic& e) { e.Tab(true); }, IdcStudies},
        {"Shift+Tab", [](EntryLogic& e) { e.Tab(false); }, IdcParticipated},
        {"Enter", [](EntryLogic& e) { e.PressEnter(); }, IdcStudies},
        {"notes, then Escape",
         [](EntryLogic& e) {
             e.OpenNoteEditor();
             e.Escape();
         },
         IdcParticipated},
        {"month list", [](EntryLogic& e) { e.OpenMonthList(); }, IdcMonthList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        EntryLogic& e = OpenPioneer();
        Type(IdcHours, "12");
        // Both digits are selected, so the test can see the selection cleared when focus leaves.
        e.SetSelection(IdcHours, 0, 2);
        ASSERT_EQ(C(IdcHours).selectionLength, 2);
        c.move(e);
        EXPECT_EQ(e.Focus(), c.focus);
        EXPECT_EQ(C(IdcHours).selectionLength, 0) << "the box left shows no selection";
        // The caret stays at 2, the end of the former selection.
        EXPECT_EQ(C(IdcHours).selectionStart, 2) << "its caret where the selection ended";
        for (int id : {IdcStudies, IdcNoteEdit}) {
            if (id != e.Focus()) {
                EXPECT_EQ(C(id).selectionLength, 0) << id;
            }
        }
        // Only Tab and Enter reach studies. There its single "0" is selected whole, hence a length
        // of 1.
        if (c.focus == IdcStudies) {
            EXPECT_EQ(C(IdcStudies).selectionLength, 1) << "the box reached is all selected";
        }
    }
}

TEST_F(KeyboardTest, LeavingTheHoursBoxAppliesTheCreditRule)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").StatusAll(StatusRegularPioneer).Report(2, 0, true, 0, 30).NoteLink(2, 0, b.AddNote("20"));
    Load(b);
    EntryLogic& e = Open(1);
    EXPECT_EQ(Text(IdcCredit), QString("( + 20 Horas )"));
    Type(IdcHours, "50");
    EXPECT_EQ(e.Credit(), 20) << "not before the box is left";
    e.KeyNav(true);
    EXPECT_EQ(e.Focus(), IdcParticipated);
    // Leaving with 50 typed brings the credit down from 20 to 5.
    EXPECT_EQ(e.Credit(), 5);
    EXPECT_EQ(Text(IdcCredit), QString("( + 5 Horas )"));
    // HoursValue still reports the loaded 30. The typed text is read again only when the entry is
    // finished.
    EXPECT_EQ(e.HoursValue(), 30) << "read again when the entry is finished";
}

TEST_F(KeyboardTest, EnterMovesFromBoxToBoxAndStores)
{
    EntryLogic& e = OpenPioneer();
    e.PressEnter();
    EXPECT_EQ(e.Focus(), IdcHours);
    // The hours box holds "0", so its full selection is one character long.
    EXPECT_EQ(C(IdcHours).selectionLength, 1) << "the box's text is selected";
    e.TypeChar(IdcHours, u'9');
    e.PressEnter();
    EXPECT_EQ(e.Focus(), IdcStudies);
    e.TypeChar(IdcStudies, u'2');
    e.PressEnter();
    EXPECT_TRUE(e.Ended());
    EXPECT_TRUE(e.Stored());
    EXPECT_EQ(Cell(1, layout::Hours, 2), 9);
    // Studies share a word with other bits, so only the bits under StudiesMask are compared.
    EXPECT_EQ(Cell(1, layout::StudyWord, 2) & layout::StudiesMask, 2);
}

TEST_F(KeyboardTest, EnterWithoutParticipationGoesToOkAndStores)
{
    EntryLogic& e = OpenPioneer(false);
    // With participation unticked, the boxes are hidden, so the first Enter goes to OK without
    // storing. The second Enter stores.
    e.PressEnter();
    EXPECT_EQ(e.Focus(), IdcOk);
    EXPECT_FALSE(e.Ended());
    e.PressEnter();
    EXPECT_TRUE(e.Ended());
    EXPECT_TRUE(e.Stored());
}

TEST_F(KeyboardTest, EnterOnAPushButtonRunsItsCommand)
{
    EntryLogic& notes = OpenPioneer();
    notes.SetFocus(IdcNotes);
    notes.PressEnter();
    EXPECT_TRUE(Visible(IdcNoteEdit));
    // Enter on the Notes button opens the editor and sets EnterState to 1.
    EXPECT_EQ(notes.EnterState(), 1);

    EntryLogic& months = OpenPioneer();
    months.SetFocus(IdcMonthButton);
    months.PressEnter();
    EXPECT_TRUE(months.MonthListMode());

    EntryLogic& cancel = OpenPioneer();
    cancel.SetFocus(IdcCancel);
    cancel.PressEnter();
    // Enter on Cancel ends the entry without storing anything.
    EXPECT_TRUE(cancel.Ended());
    EXPECT_FALSE(cancel.Stored());
}

TEST_F(KeyboardTest, MonthList)
{
    EntryLogic& e = OpenPioneer();
    e.OpenMonthList();
    EXPECT_TRUE(e.MonthListMode());
    EXPECT_EQ(e.Focus(), IdcMonthList);
    for (int id : {IdcMonthList, IdcMonthListOk, IdcParticipated, IdcHours, IdcStudies})
        EXPECT_TRUE(Visible(id)) << id;
    for (int id : {IdcNotes, IdcCredit, IdcOk, IdcCancel, IdcMonthButton, IdcGroup})
        EXPECT_FALSE(Visible(id)) << id;

    e.SelectMonth(0);
    EXPECT_EQ(Text(IdcMonthName), QString("Enero"));
    EXPECT_EQ(C(IdcMonthList).currentRow, 0);
    EXPECT_EQ(e.EntryMonth(), 0);

    // Enter in the list moves on to its OK button, which closes the list.
    e.PressEnter();
    EXPECT_FALSE(e.MonthListMode());
    EXPECT_EQ(e.Focus(), IdcParticipated);
    for (int id : {IdcNotes, IdcOk, IdcCancel, IdcMonthButton, IdcGroup})
        EXPECT_TRUE(Visible(id)) << id;
    EXPECT_FALSE(Visible(IdcMonthList));
    EXPECT_FALSE(Visible(IdcMonthListOk));
    EXPECT_EQ(e.EntryMonth(), 0);

    // The list's button, clicked: the focus leaves the list first.
    e.OpenMonthList();
    // Focus is moved to the list's OK button first, as a click would do, before the list is
    // closed.
    e.SetFocus(IdcMonthListOk);
    e.CloseMonthList();
    EXPECT_FALSE(e.MonthListMode());
    EXPECT_EQ(e.Focus(), IdcParticipated);
}

TEST_F(KeyboardTest, EventsOnHiddenControlsDoNothing)
{
    EntryLogic& e = OpenPioneer();
    e.OpenNoteEditor();
    e.OpenMonthList(); // button 129 is hidden while a note is edited
    EXPECT_FALSE(e.MonthListMode());
    // Enter is pressed with the note editor shown, which leaves the note editor. Only then does
    // the month list open.
    e.PressEnter();
    e.OpenMonthList();
    e.OpenNoteEditor(); // button 3 is hidden while the list is shown
    // The list is shown, so the Notes button is hidden and OpenNoteEditor changes nothing.
    // EnterState stays 0.
    EXPECT_FALSE(Visible(IdcNoteEdit));
    EXPECT_EQ(e.EnterState(), 0);
}
