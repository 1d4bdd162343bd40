#include "data/history.h"
#include "group_fixture.h"

#include <vector>

using namespace rekol;

namespace {

class HistoryTest : public test::LoadedGroup {};

struct SlotCase {
    const char* name;
    int reportMonth;
    int yearSlot;
    std::vector<int> hours; // k = 0 .. 11, from a cell marked 100 * slot + month + 1
    friend void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }
};

class HistorySlots : public HistoryTest, public ::testing::WithParamInterface<SlotCase> {};

} // namespace

// Every cell of the record holds its own month and slot; the twelve months
// read back are the report month and the eleven before it, across the slots.
TEST_P(HistorySlots, TwelveMonthsNewestFirstAcrossTheYearSlots)
{
    const SlotCase& c = GetParam();
    GroupBuilder b(5, c.reportMonth);
    PublisherBuilder p = b.AddPublisher("Ana", "Ruiz");
    for (int m = 0; m < 12; ++m) {
        for (int s = 0; s < 3; ++s)
            p.Report(m, s, false, 0, 100 * s + m + 1);
    }
    Load(b, c.reportMonth, c.yearSlot);
    const PublisherHistory h = ReadPublisherHistory(group, 1, QDate(2026, 1, 1));
    ASSERT_EQ(h.months.size(), 12u);
    std::vector<int> hours;
    for (const MonthReport& r : h.months) {
        hours.push_back(r.hours);
        EXPECT_EQ(MonthsBack(c.reportMonth, c.yearSlot, static_cast<int>(hours.size()) - 1),
                  (MonthSlot{r.month, r.yearSlot}));
    }
    EXPECT_EQ(hours, c.hours);
}

