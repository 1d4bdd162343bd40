// The note editor: notes go into the group's note table at once.
#include "entry/tests/entry_fixture.h"

#include <cstring>
#include <functional>

using namespace rekol;
using namespace rekol::test;

namespace {

// Drives the entry dialog's note editor through EntryLogic and checks that each note lands in the
// group's note table as soon as the editor closes, not only when the entry is stored. Each test
// builds a group with GroupBuilder, loads it and opens a publisher's entry with Open. It then
// reads three places: the note table through NoteText, the group's record cell layout::NoteIndex
// for month 2, and the dialog's own copy from RecordCopy. The cases cover a new note taking the
// next free entry, editing in place, blank notes unlinking, cancelled entries, a full table, and a
// character the file cannot hold.
class NoteEditorTest : public EntryTest {
protected:
    // Note numbers in the NoteIndex cells count from 1, so note k is read from index k - 1; k must
    // be at least 1 and within the table. The text runs up to the first zero byte, so bytes after
    // the terminator are not part of the result.
    QByteArray NoteText(int k) const
    {
        const NoteEntry& note = group.notes[static_cast<std::size_t>(k - 1)];
        return QByteArray(reinterpret_cast<const char*>(note.data()));
    }
};

} // namespace

TEST_F(NoteEditorTest, NoteAndEnterKeepTheDialogOpen)
{
    GroupBuilder b;
    // Seven notes fill entries 1 to 7, so the first free entry is 8; opening the month only points
    // at it.
    for (int k = 0; k < 7; ++k)
        b.AddNote("otra");
    b.AddPublisher("Ana", "Ruiz");
    b.AddPublisher("Luis", "Vega");
    Load(b);
    ASSERT_EQ(group.noteCount, 7);
    EntryLogic& e = Open(1);
    EXPECT_EQ(group.noteCount, 7) << "showing a month takes no entry";
    EXPECT_EQ(e.NoteNumber(), 8) << "the entry after the last in use";

    // Opening the editor sets EnterState to 1 and hides the month button while the edit box has
    // the focus.
    e.OpenNoteEditor();
    EXPECT_EQ(e.EnterState(), 1);
    EXPECT_EQ(e.Focus(), IdcNoteEdit);
    EXPECT_FALSE(Visible(IdcMonthButton));
    e.SetEditText(IdcNoteEdit, "enfermo");
    // Enter in the editor closes the editor, not the dialog. The text goes into entry 8 at once,
    // and the focus moves to the participation box.
    e.PressEnter();

    EXPECT_FALSE(e.Ended());
    EXPECT_EQ(e.Focus(), IdcParticipated);
    EXPECT_EQ(e.EnterState(), 0);
    EXPECT_FALSE(Visible(IdcNoteEdit));
    EXPECT_TRUE(Visible(IdcMonthButton));
    EXPECT_EQ(NoteText(8), QByteArray("enfermo"));
    // Cell reads the group's record and RecordCopy the dialog's working copy. Both carry the link,
    // so the note stays linked whether the entry is later stored or cancelled.
    EXPECT_EQ(Cell(1, layout::NoteIndex, 2), 8);
    EXPECT_EQ(e.RecordCopy().Cell(layout::NoteIndex, 2, 0), 8);
    EXPECT_EQ(group.noteCount, 8) << "a new note takes one entry";
    EXPECT_TRUE(e.Changed());

    // Edited again, the note stays in its entry.
    EnterNote("enferma");
    EXPECT_EQ(NoteText(8), QByteArray("enferma"));
    EXPECT_EQ(group.noteCount, 8);
    EXPECT_EQ(e.RecordCopy().Cell(layout::NoteIndex, 2, 0), 8);

    e.PressEnter(); // moves on normally
    // From the participation box, this Enter moves the focus to OK; the next Enter ends the
    // dialog.
    EXPECT_EQ(e.Focus(), IdcOk);
    e.PressEnter();
    EXPECT_TRUE(e.Ended());
    EXPECT_EQ(owner.lastRegistered, QString("Ana Ruiz")) << "a changed note writes the record";
}

