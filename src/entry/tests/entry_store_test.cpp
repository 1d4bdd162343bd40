// Finishing an entry: validation, what is stored in the record and when the
// record is written back.
#include "data/report_period.h"
#include "entry/tests/entry_fixture.h"

using namespace rekol;
using namespace rekol::test;

namespace {

// Fixture for storing tests. LoadNoisyPublisher fills record 1, the first publisher added (Ana
// Ruiz), with a pattern, so any byte the entry writes by mistake shows in a comparison with
// before.
class EntryStoreTest : public EntryTest {
protected:
    // A publisher whose record is full of bytes nobody interprets.
    void LoadNoisyPublisher(std::uint8_t statusByte)
    {
        GroupBuilder b(5, 2);
        b.AddPublisher("Ana", "Ruiz");
        b.AddPublisher("Luis", "Vega");
        Load(b);
        PublisherRecord& r = group.Record(1);
        // Each byte from ServiceStatus to the end gets k * 37 + 11 cut to 8 bits, a value that
        // varies with the offset.
        for (std::size_t k = layout::ServiceStatus; k < layout::RecordSize; ++k)
            r.bytes[k] = static_cast<std::uint8_t>(k * 37 + 11);
        // Five single offsets get k + 99, overwriting the pattern wherever they fall inside it.
        for (std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{170}, std::size_t{175}, std::size_t{190}})
            r.bytes[k] = static_cast<std::uint8_t>(k + 99);
        // The status byte of month 2, slot 0, is set after the pattern so that the caller's value
        // wins.
        r.bytes[layout::StatusOffset(2, 0)] = statusByte;
        // Bits 12..15 and bit 10 set, participated clear, studies 5.
        r.SetCell(layout::StudyWord, 2, 0, 0xA405);
        // Hours and note link are zeroed, so the month starts with no hours and no note.
        r.SetCell(layout::Hours, 2, 0, 0);
        r.SetCell(layout::NoteIndex, 2, 0, 0);
        // Only a regular pioneer would load the low byte 0x17 as credit; for the statuses used
        // here the credit is stored as 0.
        r.SetCell(layout::CreditHours, 2, 0, 0x3317);
        // before is taken after all the edits, so it is the record as the entry opens it.
        before = r;
    }

    PublisherRecord before;
};

} // namespace

// Storing one month may change only that month's hours, study word, credit and note link;
// everything else in the noisy record must come back byte for byte.
TEST_F(EntryStoreTest, OnlyTheMonthsCellsChange)
{
    // An auxiliary pioneer's byte with bits 2..7 set; pubs, videos and return
    // visits hold values above the ranges of their (never shown) boxes.
    LoadNoisyPublisher(0xA5);
    // These values exceed what the boxes accept, so the test also shows they are written back as
    // loaded rather than checked.
    ASSERT_GT(before.Cell(layout::Pubs, 2, 0), 4095);
    ASSERT_GT(before.Cell(layout::ReturnVisits, 2, 0), 511);
    EntryLogic& e = Open(1);
    // The file's participated bit is clear, so this click ticks the box.
    e.ClickParticipated();
    Type(IdcHours, "12");
    Type(IdcStudies, "3");
    e.ClickAuxPioneer(); // unticks: status 1 becomes 0
    EXPECT_FALSE(Visible(IdcHours));
    e.ClickAuxPioneer(); // ticks it again
    Type(IdcHours, "12");
    e.SetFocus(IdcOk);
    // OnEnter with the focus on OK finishes the entry; after a refusal the entry would stay open.
    e.OnEnter();
    ASSERT_TRUE(e.Ended()) << Said().messages.join('|').toStdString();
    EXPECT_TRUE(e.Stored());
    EXPECT_TRUE(Said().messages.isEmpty()) << Said().messages.join('|').toStdString();

    // 0xA405 keeps 0xA000 (bits 12..15), loses bit 10 and studies 5, and gains ParticipatedBit and
    // studies 3. The status byte 0xA5 stays, because reticking gives (0xA5 & ~3) | 1 = 0xA5.
    PublisherRecord expected = before;
    expected.SetCell(layout::Hours, 2, 0, 12);
    expected.SetCell(layout::StudyWord, 2, 0, 0xA000 | layout::ParticipatedBit | 3);
    // The credit 0x3317 becomes 0: status 0xA5 is an auxiliary pioneer's, and only a regular
    // pioneer loads a credit.
    expected.SetCell(layout::CreditHours, 2, 0, 0);
    expected.SetCell(layout::NoteIndex, 2, 0, 0);
    EXPECT_EQ(group.Record(1).bytes, expected.bytes);
    // After the write, the owner is given the publisher's name and the status is updated once.
    EXPECT_EQ(owner.lastRegistered, QString("Ana Ruiz"));
    EXPECT_EQ(owner.statusUpdates, 1);
}

