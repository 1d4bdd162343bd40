// The report rules on their own, without the dialog: which fields a month
// asks for, what it says, whether it is late and still counts, the checks,
// and what storing a month writes into the group.
#include "entry/report_rules.h"
#include "entry/tests/entry_fixture.h"
#include "res/string_table.h"

#include <functional>

using namespace rekol;
using namespace rekol::test;

namespace {

// Tests ReportRules directly on a loaded group. A ReportRules object works on a copy of one
// publisher's record: Load fills a TypedReport for a month and slot, and Store, StoreBack,
// StoreNote and KeepNote write parts of that copy back into the group. SetUp loads two publishers,
// and Rules() rebuilds the rules from the group's current record, so each case starts from a fresh
// copy. The cases compare record bytes, cells read through layout offsets, warnings, fields and
// failures with expected values. A refused store is checked to leave the serialized group
// unchanged.
constexpr int March = 2;
constexpr int January = 0;

class ReportRulesTest : public EntryTest {
protected:
    void SetUp() override
    {
        GroupBuilder b;
        // Ana's March of slot 0 is participated with 2 studies and 10 hours; Luis has nothing.
        b.AddPublisher("Ana", "Ruiz").Report(March, 0, true, 2, 10);
        b.AddPublisher("Luis", "Vega");
        Load(b);
    }

    // Rules on a fresh copy of record i, showing month m of slot 0 with the
    // hours asked for as the month's status asks.
    ReportRules& Rules(int i = 1, int m = March)
    {
        // emplace replaces any earlier rules and copies record i as it stands now, so changes made
        // to the group before the call are in the copy.
        rules.emplace(group, i);
        // Hours are asked for when that month's status marks a pioneer.
        rules->Load(m, 0, rules->Pioneer(m, 0));
        return *rules;
    }

    // Empty until Rules() is first called; each call replaces it.
    std::optional<ReportRules> rules;
};

} // namespace

TEST_F(ReportRulesTest, StoreBackComparesTheMonthInEverySlot)
{
    struct Case {
        const char* name;
        std::size_t offset;
        bool written;
    };
    // A changed byte in hours, status or credit of March is written back in any slot. Another
    // month, the note link and the name are not.
    const Case cases[] = {
        {"hours of slot 2", layout::CellOffset(layout::Hours, March, 2), true},
        {"status of slot 1", layout::StatusOffset(March, 1), true},
        {"credit of slot 0", layout::CellOffset(layout::CreditHours, March, 0), true},
        {"hours of another month", layout::CellOffset(layout::Hours, March + 1, 0), false},
        {"the month's note link", layout::CellOffset(layout::NoteIndex, March, 0), false},
        {"the first name", layout::FirstName, false},
    };
    const PublisherRecord original = group.Record(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.Record(1) = original;
        ReportRules& r = Rules();
        // The copy and the group's record differ in that byte.
        group.Record(1).bytes[c.offset] ^= 1;
        EXPECT_EQ(r.StoreBack(March, false, false, false), c.written);
        // When StoreBack writes, the whole record equals the copy again; when it does not, the
        // flipped byte keeps them apart.
        EXPECT_EQ(group.Record(1).bytes == r.RecordCopy().bytes, c.written);
    }
}

TEST_F(ReportRulesTest, LateFlagOnlyForAWrittenLateMonthThatCounts)
{
    struct Case {
        bool changed;
        bool isLate;
        bool notCounted;
        bool flag;
    };
    // The flag is set only for a changed month that is late and still counts. StoreBack returns
    // changed as its written result.
    const Case cases[] = {
        {true, true, false, true},
        {true, true, true, false},
        {true, false, false, false},
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.changed << c.isLate << c.notCounted);
        // The flag is cleared first, so each case shows only what StoreBack sets.
        group.Record(1).bytes[layout::LateFlagOffset(March)] = 0;
        EXPECT_EQ(Rules().StoreBack(March, c.changed, c.isLate, c.notCounted), c.changed);
        EXPECT_EQ(group.IsLateFlagSet(1, March), c.flag);
    }
}