TEST_F(NoteEditorTest, StoredTexts)
{
    struct Case {
        QString typed;
        QByteArray stored;
    };
    // Forty characters typed become 36 stored bytes, so the text is cut. The percent sign is kept
    // as typed, and in the third case each typed character becomes one stored byte.
    const Case cases[] = {
        {"1234567890123456789012345678901234567890", "123456789012345678901234567890123456"},
        {"100% visitas", "100% visitas"},
        {QString::fromUtf8("niño €"), QByteArray("ni\xF1o \x80")},
    };
    for (const Case& c : cases) {
        GroupBuilder b;
        b.AddPublisher("Ana", "Ruiz");
        Load(b);
        // Bytes after the terminator are left as they were.
        group.EnsureNoteCapacity(2);
        // Filling entry 1 with 'x' shows which bytes the store writes: the text, its terminator at
        // NoteTextMax, and nothing after that.
        std::memset(group.notes[0].data(), 'x', layout::NoteSize);
        EntryLogic& e = Open(1);
        // The table has no entry in use, so the first free entry is 1.
        ASSERT_EQ(e.NoteNumber(), 1);
        EnterNote(c.typed);
        const NoteEntry& first = group.notes[0];
        EXPECT_EQ(NoteText(1), c.stored);
        EXPECT_EQ(first[layout::NoteTextMax], 0);
        EXPECT_EQ(first[layout::NoteSize - 1], 'x');
        // Note() gives back the typed text cut to 36 characters, not the stored bytes.
        EXPECT_EQ(e.Note(), c.typed.left(36));

        // The note is shown as typed when the month is shown again.
        e.OpenMonthList();
        e.CloseMonthList();
        EXPECT_EQ(e.Note(), c.typed.left(36));
    }
}

TEST_F(NoteEditorTest, EmptyNoteClearsTheLinkAndTheCredit)
{
    GroupBuilder b;
    // A regular pioneer with 30 hours in month 2, 20 credit hours, and note '20' linked to that
    // month.
    b.AddPublisher("Ana", "Ruiz").StatusAll(StatusRegularPioneer).Report(2, 0, true, 0, 30).Credit(2, 0, 20).NoteLink(2, 0, b.AddNote("20"));
    Load(b);
    EntryLogic& e = Open(1);
    EXPECT_EQ(e.Credit(), 20);
    // A note of spaces counts as empty. Its link is cleared in both records, and because the
    // credit follows the note, the credit drops to 0 and its label is blanked.
    EnterNote("  ");
    EXPECT_EQ(Cell(1, layout::NoteIndex, 2), 0);
    EXPECT_EQ(e.RecordCopy().Cell(layout::NoteIndex, 2, 0), 0);
    EXPECT_EQ(e.Credit(), 0);
    EXPECT_EQ(Text(IdcCredit), QString());
    e.SetFocus(IdcOk);
    // Storing the entry writes the cleared credit into the group's CreditHours cell.
    e.OnEnter();
    EXPECT_EQ(Cell(1, layout::CreditHours, 2), 0);
}

TEST_F(NoteEditorTest, CreditTypedInTheNote)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").StatusAll(StatusRegularPioneer).Report(2, 0, true, 0, 30);
    Load(b);
    EntryLogic& e = Open(1);
    // A note that starts with a number gives a regular pioneer that many credit hours. The label
    // shows them at once, and storing writes them to CreditHours.
    EnterNote("20 escuela");
    EXPECT_EQ(Text(IdcCredit), QString("( + 20 Horas )"));
    EXPECT_EQ(e.Credit(), 20);
    e.SetFocus(IdcOk);
    e.OnEnter();
    EXPECT_EQ(Cell(1, layout::CreditHours, 2), 20);
}