INSTANTIATE_TEST_SUITE_P(
    ReportMonths, HistorySlots,
    ::testing::Values(
        SlotCase{"January", 0, 1, {101, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
        SlotCase{"February", 1, 0, {2, 1, 112, 111, 110, 109, 108, 107, 106, 105, 104, 103}},
        SlotCase{"December", 11, 0, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        SlotCase{"DecemberOddYear", 11, 1, {112, 111, 110, 109, 108, 107, 106, 105, 104, 103, 102, 101}}),
    [](const ::testing::TestParamInfo<SlotCase>& test) { return std::string(test.param.name); });

namespace {

struct ActivityCase {
    const char* name;
    std::vector<MonthSlot> participated; // cells with the participation bit
    std::vector<MonthSlot> figuresOnly;  // hours, studies and a note, no bit
    int months;                          // of the six before the report month
    Activity activity;
    friend void PrintTo(const ActivityCase& c, std::ostream* os) { *os << c.name; }
};

class ActivityEdges : public HistoryTest, public ::testing::WithParamInterface<ActivityCase> {};

// Report month February, year slot 0: R - 1 is January in slot 0, R - 2 ..
// R - 6 are December .. August of the year before, in slot 1.
constexpr int kFebruary = 1;
const std::vector<MonthSlot> kSixBefore = {{0, 0}, {11, 1}, {10, 1}, {9, 1}, {8, 1}, {7, 1}};
// February of slot 0 is February 2026, its reports still being collected.
const QDate kCollecting(2026, 3, 19);

} // namespace

TEST_P(ActivityEdges, SixMonthsBeforeTheReportMonthDecide)
{
    const ActivityCase& c = GetParam();
    GroupBuilder b(5, kFebruary);
    const int note = b.AddNote("Enfermo");
    PublisherBuilder p = b.AddPublisher("Ana", "Ruiz");
    for (const MonthSlot& at : c.participated)
        p.Report(at.month, at.yearSlot, true, 0);
    for (const MonthSlot& at : c.figuresOnly)
        p.Report(at.month, at.yearSlot, false, 3, 10).NoteLink(at.month, at.yearSlot, note);
    Load(b, kFebruary, 0);
    EXPECT_EQ(ParticipatedMonths(group, 1, kCollecting), c.months);
    EXPECT_EQ(PublisherActivity(group, 1, kCollecting), c.activity);
    const PublisherHistory h = ReadPublisherHistory(group, 1, kCollecting);
    EXPECT_EQ(h.activity, c.activity);
    EXPECT_EQ(h.participatedMonths, c.months);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ActivityEdges,
    ::testing::Values(
        ActivityCase{"Never", {}, {}, 0, Activity::Inactive},
        ActivityCase{"OnlyTheReportMonth", {{1, 0}}, {}, 0, Activity::Inactive},
        ActivityCase{"OnlyRMinusSix", {{7, 1}}, {}, 1, Activity::Irregular},
        ActivityCase{"OnlyRMinusSeven", {{6, 1}}, {}, 0, Activity::Inactive},
        ActivityCase{"OnlyRMinusOne", {{0, 0}}, {}, 1, Activity::Irregular},
        ActivityCase{"AllSix", kSixBefore, {}, 6, Activity::Active},
        ActivityCase{"AllButRMinusSix", {{0, 0}, {11, 1}, {10, 1}, {9, 1}, {8, 1}}, {}, 5, Activity::Irregular},
        // The same months in the report's own slot are the year after.
        ActivityCase{"SixMonthsOfTheWrongYear", {{11, 0}, {10, 0}, {9, 0}, {8, 0}, {7, 0}, {0, 1}}, {}, 0,
                     Activity::Inactive},
        ActivityCase{"FiguresAndNotesWithoutTheBit", {}, kSixBefore, 0, Activity::Inactive}),
    [](const ::testing::TestParamInfo<ActivityCase>& test) { return std::string(test.param.name); });

// One month's cells as the history row shows them.
TEST_F(HistoryTest, MonthReportReadsEachCell)
{
    GroupBuilder b(5, 2);
    const int note = b.AddNote("15 Escuela, \"aula\" 2");
    b.AddPublisher("Ana", "Ruiz")
        .Status(2, 0, 0x06) // regular pioneer, bits 2..7 set
        .Status(1, 0, StatusAuxPioneer)
        .Report(2, 0, true, 5, 70)
        .Credit(2, 0, 0x1214)
        .NoteLink(2, 0, note)
        .NoteLink(1, 0, 9) // past the note table: no text
        .Late(1);
    b.publishers[0].SetCell(layout::StudyWord, 2, 0, 0xF805); // bits 12..15 and the studies
    Load(b, 2, 0);

    const MonthReport march = ReadMonthReport(group, 1, 2, 0);
    EXPECT_EQ(march.status, StatusRegularPioneer);
    EXPECT_TRUE(march.participated);
    EXPECT_TRUE(march.reported);
    EXPECT_EQ(march.hours, 70);
    EXPECT_EQ(march.credit, 0x14);
    EXPECT_EQ(march.studies, 5);
    EXPECT_FALSE(march.IsAuxiliaryPioneer());
    EXPECT_FALSE(march.late);
    EXPECT_EQ(march.note, QByteArray("15 Escuela, \"aula\" 2"));

    const MonthReport february = ReadMonthReport(group, 1, 1, 0);
    EXPECT_TRUE(february.IsAuxiliaryPioneer());
    EXPECT_FALSE(february.participated);
    EXPECT_TRUE(february.reported); // a note link counts, even one past the table
    EXPECT_TRUE(february.note.isEmpty());
    EXPECT_TRUE(february.late);
    // Reading never hands out a note entry.
    EXPECT_EQ(group.noteCount, 1);

    const MonthReport january = ReadMonthReport(group, 1, 0, 0);
    EXPECT_EQ(january.status, StatusPublisher);
    EXPECT_FALSE(january.reported);
}

// Beyond the twelve months of the history the months go on back through the
// slots: the year before in the other slot, two years before in the report's
// own slot again.
TEST(MonthsBack, TwoYearsAcrossTheSlots)
{
    struct Case {
        int reportMonth;
        int k;
        MonthSlot at; // for report slot 0
        int yearsBack;
    };
    const Case cases[] = {
        {2, 0, {2, 0}, 0},   {2, 2, {0, 0}, 0},  {2, 3, {11, 1}, 1}, {2, 14, {0, 1}, 1},
        {2, 15, {11, 0}, 2}, {2, 23, {3, 0}, 2}, {2, 24, {2, 0}, 2}, {2, 27, {11, 1}, 3},
        {11, 11, {0, 0}, 0}, {11, 12, {11, 1}, 1}, {11, 23, {0, 1}, 1}, {0, 1, {11, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "R " << c.reportMonth << ", k " << c.k);
        EXPECT_EQ(MonthsBack(c.reportMonth, 0, c.k), c.at);
        EXPECT_EQ(MonthsBack(c.reportMonth, 1, c.k), (MonthSlot{c.at.month, 1 - c.at.yearSlot}));
        EXPECT_EQ(YearsBack(c.reportMonth, c.k), c.yearsBack);
    }
}

// The report month counts from the 20th of the month after it, when its
// reports should be in; before that the six months before it decide. The
// report month's year is the one of its slot's parity on that date.
TEST(FirstCountedMonthBack, TheTwentiethOfTheMonthAfter)
{
    struct Case {
        int reportMonth;
        int yearSlot;
        QDate today;
        int first;
    };
    const Case cases[] = {
        {2, 0, QDate(2026, 4, 1), 1},    // March 2026, collected in April
        {2, 0, QDate(2026, 4, 19), 1},   //
        {2, 0, QDate(2026, 4, 20), 0},   // the reports should be in
        {2, 0, QDate(2026, 5, 2), 0},    //
        {2, 0, QDate(2026, 12, 31), 0},  // a file left since
        {11, 0, QDate(2027, 1, 19), 1},  // December 2026, collected in January
        {11, 0, QDate(2027, 1, 20), 0},  //
        {11, 1, QDate(2026, 1, 19), 1},  // December 2025
        {11, 1, QDate(2026, 1, 20), 0},  //
        {0, 1, QDate(2027, 2, 19), 1},   // January 2027
        {0, 1, QDate(2027, 2, 20), 0},   //
        {10, 1, QDate(2025, 12, 19), 1}, // November 2025, due in December
        {10, 1, QDate(2025, 12, 20), 0}, //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "R " << c.reportMonth << ", slot " << c.yearSlot << ", "
                                        << c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FirstCountedMonthBack(c.reportMonth, c.yearSlot, c.today), c.first);
    }
}

namespace {

struct CountedCase {
    const char* name;
    int reportMonth;
    int yearSlot;
    std::vector<int> participated; // months back from the report month
    QDate today;
    int months;
    Activity activity;
    friend void PrintTo(const CountedCase& c, std::ostream* os) { *os << c.name; }
};

class CountedMonths : public HistoryTest, public ::testing::WithParamInterface<CountedCase> {};

const std::vector<int> kReportMonthAndFiveBefore = {0, 1, 2, 3, 4, 5};

} // namespace

// The same record judged on either side of the 20th: the report month in or
// out, R - 6 out or in, across the year slots.
TEST_P(CountedMonths, TheDateDecidesWhichSixMonthsCount)
{
    const CountedCase& c = GetParam();
    GroupBuilder b(5, c.reportMonth);
    PublisherBuilder p = b.AddPublisher("Ana", "Ruiz");
    for (int k : c.participated) {
        const MonthSlot at = MonthsBack(c.reportMonth, c.yearSlot, k);
        p.Report(at.month, at.yearSlot, true, 0);
    }
    Load(b, c.reportMonth, c.yearSlot);
    EXPECT_EQ(ParticipatedMonths(group, 1, c.today), c.months);
    EXPECT_EQ(PublisherActivity(group, 1, c.today), c.activity);
    const PublisherHistory h = ReadPublisherHistory(group, 1, c.today);
    EXPECT_EQ(h.participatedMonths, c.months);
    EXPECT_EQ(h.activity, c.activity);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, CountedMonths,
    ::testing::Values(
        // January 2027 (slot 1): R - 1 .. R - 6 are December .. July of slot 0.
        CountedCase{"JanuaryOnTheNineteenth", 0, 1, kReportMonthAndFiveBefore, QDate(2027, 2, 19), 5,
                    Activity::Irregular},
        CountedCase{"JanuaryOnTheTwentieth", 0, 1, kReportMonthAndFiveBefore, QDate(2027, 2, 20), 6,
                    Activity::Active},
        CountedCase{"OnlyRMinusSixOnTheNineteenth", 0, 1, {6}, QDate(2027, 2, 19), 1, Activity::Irregular},
        CountedCase{"OnlyRMinusSixOnTheTwentieth", 0, 1, {6}, QDate(2027, 2, 20), 0, Activity::Inactive},
        // December 2026 (slot 0), judged in January 2027: all in slot 0.
        CountedCase{"DecemberOnTheNineteenth", 11, 0, {0}, QDate(2027, 1, 19), 0, Activity::Inactive},
        CountedCase{"DecemberOnTheTwentieth", 11, 0, {0}, QDate(2027, 1, 20), 1, Activity::Irregular},
        // March 2026 (slot 0): R - 3 .. R - 5 in slot 1.
        CountedCase{"MarchOnTheTwentieth", 2, 0, kReportMonthAndFiveBefore, QDate(2026, 4, 20), 6,
                    Activity::Active}),
    [](const ::testing::TestParamInfo<CountedCase>& test) { return std::string(test.param.name); });

namespace {

struct ChangeCase {
    const char* name;
    std::vector<int> participated; // months back from March 2026 (slot 0)
    QDate today;
    std::vector<std::pair<int, Activity>> changes; // month back, activity passed into
    Activity activity;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class ActivityChanges : public HistoryTest, public ::testing::WithParamInterface<ChangeCase> {};

const QDate kMarchCollected(2026, 4, 10);
const QDate kMarchIn(2026, 4, 20);

} // namespace

// Month by month over the twelve months shown, each judged by the six months
// ending with it: the month whose report changed the judgement is marked.
TEST_P(ActivityChanges, TheMonthAPublisherPassedIntoAnActivity)
{
    const ChangeCase& c = GetParam();
    constexpr int kMarch = 2;
    GroupBuilder b(5, kMarch);
    PublisherBuilder p = b.AddPublisher("Ana", "Ruiz");
    for (int k : c.participated) {
        const MonthSlot at = MonthsBack(kMarch, 0, k);
        p.Report(at.month, at.yearSlot, true, 0);
    }
    Load(b, kMarch, 0);
    const PublisherHistory h = ReadPublisherHistory(group, 1, c.today);
    std::vector<std::optional<Activity>> expected(HistoryMonths);
    for (const auto& [k, activity] : c.changes)
        expected[static_cast<std::size_t>(k)] = activity;
    EXPECT_EQ(h.changes, expected);
    EXPECT_EQ(h.activity, c.activity);
}

INSTANTIATE_TEST_SUITE_P(
    Histories, ActivityChanges,
    ::testing::Values(
        ChangeCase{"NeverChanged", {}, kMarchCollected, {}, Activity::Inactive},
        ChangeCase{"AlwaysActive", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, kMarchCollected,
                   {}, Activity::Active},
        // Active up to k = 10; a gap k = 4 .. 9; back at k = 3.
        ChangeCase{"ActiveThenAwayThenBack",
                   {0, 1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17},
                   kMarchCollected,
                   {{9, Activity::Irregular}, {4, Activity::Inactive}, {3, Activity::Irregular}},
                   Activity::Irregular},
        // Six months in a row again: active once March counts, not before.
        ChangeCase{"ActiveAgainWithTheReportMonthStillOut",
                   {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17},
                   kMarchCollected,
                   {{11, Activity::Irregular}, {6, Activity::Inactive}, {5, Activity::Irregular}},
                   Activity::Irregular},
        ChangeCase{"ActiveAgainWithTheReportMonthIn",
                   {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17},
                   kMarchIn,
                   {{11, Activity::Irregular}, {6, Activity::Inactive}, {5, Activity::Irregular}, {0, Activity::Active}},
                   Activity::Active},
        // The oldest month shown is judged against six months older still.
        ChangeCase{"TheOldestMonthShown", {11}, kMarchCollected, {{11, Activity::Irregular}, {5, Activity::Inactive}},
                   Activity::Inactive}),
    [](const ::testing::TestParamInfo<ChangeCase>& test) { return std::string(test.param.name); });