TEST_F(ReportRulesTest, NoteLinks)
{
    struct Case {
        const char* name;
        const char* text;
        int k;
        NoteStored result;
        int copyLink;  // link of the month in the copy afterwards
        int groupLink; // link of the month in the group's record afterwards
        int noteCount; // before: 3
    };
    // Ana's March links to entry 2 of three. Editing an entry in use changes only the copy's link,
    // so the group keeps 2. The entry right after the last one becomes entry 4: it is linked in
    // both records and raises noteCount to 4. Entry 0 or any entry past that one is refused, which
    // leaves the copy unlinked while the group keeps its link.
    const Case cases[] = {
        {"the last entry in use, in place", "cambiada", 3, NoteStored::Written, 3, 2, 3},
        {"an entry before the last", "cambiada", 1, NoteStored::Written, 1, 2, 3},
        {"the entry after the last in use", "nueva", 4, NoteStored::Written, 4, 4, 4},
        {"past that entry", "nueva", 5, NoteStored::Refused, 0, 2, 3},
        {"no entry", "nueva", 0, NoteStored::Refused, 0, 2, 3},
        {"blank text", " nota", 1, NoteStored::Removed, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupBuilder b;
        b.AddNote("uno");
        const int linked = b.AddNote("dos");
        b.AddNote("tres");
        b.AddPublisher("Ana", "Ruiz").NoteLink(March, 0, linked);
        b.AddPublisher("Luis", "Vega");
        Load(b);
        ReportRules& r = Rules();
        EXPECT_EQ(r.StoreNote(March, 0, c.k, QString::fromUtf8(c.text)), c.result);
        EXPECT_EQ(r.RecordCopy().Cell(layout::NoteIndex, March, 0), c.copyLink);
        EXPECT_EQ(Cell(1, layout::NoteIndex, March), c.groupLink);
        EXPECT_EQ(group.noteCount, c.noteCount);
        // Where the note was written, entry k holds exactly the typed bytes.
        if (c.result == NoteStored::Written) {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(group.Note(c.k).data())), QByteArray(c.text));
        }
    }
}

TEST_F(ReportRulesTest, NewNotesGrowTheTableBeyondItsRoomAtLoading)
{
    ReportRules& r = Rules();
    // The table has room for the notes of the file and 100 more.
    for (int k = 1; k <= 150; ++k) {
        // Each k is the entry right after the last in use, so every store appends and noteCount
        // follows k up to 150.
        ASSERT_EQ(r.StoreNote(March, 0, k, QStringLiteral("nota %1").arg(k)), NoteStored::Written) << k;
        ASSERT_EQ(group.noteCount, k);
    }
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(group.Note(150).data())), QByteArray("nota 150"));
    // A new entry is linked in the group's record at once, so the month ends up linked to 150.
    EXPECT_EQ(Cell(1, layout::NoteIndex, March), 150);
}