// Only bits 0..1 follow the box, and only for status kinds 0 and 1.
TEST_F(EntryStoreTest, AuxiliaryPioneerBoxSetsOnlyTheLowStatusBits)
{
    struct Case {
        std::uint8_t statusByte;
        bool clickAux;
        std::uint8_t stored;
    };
    // 0xFD has kind 1, so unticking gives 0xFC; 0xF0 has kind 0 and stays with the box unticked.
    // Kinds 2 and 3, as in 0x02, 0x03 and 0xFE, are kept whatever the box shows.
    const Case cases[] = {
        {0x01, true, 0x00}, {0x00, true, 0x01}, {0xFD, true, 0xFC}, {0xF0, false, 0xF0},
        {0x02, false, 0x02}, {0x03, false, 0x03}, {0xFE, false, 0xFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.statusByte));
        GroupBuilder b;
        b.AddPublisher("Ana", "Ruiz").Status(2, 0, c.statusByte);
        Load(b);
        EntryLogic& e = Open(1);
        if (c.clickAux)
            e.ClickAuxPioneer();
        e.SetFocus(IdcOk);
        e.OnEnter();
        ASSERT_TRUE(e.Ended());
        EXPECT_EQ(group.Record(1).StatusByte(2, 0), c.stored);
    }
}

