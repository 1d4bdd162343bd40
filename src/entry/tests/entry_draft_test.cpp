// A report left unfinished: what is typed is taken as a draft, and going on
// with the draft stores what finishing by hand would have stored.
#include "entry/tests/entry_fixture.h"

#include <functional>

using namespace rekol;
using namespace rekol::test;

namespace {

constexpr int kMarch = 2;

GroupBuilder TwoPublishers()
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").Report(kMarch, 0, true, 4).NoteLink(0, 0, b.AddNote("enero"));
    b.AddPublisher("Luis", "Vega").StatusAll(StatusRegularPioneer).Report(kMarch, 0, true, 0, 30);
    return b;
}

class EntryDraftTest : public EntryTest {
protected:
    // The group's bytes, records and notes, as a save would write them.
    QByteArray Saved() const { return GroupFile::Serialize(group); }
};

} // namespace

TEST_F(EntryDraftTest, NothingTypedIsNoDraft)
{
    Load(TwoPublishers());
    EntryLogic& e = Open(1);
    EXPECT_EQ(e.Unfinished(), std::nullopt);
    // Another month looked at, ticks clicked back, a box typed over with
    // what it held: still nothing typed.
    e.OpenMonthList();
    e.SelectMonth(0);
    e.CloseMonthList();
    e.ClickParticipated();
    e.ClickParticipated();
    EXPECT_EQ(e.Unfinished(), std::nullopt);
    // A note ended in the editor is in the group already.
    EnterNote("de viaje");
    EXPECT_EQ(e.Unfinished(), std::nullopt);

    e.ClickParticipated();
    ASSERT_NE(e.Unfinished(), std::nullopt);
    e.Cancel();
    EXPECT_EQ(e.Unfinished(), std::nullopt) << "an entry that ended leaves no draft";
}

TEST_F(EntryDraftTest, ADraftHoldsWhatIsTyped)
{
    Load(TwoPublishers());
    EntryLogic& e = Open(2);
    Type(IdcHours, "41");
    Type(IdcStudies, "2");
    e.OpenNoteEditor();
    e.SetEditText(IdcNoteEdit, "10 escuela");
    const std::optional<EntryDraft> draft = e.Unfinished();
    ASSERT_NE(draft, std::nullopt);
    EXPECT_EQ(*draft, (EntryDraft{.record = 2,
                                  .name = "Luis Vega",
                                  .month = kMarch,
                                  .yearSlot = 0,
                                  .participated = true,
                                  .auxPioneer = false,
                                  .hours = "41",
                                  .studies = "2",
                                  .note = "10 escuela"}));
}

// Each way of typing a report, finished by hand in one group and, in
// another, left as a draft and taken up again: one Enter stores the same
// bytes.
TEST_F(EntryDraftTest, GoingOnWithADraftStoresWhatFinishingWouldHave)
{
    struct Case {
        const char* what;
        int record;
        std::function<void()> type;
    };
    const Case cases[] = {
        {"participated, studies", 1,
         [this] { Type(IdcStudies, "3"); }},
        {"participation unticked", 1, [this] { entry->ClickParticipated(); }},
        {"auxiliary pioneer with hours", 1,
         [this] {
             entry->ClickAuxPioneer();
             Type(IdcHours, "15");
             Type(IdcStudies, "1");
         }},
        {"regular pioneer, note typed in the editor", 2,
         [this] {
             Type(IdcHours, "41");
             entry->OpenNoteEditor();
             entry->SetEditText(IdcNoteEdit, "10 escuela");
         }},
        {"a late month", 1,
         [this] {
             entry->OpenMonthList();
             entry->SelectMonth(0);
             entry->CloseMonthList();
             entry->ClickParticipated();
             Type(IdcStudies, "2");
         }},
        {"the note of a late month removed", 1,
         [this] {
             entry->OpenMonthList();
             entry->SelectMonth(0);
             entry->CloseMonthList();
             entry->OpenNoteEditor();
             entry->SetEditText(IdcNoteEdit, "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(TwoPublishers());
        Open(c.record);
        c.type();
        entry->PressEnter(); // closes an open note editor, or moves on
        entry->SetFocus(IdcOk);
        entry->OnEnter();
        ASSERT_TRUE(entry->Stored());
        const QByteArray byHand = Saved();

        Load(TwoPublishers());
        Open(c.record);
        c.type();
        const std::optional<EntryDraft> draft = entry->Unfinished();
        ASSERT_NE(draft, std::nullopt);
        entry->Cancel();
        Said().messages.clear();
        owner = {};
        Load(TwoPublishers()); // the next start
        EntryLogic& e = Open(c.record);
        e.Resume(*draft);
        EXPECT_EQ(e.Focus(), IdcOk);
        EXPECT_EQ(e.Unfinished(), draft) << "the dialog shows the draft";
        e.PressEnter();
        ASSERT_TRUE(e.Stored()) << "one Enter stores it";
        EXPECT_EQ(Saved(), byHand);
        EXPECT_EQ(owner.statusUpdates, 1);
        EXPECT_TRUE(Said().messages.isEmpty()) << Said().messages.join('|').toStdString();
    }
}

// The month changed since (entered elsewhere): the dialog shows the draft,
// and stores it once the user says so, not before.
TEST_F(EntryDraftTest, ADraftOverAMonthChangedSinceShowsTheDraft)
{
    Load(TwoPublishers());
    Open(1);
    Type(IdcStudies, "3");
    const EntryDraft draft = *entry->Unfinished();

    GroupBuilder changed = TwoPublishers();
    changed.publishers[0].SetCell(layout::StudyWord, kMarch, 0, layout::ParticipatedBit | 9);
    Load(changed);
    EntryLogic& e = Open(1);
    ASSERT_EQ(Text(IdcStudies), QString("9"));
    e.Resume(draft);
    EXPECT_EQ(Text(IdcStudies), QString("3"));
    EXPECT_EQ(group.GetReportCell(1, kMarch, 0, CellStudies), 9) << "stored unasked";
    e.Cancel();
    EXPECT_EQ(group.GetReportCell(1, kMarch, 0, CellStudies), 9);
    EXPECT_EQ(owner.statusUpdates, 0);

    Open(1).Resume(draft);
    entry->PressEnter();
    EXPECT_EQ(group.GetReportCell(1, kMarch, 0, CellStudies), 3);
}

// A note the file cannot hold is not stored with the report: the editor
// opens on it to be mended.
TEST_F(EntryDraftTest, ADraftNoteTheFileCannotHoldOpensTheEditor)
{
    Load(TwoPublishers());
    Open(1);
    Type(IdcStudies, "3");
    EntryDraft draft = *entry->Unfinished();
    draft.note = QString::fromUtf8("Ωmega");
    Load(TwoPublishers());
    EntryLogic& e = Open(1);
    e.Resume(draft);
    e.PressEnter();
    EXPECT_FALSE(e.Ended());
    EXPECT_TRUE(Visible(IdcNoteEdit));
    EXPECT_EQ(Text(IdcNoteEdit), QString::fromUtf8("Ωmega"));
    EXPECT_EQ(Said().messages.size(), 1);
    EXPECT_EQ(group.GetReportCell(1, kMarch, 0, CellStudies), 4) << "the month as loaded";
    EXPECT_EQ(owner.statusUpdates, 0);
}