// Which boxes a month asks for follows its status, the participation and
// whether hours are asked for (a pioneer, or "Precursor Auxiliar" ticked).
TEST_F(ReportRulesTest, FieldsFollowTheStatusTheParticipationAndTheAuxState)
{
    struct Case {
        std::uint8_t statusByte;
        bool participated;
        bool auxTicked; // hours asked for whatever the status says
        bool pioneer;   // as the status says
        EntryFields fields;
    };
    // Without participation a month asks only for the auxiliary tick; participation adds studies.
    // Hours come with a pioneer status or the auxiliary tick. Statuses 2 and 0xFE drop the
    // auxiliary tick and ask for credit, and status 3, unticked, asks for nothing.
    const Case cases[] = {
        {0, false, false, false, {.auxPioneer = true}},
        {0, true, false, false, {.auxPioneer = true, .studies = true}},
        {0, true, true, false, {.auxPioneer = true, .hours = true, .studies = true}},
        {1, true, false, true, {.auxPioneer = true, .hours = true, .studies = true}},
        {1, false, false, true, {.auxPioneer = true}},
        {2, true, false, true, {.hours = true, .studies = true, .credit = true}},
        {3, false, false, true, {}},
        {4, true, false, true, {.auxPioneer = true, .hours = true, .studies = true}},
        {0xFE, true, false, true, {.hours = true, .studies = true, .credit = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.statusByte));
        // Only the status byte of March slot 0 changes, and Rules() copies the record after it.
        group.Record(1).bytes[layout::StatusOffset(March, 0)] = c.statusByte;
        ReportRules& r = Rules();
        EXPECT_EQ(r.Pioneer(March, 0), c.pioneer);
        EXPECT_EQ(r.Fields(c.participated, c.pioneer || c.auxTicked), c.fields);
    }
}