// The participated bit stored is the tick or-ed with nonzero hours or studies.
TEST_F(EntryStoreTest, ParticipationBit)
{
    struct Case {
        const char* name;
        bool participatedInFile;
        int studiesInFile;
        bool click;
        bool bit;
    };
    // In the last case the 4 studies must be stored as 0, or StoreFields would set the bit again
    // from them.
    const Case cases[] = {
        {"studies without the tick set the bit", false, 2, false, true},
        {"nothing and unticked clears it", true, 0, true, false},
        {"ticked with nothing keeps it", true, 0, false, true},
        {"unticking zeroes the studies", true, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupBuilder b;
        b.AddPublisher("Ana", "Ruiz").Report(2, 0, c.participatedInFile, c.studiesInFile);
        Load(b);
        EntryLogic& e = Open(1);
        if (c.click)
            e.ClickParticipated();
        e.SetFocus(IdcOk);
        e.OnEnter();
        ASSERT_TRUE(e.Ended());
        EXPECT_EQ((Cell(1, layout::StudyWord, 2) & layout::ParticipatedBit) != 0, c.bit);
        // Participated() reports what was stored, not only the tick.
        EXPECT_EQ(e.Participated(), c.bit);
    }
}

// Each refusal keeps the entry open, names the range or the number rule, focuses the box with its
// whole text selected and leaves the record as it was.
TEST_F(EntryStoreTest, RefusedValuesStoreNothing)
{
    struct Case {
        int box;
        const char* text;
        QString message;
    };
    const QString range = "Escriba un número entero entre %1 y %2.";
    // 64 is one above MaxStudies. 1.5, an empty box and a number too large to parse are not
    // numbers to ParseUnsigned. The hours box reads leading digits, so 65536 and 999999999999 fail
    // only on the range.
    const Case cases[] = {
        {IdcStudies, "64", range.arg(0).arg(63)},
        {IdcStudies, "1.5", "Escriba un número entero positivo."},
        {IdcStudies, "", "Escriba un número entero positivo."},
        {IdcStudies, "99999999999", "Escriba un número entero positivo."},
        {IdcHours, "65536", range.arg(0).arg(65535)},
        {IdcHours, "999999999999", range.arg(0).arg(65535)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GroupBuilder b;
        b.AddPublisher("Ana", "Ruiz").StatusAll(StatusRegularPioneer).Report(2, 0, true, 1, 10);
        b.AddPublisher("Luis", "Vega");
        Load(b);
        const PublisherRecord original = group.Record(1);
        // Said() drains the previous case's entry before the clear, so only this case's refusal is
        // counted.
        Said().messages.clear();
        EntryLogic& e = Open(1);
        e.SetEditText(c.box, QString::fromUtf8(c.text));
        e.SetFocus(IdcOk);
        e.OnEnter();
        EXPECT_FALSE(e.Ended());
        ASSERT_EQ(Said().messages.size(), 1);
        EXPECT_EQ(Said().messages[0], c.message);
        EXPECT_EQ(Said().lastIcon, MessageIcon::Warning);
        EXPECT_EQ(e.Focus(), c.box);
        EXPECT_EQ(C(c.box).selectionStart, 0);
        // The selection length is the byte length of the typed text, so the whole text is
        // selected.
        EXPECT_EQ(C(c.box).selectionLength, static_cast<int>(qstrlen(c.text)));
        EXPECT_EQ(group.Record(1).bytes, original.bytes);
        EXPECT_EQ(owner.statusUpdates, 0);
    }
}

// An auxiliary pioneer types hours the cell cannot hold, then unticks
// "Precursor Auxiliar": the hours box is hidden, its text is still what
// would be stored. The refusal shows the box again, with its label, before
// the focus goes there.
TEST_F(EntryStoreTest, RefusedHoursOfAHiddenBoxShowTheBox)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").Status(2, 0, StatusAuxPioneer).Report(2, 0, true, 0);
    b.AddPublisher("Luis", "Vega");
    Load(b);
    const PublisherRecord original = group.Record(1);
    EntryLogic& e = Open(1);
    // 70000 is above 65535, so the hours will be refused even with the box hidden.
    Type(IdcHours, "70000");
    e.SetFocus(IdcAuxPioneer);
    // Unticking changes status kind 1 to 0 and hides the hours box.
    e.ClickAuxPioneer();
    ASSERT_FALSE(Visible(IdcHours));
    e.SetFocus(IdcOk);
    e.OnEnter();
    EXPECT_FALSE(e.Ended());
    EXPECT_EQ(Said().messages, QStringList{"Escriba un número entero entre 0 y 65535."});
    EXPECT_EQ(e.Focus(), IdcHours);
    EXPECT_TRUE(Visible(IdcHours));
    EXPECT_TRUE(Visible(IdcLabelHours));
    // All five characters of 70000 are selected, so the next character replaces them.
    EXPECT_EQ(C(IdcHours).selectionLength, 5);
    EXPECT_EQ(group.Record(1).bytes, original.bytes);

    // Mended there, the report is stored as it is shown.
    e.TypeChar(IdcHours, u'7');
    e.SetFocus(IdcOk);
    e.OnEnter();
    ASSERT_TRUE(e.Stored());
    // The typed 7 replaced the selection, and the status byte drops to kind 0 because the box was
    // left unticked.
    EXPECT_EQ(Cell(1, layout::Hours, 2), 7);
    EXPECT_EQ(group.Record(1).StatusByte(2, 0), StatusPublisher);
}

// Studies above 63 in the file: a hidden studies box keeps them, a shown
// one must be mended first.
TEST_F(EntryStoreTest, StudiesBoxIsCheckedOnlyWhenShown)
{
    // A file value of 100 studies is above MaxStudies 63.
    struct Case {
        const char* name;
        bool participatedInFile;
        bool click;
        bool stored;
        int studies; // stored
    };
    // Hidden: with no tick, the 100 is stored unchanged. Hidden by unticking: the studies become
    // 0. Shown, or shown by ticking: CheckStudies refuses and the file's 100 stays.
    const Case cases[] = {
        {"hidden", false, false, true, 100},
        {"hidden by unticking", true, true, true, 0},
        {"shown", true, false, false, 100},
        {"shown by ticking", false, true, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupBuilder b;
        b.AddPublisher("Ana", "Ruiz").Report(2, 0, c.participatedInFile, 100);
        Load(b);
        Said().messages.clear();
        EntryLogic& e = Open(1);
        if (c.click)
            e.ClickParticipated();
        e.SetFocus(IdcOk);
        e.OnEnter();
        EXPECT_EQ(e.Ended(), c.stored);
        EXPECT_EQ(Said().messages.isEmpty(), c.stored) << Said().messages.join('|').toStdString();
        // StudiesMask keeps 100, so the value read back can be the file's one.
        EXPECT_EQ(Cell(1, layout::StudyWord, 2) & layout::StudiesMask, c.studies);
    }
}

TEST_F(EntryStoreTest, AcceptedBoxTexts)
{
    struct Case {
        const char* hours;
        const char* studies;
        int storedHours;
        int storedStudies;
    };
    // The limits 65535 and 63 are accepted. Hours 1.5 store 1 from the leading digit, studies " 7
    // " store 7, an empty hours box stores 0, and leading zeros are dropped.
    const Case cases[] = {
        {"65535", "63", 65535, 63}, {"1.5", " 7 ", 1, 7}, {"", "0", 0, 0}, {"007", "00", 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        GroupBuilder b;
        b.AddPublisher("Ana", "Ruiz").StatusAll(StatusRegularPioneer).Report(2, 0, true, 0, 0);
        Load(b);
        EntryLogic& e = Open(1);
        e.SetEditText(IdcHours, QString::fromUtf8(c.hours));
        e.SetEditText(IdcStudies, QString::fromUtf8(c.studies));
        e.SetFocus(IdcOk);
        e.OnEnter();
        ASSERT_TRUE(e.Ended()) << Said().messages.join('|').toStdString();
        EXPECT_EQ(Cell(1, layout::Hours, 2), c.storedHours);
        EXPECT_EQ(Cell(1, layout::StudyWord, 2) & layout::StudiesMask, c.storedStudies);
    }
}

// Month 0 is shown and then stored with the values it was loaded with.
TEST_F(EntryStoreTest, UnchangedEntryIsNotWrittenBack)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").Report(0, 0, true, 2).Report(2, 0, true, 1);
    b.AddPublisher("Luis", "Vega");
    Load(b);
    EntryLogic& e = Open(1);
    e.OpenMonthList();
    e.SelectMonth(0);
    e.CloseMonthList();
    // A change made behind the entry's back shows whether the copy is written.
    group.Record(1).bytes[0] = 0x77;
    e.SetFocus(IdcOk);
    e.OnEnter();
    ASSERT_TRUE(e.Ended());
    // The byte set behind the entry survives, so StoreBack found no difference and wrote nothing.
    // With no write it sets no late flag and no name is registered, though the status is still
    // updated once.
    EXPECT_EQ(group.Record(1).bytes[0], 0x77);
    EXPECT_FALSE(group.IsLateFlagSet(1, 0));
    EXPECT_EQ(owner.lastRegistered, QString("nadie"));
    EXPECT_EQ(owner.statusUpdates, 1);
}

// Ana is a regular pioneer in March with credit cell 0x1207, so only the low byte 7 is loaded and
// stored back. Luis is an auxiliary pioneer, so his stored 9 loads as 0 and is stored as 0.
TEST_F(EntryStoreTest, StoredCreditFollowsTheStatusOfTheMonth)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").Status(2, 0, StatusRegularPioneer).Report(2, 0, true, 0, 30).Credit(2, 0, 0x1207);
    b.AddPublisher("Luis", "Vega").Status(2, 0, StatusAuxPioneer).Report(2, 0, true, 0, 30).Credit(2, 0, 9);
    Load(b);
    EntryLogic& pioneer = Open(1);
    EXPECT_EQ(pioneer.Credit(), 7);
    pioneer.SetFocus(IdcOk);
    pioneer.OnEnter();
    EXPECT_EQ(Cell(1, layout::CreditHours, 2), 7);

    EntryLogic& aux = Open(2);
    EXPECT_EQ(aux.Credit(), 0);
    aux.SetFocus(IdcOk);
    aux.OnEnter();
    EXPECT_EQ(Cell(2, layout::CreditHours, 2), 0);
}

// Which months get the late-report flag after storing a month chosen from the list.
TEST_F(EntryStoreTest, LateReports)
{
    struct Case {
        const char* name;
        int reportMonth;
        int month;
        int hoursInFile; // hours already in the late month
        bool flagInFile;
        std::uint8_t status;
        bool flagAfter;
    };
    // An empty earlier month, a month after the report month and December seen from January all
    // get the flag. A month that already has hours keeps its flag as it was, and a special
    // pioneer's month gets none.
    const Case cases[] = {
        {"empty late month", 2, 0, 0, false, 0, true},
        {"late month with hours", 2, 0, 5, false, 0, false},
        {"late month with hours and flag", 2, 0, 5, true, 0, true},
        {"special pioneer", 2, 0, 0, false, StatusSpecialPioneer, false},
        {"month after the report month", 2, 7, 0, false, 0, true},
        {"December in January's slot", 0, 11, 0, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupBuilder b(5, c.reportMonth);
        // The hours box is offered by the report month's status.
        b.AddPublisher("Ana", "Ruiz")
            .StatusAll(StatusAuxPioneer)
            .Status(c.month, 0, c.status | StatusAuxPioneer)
            .Report(c.month, 0, c.hoursInFile != 0, 0, c.hoursInFile);
        // The flag is set in the raw builder bytes before loading.
        if (c.flagInFile)
            b.publishers[0].bytes[layout::LateFlagOffset(c.month)] = 1;
        b.AddPublisher("Luis", "Vega");
        Load(b, c.reportMonth, 0);
        EntryLogic& e = Open(1);
        e.OpenMonthList();
        e.SelectMonth(c.month);
        e.CloseMonthList();
        EXPECT_EQ(Text(IdcMonthName), GetMonthName(c.month, false, "esp"));
        // ClickParticipated toggles, so it is clicked only when the month is unticked.
        if (!Checked(IdcParticipated))
            e.ClickParticipated();
        Type(IdcHours, "4");
        Type(IdcStudies, "1");
        e.OnEnter();
        ASSERT_TRUE(e.Ended());
        EXPECT_EQ(Cell(1, layout::Hours, c.month, 0), 4);
        // The low 12 bits must be the participated bit and 1 study; the top four bits are left out
        // of the check.
        EXPECT_EQ(Cell(1, layout::StudyWord, c.month, 0) & 0x0FFF, layout::ParticipatedBit | 1);
        EXPECT_EQ(Cell(1, layout::Hours, c.month, 1), 0) << "never another year slot";
        EXPECT_EQ(Cell(1, layout::StudyWord, c.reportMonth, 0), 0) << "the report month stays as it was";
        EXPECT_EQ(group.IsLateFlagSet(1, c.month), c.flagAfter);
    }
}

// Selecting another month and then March again reloads March from the copy: the typed 25 is lost
// and the loaded 8 is shown.
TEST_F(EntryStoreTest, ChangingMonthDropsWhatWasTyped)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").Status(2, 0, StatusAuxPioneer).Report(2, 0, true, 0, 8);
    Load(b);
    EntryLogic& e = Open(1);
    Type(IdcHours, "25");
    e.OpenMonthList();
    e.SelectMonth(4);
    e.SelectMonth(2);
    e.CloseMonthList();
    EXPECT_EQ(Text(IdcHours), QString("8"));
    EXPECT_EQ(e.HoursValue(), 8);
}

// Month 0 is unticked, so both boxes hide although the status is auxiliary pioneer everywhere;
// back in March they show again.
TEST_F(EntryStoreTest, BoxVisibilityFollowsTheMonthSelected)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").StatusAll(StatusAuxPioneer).Report(2, 0, true, 1, 5).Report(0, 0, false, 0);
    Load(b);
    EntryLogic& e = Open(1);
    EXPECT_TRUE(Visible(IdcStudies));
    e.OpenMonthList();
    e.SelectMonth(0);
    EXPECT_FALSE(Checked(IdcParticipated));
    EXPECT_FALSE(Visible(IdcStudies));
    EXPECT_FALSE(Visible(IdcHours));
    e.SelectMonth(2);
    EXPECT_TRUE(Visible(IdcStudies));
    EXPECT_TRUE(Visible(IdcHours));
}

// Enter on the Cancel button ends the entry without storing. The record is as loaded and, unlike
// an unchanged store, there is no status update.
TEST_F(EntryStoreTest, CancelStoresNothing)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz");
    Load(b);
    const PublisherRecord original = group.Record(1);
    EntryLogic& e = Open(1);
    e.ClickParticipated();
    Type(IdcStudies, "3");
    e.SetFocus(IdcCancel);
    e.PressEnter();
    EXPECT_TRUE(e.Ended());
    EXPECT_FALSE(e.Stored());
    EXPECT_EQ(group.Record(1).bytes, original.bytes);
    EXPECT_EQ(owner.statusUpdates, 0);
}