TEST_F(NoteEditorTest, CancelledEntryKeepsTheNote)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz");
    b.AddPublisher("Luis", "Vega");
    Load(b);
    EntryLogic& e = Open(1);
    EnterNote("de viaje");
    // Cancel keeps what the editor already wrote: the text, the group's link, and a month that is
    // not marked as unreported.
    e.Cancel();
    EXPECT_EQ(NoteText(1), QByteArray("de viaje"));
    EXPECT_EQ(Cell(1, layout::NoteIndex, 2), 1);
    EXPECT_FALSE(group.IsNotReported(1, 2, 0));

    // Cancelled while the editor is still open (the Cancel button): the note
    // typed so far is stored as the editor loses the focus.
    EntryLogic& again = Open(2);
    again.OpenNoteEditor();
    again.SetEditText(IdcNoteEdit, "enfermo");
    again.Cancel();
    EXPECT_TRUE(again.Ended());
    // Luis's note number is read from the group's record rather than assumed, since Ana's note
    // already took entry 1.
    EXPECT_EQ(NoteText(group.Record(2).Cell(layout::NoteIndex, 2, 0)), QByteArray("enfermo"));
    EXPECT_FALSE(group.IsNotReported(2, 2, 0));
}

// A cancelled entry that kept a note has changed the group: the owner is
// told at once, as after a stored report, so that the window saves it.
TEST_F(NoteEditorTest, ACancelledEntryThatKeptANoteTellsItsOwner)
{
    struct Case {
        const char* what;
        std::function<void()> type;
        int updates;
    };
    // updates counts how often the owner is told of a change. It is once when a note was written
    // or removed, and zero when the typed note equals the stored one or nothing was typed.
    const Case cases[] = {
        {"note ended, then Escape", [this] { EnterNote("de viaje"); }, 1},
        {"Escape with the editor open",
         [this] {
             entry->OpenNoteEditor();
             entry->SetEditText(IdcNoteEdit, "enfermo");
         },
         1},
        {"note removed", [this] { EnterNote(""); }, 1},
        {"note looked at, not changed", [this] { EnterNote("mayo"); }, 0},
        {"nothing", [] {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupBuilder b;
        b.AddPublisher("Ana", "Ruiz").NoteLink(2, 0, b.AddNote("mayo"));
        b.AddPublisher("Luis", "Vega");
        Load(b);
        // The owner is reset so that each case counts from zero.
        owner = {};
        EntryLogic& e = Open(1);
        c.type();
        EXPECT_EQ(owner.statusUpdates, 0) << "not before the entry ends";
        // With the editor open, the first Escape only closes it; a second Escape cancels the
        // dialog.
        e.Escape();
        if (!e.Ended())
            e.Escape();
        ASSERT_TRUE(e.Ended());
        EXPECT_FALSE(e.Stored());
        EXPECT_EQ(owner.statusUpdates, c.updates);
        // lastRegistered never becomes the publisher's name here: a cancelled entry tells the
        // owner without storing the record.
        EXPECT_EQ(owner.lastRegistered, QString("nadie"));
    }
}

// An evening of dialogs leaves the note table as it was; the next note
// still finds room.
TEST_F(NoteEditorTest, ShowingMonthsTakesNoNoteEntry)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").NoteLink(4, 0, b.AddNote("mayo"));
    b.AddPublisher("Luis", "Vega");
    Load(b);
    // 300 opened and cancelled entries each point at entry 2 without taking it. That is more than
    // the 254 entries the table holds, so the loop would run out if showing a month took an entry.
    for (int k = 0; k < 300; ++k) {
        EntryLogic& e = Open(2);
        ASSERT_EQ(e.NoteNumber(), 2);
        e.Cancel();
    }
    EntryLogic& e = Open(1);
    e.OpenMonthList();
    // Month 4 shows Ana's note 1; months 0 and 5 have none and show the free entry 2 with an empty
    // note.
    for (int m : {0, 4, 5}) {
        e.SelectMonth(m);
        EXPECT_EQ(e.NoteNumber(), m == 4 ? 1 : 2) << m;
        EXPECT_EQ(e.Note(), m == 4 ? QString("mayo") : QString()) << m;
    }
    e.CloseMonthList();
    e.SetFocus(IdcOk);
    e.OnEnter();
    ASSERT_TRUE(e.Ended());
    // No message, since the table is far from full.
    EXPECT_TRUE(Said().messages.isEmpty());
    EXPECT_EQ(group.noteCount, 1);
    EXPECT_EQ(GroupFile::Serialize(group), b.Build()) << "the file is written as it was read";

    EntryLogic& note = Open(2);
    // The next real note takes entry 2, the one all those dialogs only showed.
    EnterNote("de viaje");
    EXPECT_EQ(group.noteCount, 2);
    EXPECT_EQ(NoteText(2), QByteArray("de viaje"));
    EXPECT_EQ(Cell(2, layout::NoteIndex, 2), 2);
    EXPECT_EQ(note.RecordCopy().Cell(layout::NoteIndex, 2, 0), 2);
}

// Escape in the editor ends it as Enter does; the next Escape cancels.
TEST_F(NoteEditorTest, EscapeEndsTheEditorAsEnterDoes)
{
    struct Case {
        const char* key;
        void (EntryLogic::*press)();
    };
    // press is a member-function pointer, so the same steps run once with Enter and once with
    // Escape.
    for (const Case& c : {Case{"Enter", &EntryLogic::PressEnter}, Case{"Escape", &EntryLogic::Escape}}) {
        SCOPED_TRACE(c.key);
        GroupBuilder b;
        b.AddPublisher("Ana", "Ruiz").StatusAll(StatusRegularPioneer).Report(2, 0, true, 0, 30);
        Load(b);
        EntryLogic& e = Open(1);
        e.OpenNoteEditor();
        e.SetEditText(IdcNoteEdit, "20 escuela");
        (e.*c.press)();
        EXPECT_FALSE(e.Ended());
        EXPECT_FALSE(Visible(IdcNoteEdit));
        EXPECT_EQ(e.Focus(), IdcParticipated);
        EXPECT_EQ(e.EnterState(), 0);
        EXPECT_EQ(NoteText(1), QByteArray("20 escuela"));
        // The credit follows the new note at once, before anything is stored.
        EXPECT_EQ(e.Credit(), 20);

        // With the editor closed, Escape cancels the dialog without storing, yet the link the
        // editor wrote remains.
        e.Escape();
        EXPECT_TRUE(e.Ended());
        EXPECT_FALSE(e.Stored());
        EXPECT_EQ(Cell(1, layout::NoteIndex, 2), 1) << "the note stays";
    }
}

TEST_F(NoteEditorTest, LeavingTheEditorByAClickSwallowsTheNextEnter)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").StatusAll(StatusAuxPioneer).Report(2, 0, true, 0, 3);
    Load(b);
    EntryLogic& e = Open(1);
    e.OpenNoteEditor();
    e.SetEditText(IdcNoteEdit, "nota");
    // Leaving the editor by a click still stores the note, but the focus goes to the participation
    // box and EnterState becomes 2.
    e.SetFocus(IdcHours); // a click in the hours box
    EXPECT_FALSE(Visible(IdcNoteEdit));
    EXPECT_EQ(NoteText(1), QByteArray("nota"));
    EXPECT_EQ(e.Focus(), IdcParticipated);
    EXPECT_EQ(e.EnterState(), 2);
    // In state 2 the next Enter only resets the state to 0; the Enter after it moves the focus on
    // to the hours.
    e.PressEnter();
    EXPECT_EQ(e.Focus(), IdcParticipated) << "swallowed";
    EXPECT_EQ(e.EnterState(), 0);
    e.PressEnter();
    EXPECT_EQ(e.Focus(), IdcHours);

    // A click on the participation box resets the state at once.
    e.OpenNoteEditor();
    e.SetFocus(IdcParticipated);
    EXPECT_EQ(e.EnterState(), 2);
    // Clicking the participation box clears state 2 straight away, so no Enter is lost.
    e.ClickParticipated();
    EXPECT_EQ(e.EnterState(), 0);
}