TEST_F(ReportRulesTest, AMonthAsLoaded)
{
    struct Case {
        const char* name;
        std::function<void(PublisherBuilder&)> make;
        bool participationStored;
        bool participated;
        bool auxPioneer;
        int statusLabel;
        int appointmentLabel;
        int groupNumber;
        std::uint8_t credit;
        const char* note;
    };
    // Hours stored with the participation unset still load as participated, while
    // participationStored reports the stored bit. A special pioneer's stored credit of 9 loads as
    // 0. The note ' 20 ' shows trimmed and gives the regular pioneer 20 credit hours.
    const Case cases[] = {
        {"a publisher", [](PublisherBuilder&) {}, false, false, false, 0, 0, 5, 0, ""},
        {"hours stored without participation",
         [](PublisherBuilder& p) { p.Report(March, 0, false, 0, 7); }, false, true, false, 0, 0, 5, 0, ""},
        {"an auxiliary pioneer, elder, group -3",
         [](PublisherBuilder& p) { p.Status(March, 0, 0xA5).Appointment(2).Group(-3).Report(March, 0, true, 1); },
         true, true, true, IDS_STATUS_AUX, IDS_APPOINTMENT_FIRST + 2, -3, 0, ""},
        {"a regular pioneer with credit in the note",
         [](PublisherBuilder& p) { p.StatusAll(StatusRegularPioneer).Report(March, 0, true, 0, 30).NoteLink(March, 0, 1); },
         true, true, false, IDS_STATUS_REGULAR, 0, 5, 20, "20"},
        {"a special pioneer's credit is none",
         [](PublisherBuilder& p) { p.StatusAll(StatusSpecialPioneer).Credit(March, 0, 9).Appointment(7); }, false,
         false, false, IDS_STATUS_SPECIAL, IDS_APPOINTMENT_FIRST + 3, 5, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupBuilder b;
        // Note 1 is ' 20 ' in every case; only the regular pioneer's March links to it.
        b.AddNote(" 20 ");
        PublisherBuilder p = b.AddPublisher("Ana", "Ruiz");
        c.make(p);
        Load(b);
        ReportRules r(group, 1);
        const MonthShown shown = r.Load(March, 0, r.Pioneer(March, 0));
        EXPECT_EQ(shown.participationStored, c.participationStored);
        EXPECT_EQ(shown.report.participated, c.participated);
        EXPECT_EQ(shown.report.auxPioneer, c.auxPioneer);
        // The loaded texts are the stored figures written as plain numbers.
        EXPECT_EQ(shown.report.hours, QString::number(shown.hours));
        EXPECT_EQ(shown.report.studies, QString::number(shown.studies));
        // asked follows Fields for the participation as loaded, not as stored.
        EXPECT_EQ(shown.report.asked, r.Fields(c.participated, r.Pioneer(March, 0)));
        EXPECT_EQ(shown.statusLabel, c.statusLabel);
        EXPECT_EQ(shown.appointmentLabel, c.appointmentLabel);
        EXPECT_EQ(shown.groupNumber, c.groupNumber);
        EXPECT_EQ(r.Credit(), c.credit);
        EXPECT_EQ(r.Note(), QString(c.note));
        EXPECT_EQ(shown.failure, std::nullopt);
    }
}

// A full note table is said when a month without a note is shown, as a
// value; a month with a note can still be edited.
TEST_F(ReportRulesTest, AFullNoteTableIsAFailureOfTheMonthWithoutANote)
{
    GroupBuilder b;
    for (int k = 1; k <= layout::MaxNotes; ++k)
        b.AddNote(QByteArray::number(k));
    b.AddPublisher("Ana", "Ruiz").NoteLink(March, 0, 254);
    Load(b);
    ReportRules r(group, 1);
    // March links to entry 254, so it loads without failure and keeps that number.
    EXPECT_EQ(r.Load(March, 0, false).failure, std::nullopt);
    EXPECT_EQ(r.NoteNumber(), 254);
    // January has no note and no entry is left. Load returns the failure with no icon, the note
    // number becomes 0, and KeepNote then refuses any text without touching noteCount.
    const std::optional<Failure> full = r.Load(January, 0, false).failure;
    ASSERT_NE(full, std::nullopt);
    EXPECT_EQ(full->message, IDS_NOTES_FULL);
    EXPECT_EQ(full->icon, MessageIcon::None);
    EXPECT_EQ(full->Text(), QString("No hay suficiente espacio para notas."));
    EXPECT_EQ(r.NoteNumber(), 0);
    EXPECT_EQ(r.KeepNote("nueva", 0).stored, NoteStored::Refused);
    EXPECT_EQ(group.noteCount, 254);
}

TEST_F(ReportRulesTest, WarningsAndTheLateState)
{
    using K = EntryWarningKind;
    struct Case {
        const char* name;
        int month;           // month shown (report month March)
        int hours;           // hours of the month shown
        std::uint8_t status; // status byte of the month shown
        std::uint8_t reportStatus;
        bool lateFlag;
        std::vector<EntryWarning> warnings;
        std::vector<EntryWarning> whileChoosing; // without the late line
        bool isLate, notCounted;
    };
    const EntryWarning tabulatedMarch{K::Tabulated, March, "Ana Ruiz"};
    const EntryWarning tabulatedJanuary{K::Tabulated, January, "Ana Ruiz"};
    const EntryWarning counted{K::Counted, March, {}};
    const EntryWarning notCounted{K::NotCounted, March, {}};
    const EntryWarning special{K::SpecialPioneer, 0, {}};
    // Hours in the shown month add a Tabulated line naming the publisher. A special pioneer status
    // in the shown month or in March gives only the special line, and such a month never counts.
    // The report month counts, as does a late month that has nothing or has its flag set; a late
    // month with hours and no flag does not. Warnings(false) drops the count line only for late
    // months.
    const Case cases[] = {
        {"nothing reported", March, 0, 0, 0, false, {}, {}, false, false},
        {"hours of the report month", March, 12, 0, 0, false, {tabulatedMarch, counted}, {tabulatedMarch, counted},
         false, false},
        {"special pioneer", March, 0, 3, 3, false, {special}, {special}, false, true},
        {"special pioneer with hours", March, 40, 3, 3, false, {tabulatedMarch, special}, {tabulatedMarch, special},
         false, true},
        {"late month, nothing there", January, 0, 0, 0, false, {counted}, {}, true, false},
        {"late month with hours", January, 5, 0, 0, false, {tabulatedJanuary, notCounted}, {tabulatedJanuary}, true,
         true},
        {"late month with hours, flag set", January, 5, 0, 0, true, {tabulatedJanuary, counted}, {tabulatedJanuary},
         true, false},
        {"late month of a special pioneer", January, 0, 3, 0, false, {special}, {special}, true, true},
        {"special pioneer in the report month only", January, 0, 0, 3, false, {special}, {special}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupBuilder b;
        // The report month's status is set first, so when the shown month is March its own status
        // is the one kept.
        PublisherBuilder p = b.AddPublisher("Ana", "Ruiz").Status(March, 0, c.reportStatus).Status(c.month, 0, c.status);
        // Participation is stored only when there are hours.
        p.Report(c.month, 0, c.hours != 0, 0, c.hours);
        if (c.lateFlag)
            p.Late(c.month);
        Load(b);
        ReportRules& r = Rules(1, c.month);
        EXPECT_EQ(r.Warnings(true), c.warnings);
        EXPECT_EQ(r.Warnings(false), c.whileChoosing);
        EXPECT_EQ(r.IsLate(), c.isLate);
        EXPECT_EQ(r.NotCounted(), c.notCounted);
    }
}

TEST_F(ReportRulesTest, WarningTextIsTheOnePlaceOfTheTexts)
{
    using K = EntryWarningKind;
    const QString tabulated = QString::fromUtf8("- AVISO -   Ya se tabuló el informe de Enero para Ana Ruiz.");
    const QString counted = QString::fromUtf8("Cualquier cambio aparecerá en el informe de Marzo a la Sucursal.");
    const QString notCounted = QString::fromUtf8("Cualquier cambio NO aparecerá en el informe de Marzo a la Sucursal.");
    const QString special = QString::fromUtf8("Precursores Especiales NO aparecerán en el informe a la Sucursal.");
    // An empty list gives an empty string. The count or special line always comes second, so
    // without a Tabulated line the text begins with a newline.
    EXPECT_EQ(WarningText({}, "esp"), QString());
    EXPECT_EQ(WarningText({{K::Tabulated, January, "Ana Ruiz"}, {K::NotCounted, March, {}}}, "esp"),
              tabulated + "\n" + notCounted);
    EXPECT_EQ(WarningText({{K::Counted, March, {}}}, "esp"), "\n" + counted);
    EXPECT_EQ(WarningText({{K::SpecialPioneer, 0, {}}}, "esp"), "\n" + special);
}

TEST_F(ReportRulesTest, ChecksOfWhatWasTyped)
{
    struct Case {
        const char* check;
        const char* text;
        unsigned value;
        int message; // 0: accepted
        QStringList arguments;
    };
    // Studies accept 0 to 63 with spaces around them; fractions and empty text are not numbers.
    // Hours accept 0 to 65535, read '1.5' as 1 and empty text as 0, and report any larger value,
    // however long, as out of range with the bounds as arguments.
    const Case cases[] = {
        {"studies", "63", 63, 0, {}},
        {"studies", " 7 ", 7, 0, {}},
        {"studies", "64", 0, IDS_OUT_OF_RANGE, {"0", "63"}},
        {"studies", "1.5", 0, IDS_NOT_A_NUMBER, {}},
        {"studies", "", 0, IDS_NOT_A_NUMBER, {}},
        {"hours", "65535", 65535, 0, {}},
        {"hours", "1.5", 1, 0, {}},
        {"hours", "", 0, 0, {}},
        {"hours", "65536", 0, IDS_OUT_OF_RANGE, {"0", "65535"}},
        {"hours", "999999999999", 0, IDS_OUT_OF_RANGE, {"0", "65535"}},
    };
    ReportRules& r = Rules();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.check << " " << c.text);
        const QString text = QString::fromUtf8(c.text);
        const CheckedFigure f = QByteArray(c.check) == "studies" ? r.CheckStudies(text) : r.CheckHours(text);
        EXPECT_EQ(f.failure.has_value(), c.message != 0);
        if (f.failure) {
            EXPECT_EQ(f.failure->message, c.message);
            EXPECT_EQ(f.failure->arguments, c.arguments);
            EXPECT_EQ(f.failure->icon, MessageIcon::Warning);
        } else {
            EXPECT_EQ(f.value, c.value);
        }
    }
    // CheckNote accepts these characters and names the one it cannot store as the message's
    // argument.
    EXPECT_EQ(r.CheckNote(QString::fromUtf8("niño € 100%")), std::nullopt);
    const std::optional<Failure> omega = r.CheckNote(QString::fromUtf8("visita Ω"));
    ASSERT_NE(omega, std::nullopt);
    EXPECT_EQ(omega->message, IDS_NOTE_NOT_STORABLE);
    EXPECT_EQ(omega->arguments, QStringList{QString::fromUtf8("Ω")});
}

TEST_F(ReportRulesTest, TicksAndWhatTheyDoToTheFigures)
{
    struct Case {
        const char* name;
        std::function<void(const ReportRules&, TypedReport&)> click;
        TypedReport before;
        TypedReport after;
    };
    const EntryFields none{.auxPioneer = true};
    const EntryFields studies{.auxPioneer = true, .studies = true};
    const EntryFields both{.auxPioneer = true, .hours = true, .studies = true};
    // Unticking participation zeroes both texts and asks only for the auxiliary tick. Ticking the
    // auxiliary box asks for hours, and hours typed as '00' tick the participation; with '0' it
    // stays unticked and studies '7' are cleared to '0'. Unticking it keeps the texts, even
    // '70000', and stops asking for hours.
    const Case cases[] = {
        {"unticked: no hours, no studies", [](const ReportRules& r, TypedReport& t) { r.SetParticipated(t, false); },
         {true, false, true, "12", "3", both}, {false, false, true, "0", "0", none}},
        {"ticked, not a pioneer", [](const ReportRules& r, TypedReport& t) { r.SetParticipated(t, true); },
         {false, false, false, "0", "4", none}, {true, false, false, "0", "4", studies}},
        {"auxiliary ticked: hours typed tick the participation",
         [](const ReportRules& r, TypedReport& t) { r.SetAuxPioneer(t, true); }, {false, false, false, "00", "0", none},
         {true, true, true, "00", "0", both}},
        {"auxiliary ticked without hours", [](const ReportRules& r, TypedReport& t) { r.SetAuxPioneer(t, true); },
         {false, false, false, "0", "7", none}, {false, true, true, "0", "0", none}},
        {"auxiliary unticked: hours are no longer asked for",
         [](const ReportRules& r, TypedReport& t) { r.SetAuxPioneer(t, false); }, {true, true, true, "70000", "1", both},
         {true, false, false, "70000", "1", studies}},
    };
    // SetParticipated and SetAuxPioneer are const here, so one rules object serves every case and
    // only the TypedReport changes.
    ReportRules& r = Rules();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypedReport t = c.before;
        c.click(r, t);
        EXPECT_EQ(t.participated, c.after.participated);
        EXPECT_EQ(t.auxPioneer, c.after.auxPioneer);
        EXPECT_EQ(t.pioneer, c.after.pioneer);
        EXPECT_EQ(t.hours, c.after.hours);
        EXPECT_EQ(t.studies, c.after.studies);
        EXPECT_EQ(t.asked, c.after.asked);
    }
}