TEST_F(NoteEditorTest, FullNoteTable)
{
    GroupBuilder b;
    for (int k = 1; k <= layout::MaxNotes; ++k)
        b.AddNote(QByteArray::number(k));
    // Ana's month 2 links to entry 254, the last one, and her month 0 to entry 100; Luis has no
    // note.
    b.AddPublisher("Ana", "Ruiz").NoteLink(2, 0, 254).NoteLink(0, 0, 100);
    b.AddPublisher("Luis", "Vega");
    Load(b);

    // A month without a note: message 1033, nothing can be stored.
    EntryLogic& e = Open(2);
    // Opening a month without a note in a full table says so and offers note number 0.
    EXPECT_EQ(Said().messages, QStringList{"No hay suficiente espacio para notas."});
    EXPECT_EQ(e.NoteNumber(), 0);
    // The typed note is refused: no entry is taken, and neither record links Luis's month 2.
    EnterNote("nueva");
    EXPECT_TRUE(e.NoteRefused());
    EXPECT_EQ(group.noteCount, 254);
    EXPECT_EQ(e.RecordCopy().Cell(layout::NoteIndex, 2, 0), 0);
    EXPECT_EQ(Cell(2, layout::NoteIndex, 2), 0);

    // Months with notes: an edit is written in place and the note stays
    // linked, also when it is the last entry of the table.
    for (int month : {2, 0}) {
        const int k = month == 2 ? 254 : 100;
        Said().messages.clear();
        EntryLogic& edit = Open(1);
        // Month 2 shows when the entry opens; month 0 has to be chosen from the month list.
        if (month != 2) {
            edit.OpenMonthList();
            edit.SelectMonth(month);
            edit.CloseMonthList();
        }
        EXPECT_TRUE(Said().messages.isEmpty());
        EXPECT_EQ(edit.NoteNumber(), k);
        EnterNote("cambiada");
        EXPECT_EQ(NoteText(k), QByteArray("cambiada"));
        EXPECT_EQ(edit.RecordCopy().Cell(layout::NoteIndex, month, 0), k);
        // An edit in place leaves noteCount at 254.
        EXPECT_EQ(group.noteCount, 254);
        edit.SetFocus(IdcOk);
        edit.OnEnter();
        ASSERT_TRUE(edit.Ended());
        EXPECT_EQ(Cell(1, layout::NoteIndex, month), k);
    }
}