// Storing a month, and every refusal: a refused report leaves the group's
// bytes as they were.
TEST_F(ReportRulesTest, StoreWritesTheMonthAsTheEntryDoes)
{
    struct Case {
        const char* name;
        int month;
        std::function<void(TypedReport&)> type;
        std::optional<QString> note;
        EntryField refused; // None: stored
        bool written;
        bool lateFlag;
        std::function<void(PublisherRecord&)> expect; // the record afterwards, from the one before
    };
    // Hours not asked for are still stored, '1.5' as 1. January is late and counts, so its flag is
    // set; month 4 is late and no longer counts, so it is not. A note the file cannot hold refuses
    // the whole store, valid studies included.
    const Case cases[] = {
        {"nothing changed", March, [](TypedReport&) {}, std::nullopt, EntryField::None, false, false,
         [](PublisherRecord&) {}},
        {"studies", March, [](TypedReport& t) { t.studies = "3"; }, std::nullopt, EntryField::None, true, false,
         [](PublisherRecord& r) { r.SetCell(layout::StudyWord, March, 0, layout::ParticipatedBit | 3); }},
        {"hours not asked for are stored as typed", March, [](TypedReport& t) { t.hours = "1.5"; }, std::nullopt,
         EntryField::None, true, false, [](PublisherRecord& r) { r.SetCell(layout::Hours, March, 0, 1); }},
        {"a late month that counts", January, [](TypedReport& t) { t.studies = "1"; }, std::nullopt,
         EntryField::None, true, true, [](PublisherRecord& r) {
             r.SetCell(layout::StudyWord, January, 0, layout::ParticipatedBit | 1);
             r.bytes[layout::LateFlagOffset(January)] = 1;
         }},
        {"a late month that no longer counts", 4, [](TypedReport& t) { t.studies = "1"; }, std::nullopt,
         EntryField::None, true, false,
         [](PublisherRecord& r) { r.SetCell(layout::StudyWord, 4, 0, layout::ParticipatedBit | 1); }},
        {"a note changed writes the record", March, [](TypedReport&) {}, QString("de viaje"), EntryField::None, true,
         false, [](PublisherRecord& r) { r.SetCell(layout::NoteIndex, March, 0, 1); }},
        {"studies out of range", March, [](TypedReport& t) { t.studies = "64"; }, std::nullopt, EntryField::Studies,
         false, false, [](PublisherRecord&) {}},
        {"hours out of range", March, [](TypedReport& t) { t.hours = "70000"; }, std::nullopt, EntryField::Hours,
         false, false, [](PublisherRecord&) {}},
        {"a note the file cannot hold", March, [](TypedReport& t) { t.studies = "3"; }, QString::fromUtf8("Ω"),
         EntryField::Note, false, false, [](PublisherRecord&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupBuilder b;
        // Ana has March with 2 studies and month 4 with 9 hours, and the table is empty, so a kept
        // note becomes entry 1.
        b.AddPublisher("Ana", "Ruiz").Report(March, 0, true, 2).Report(4, 0, true, 0, 9);
        b.AddPublisher("Luis", "Vega");
        Load(b);
        // The serialized group from before the store lets a refused case show that nothing was
        // written.
        const QByteArray before = GroupFile::Serialize(group);
        PublisherRecord expected = group.Record(1);
        ReportRules r(group, 1);
        TypedReport t = r.Load(c.month, 0, false).report;
        // Studies are asked for in every case, whatever the loaded participation says.
        t.asked.studies = true;
        c.type(t);
        const StoreResult result = r.Store(c.month, t, c.note);
        EXPECT_EQ(result.field, c.refused);
        EXPECT_EQ(result.failure.has_value(), c.refused != EntryField::None);
        if (result.failure) {
            EXPECT_EQ(GroupFile::Serialize(group), before);
            // A refused store is checked only for leaving the group untouched.
            continue;
        }
        EXPECT_EQ(result.written, c.written);
        // Every stored case participated, January included, where only studies were typed.
        EXPECT_TRUE(result.participated);
        // expected starts as the record from before, and each case changes only the bytes it
        // should, so any other written byte fails the comparison.
        c.expect(expected);
        EXPECT_EQ(group.Record(1).bytes, expected.bytes);
        EXPECT_EQ(group.IsLateFlagSet(1, c.month), c.lateFlag);
        // Only a kept note takes an entry of the empty table.
        EXPECT_EQ(group.noteCount, c.note ? 1 : 0);
    }
}