TEST_F(NoteEditorTest, LastFreeEntryHoldsANote)
{
    GroupBuilder b;
    for (int k = 1; k < layout::MaxNotes; ++k)
        b.AddNote("n");
    b.AddPublisher("Ana", "Ruiz");
    Load(b);
    EntryLogic& e = Open(1);
    // 253 entries are in use, so the free entry is 254, the last one the table allows.
    EXPECT_EQ(e.NoteNumber(), 254);
    EnterNote("la ultima");
    EXPECT_EQ(NoteText(254), QByteArray("la ultima"));
    EXPECT_EQ(Cell(1, layout::NoteIndex, 2), 254);
    EXPECT_EQ(group.noteCount, 254) << "never more than 254 entries";
}

TEST_F(NoteEditorTest, CharacterTheFileCannotHoldIsRefused)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").NoteLink(2, 0, b.AddNote("antes"));
    Load(b);
    EntryLogic& e = Open(1);
    // The message quotes the character that cannot be stored. The editor stays open in state 1,
    // and neither the table nor the Changed flag is touched.
    EnterNote(QString::fromUtf8("visita Ω"));
    ASSERT_EQ(Said().messages.size(), 1);
    EXPECT_TRUE(Said().messages[0].contains(QString::fromUtf8("\"Ω\""))) << Said().messages[0].toStdString();
    EXPECT_TRUE(Visible(IdcNoteEdit)) << "the editor stays open to mend the note";
    EXPECT_EQ(e.Focus(), IdcNoteEdit);
    EXPECT_EQ(e.EnterState(), 1);
    EXPECT_EQ(NoteText(1), QByteArray("antes"));
    EXPECT_FALSE(e.Changed());

    // Once the character is removed, Enter stores the note and closes the editor as usual.
    e.SetEditText(IdcNoteEdit, "visita");
    e.PressEnter();
    EXPECT_FALSE(Visible(IdcNoteEdit));
    EXPECT_EQ(NoteText(1), QByteArray("visita"));
    EXPECT_EQ(e.Focus(), IdcParticipated);
    EXPECT_EQ(e.EnterState(), 0);
}
