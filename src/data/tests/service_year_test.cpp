#include "data/history.h"
#include "data/service_year.h"
#include "group_fixture.h"

#include <optional>
#include <vector>

using namespace rekol;

namespace {

class ServiceYearTest : public test::LoadedGroup {
protected:
    void LoadOn(const GroupBuilder& builder, int reportMonth, int yearSlot, QDate today)
    {
        Load(builder, reportMonth, yearSlot);
        today_ = today;
    }

    QDate today_ = QDate::currentDate();
};

constexpr int kJanuary = 0;
constexpr int kFebruary = 1;
constexpr int kSeptember = 8;
constexpr int kOctober = 9;
constexpr int kNovember = 10;
constexpr int kDecember = 11;

// Report month February 2024 (slot 0): the service year 2024 runs from
// September 2023 (slot 1) to February. Each figure below is counted by hand;
// the cells of the same months in the wrong slot hold figures that must not
// count.
GroupBuilder FebruaryGroup()
{
    GroupBuilder b(5, kFebruary);
    b.AddPublisher("Ana", "Ruiz")
        .Report(kSeptember, 1, true, 2)
        .Report(kOctober, 1, true, 1)
        .Report(kJanuary, 0, true, 3)
        .Report(kFebruary, 0, true, 1)
        .Report(kSeptember, 0, true, 9); // September 2022
    PublisherBuilder jose = b.AddPublisher(QString::fromUtf8("José"), QString::fromUtf8("Muñoz"));
    jose.StatusAll(StatusRegularPioneer);
    const int hours[] = {50, 55, 60, 45};
    for (int m = kSeptember; m <= kDecember; ++m)
        jose.Report(m, 1, true, 0, hours[m - kSeptember]).Credit(m, 1, 5);
    jose.Report(kJanuary, 0, true, 0, 70).Report(kFebruary, 0, true, 0, 52);
    jose.Report(kOctober, 0, true, 0, 99).Report(kJanuary, 1, true, 0, 98); // the wrong years
    b.AddPublisher("Luis", "Abad")
        .Status(kDecember, 1, StatusAuxPioneer)
        .Report(kDecember, 1, true, 0, 30)
        .Status(kFebruary, 0, StatusAuxPioneer)
        .Report(kFebruary, 0, true, 0, 15);
    // A special pioneer who has reported only January so far.
    b.AddPublisher("Eva", "Soto").StatusAll(StatusSpecialPioneer).Report(kJanuary, 0, true, 4, 130);
    // Ill in November: reported, without participating.
    b.AddPublisher("Marta", "Molina").NoteLink(kNovember, 1, b.AddNote("Enferma"));
    return b;
}

struct MonthCount {
    int month;
    int yearSlot;
    int reported;
    int auxiliaryHours;
    int regularHours;
    int specialHours;
    int studies;
    // Averages in tenths.
    std::optional<int> studiesPerReported;
    std::optional<int> auxiliaryPerPioneer;
    std::optional<int> regularPerPioneer;
    std::optional<int> specialPerPioneer;
};

} // namespace

TEST_F(ServiceYearTest, FebruaryCountedByHand)
{
    LoadOn(FebruaryGroup(), kFebruary, 0, QDate(2024, 3, 12));
    const ServiceYear year = SummarizeServiceYear(group, kFebruary, today_);
    EXPECT_EQ(year.year, 2024);
    const std::nullopt_t none = std::nullopt;
    const MonthCount expected[] = {
        {kSeptember, 1, 2, 0, 50, 0, 2, 10, none, 500, none},
        {kOctober, 1, 2, 0, 55, 0, 1, 5, none, 550, none},
        {kNovember, 1, 2, 0, 60, 0, 0, 0, none, 600, none},
        {kDecember, 1, 2, 30, 45, 0, 0, 0, 300, 450, none},
        {kJanuary, 0, 3, 0, 70, 130, 7, 23, none, 700, 1300},
        {kFebruary, 0, 3, 15, 52, 0, 1, 3, 150, 520, none},
    };
    ASSERT_EQ(year.months.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const MonthCount& e = expected[i];
        const ServiceYearMonth& got = year.months[i];
        SCOPED_TRACE(e.month);
        EXPECT_TRUE(got.available);
        EXPECT_EQ(got.summary.month, e.month);
        EXPECT_EQ(got.summary.yearSlot, e.yearSlot);
        EXPECT_EQ(got.summary.publishers, 5);
        EXPECT_EQ(got.summary.reported, e.reported);
        EXPECT_EQ(got.summary.auxiliaryHours, e.auxiliaryHours);
        EXPECT_EQ(got.summary.regularHours, e.regularHours);
        EXPECT_EQ(got.summary.specialHours, e.specialHours);
        EXPECT_EQ(got.summary.studies, e.studies);
        EXPECT_EQ(got.averages.studies, e.studiesPerReported);
        EXPECT_EQ(got.averages.auxiliaryHours, e.auxiliaryPerPioneer);
        EXPECT_EQ(got.averages.regularHours, e.regularPerPioneer);
        EXPECT_EQ(got.averages.specialHours, e.specialPerPioneer);
    }
    // Each month is the month's own summary.
    const MonthSummary december = SummarizeMonth(group, kDecember, 1);
    EXPECT_EQ(year.months[3].summary.credit, december.credit);
    EXPECT_EQ(december.credit, 5);
    EXPECT_EQ(year.months[4].summary.specialPioneers, 1);
    EXPECT_EQ(year.months[4].summary.specialPioneersReported, 1);
    EXPECT_EQ(year.months[5].summary.specialPioneersReported, 0);
}

namespace {

struct YearCase {
    const char* name;
    int reportMonth;
    int yearSlot;
    QDate today;
    int endMonth;
    int serviceYear;
    // The months from September to the end month, with their slots; a month
    // the file no longer holds is marked so.
    std::vector<MonthSlot> months;
    std::vector<bool> available;
    friend void PrintTo(const YearCase& c, std::ostream* os) { *os << c.name; }
};

class ServiceYearMonths : public ServiceYearTest, public ::testing::WithParamInterface<YearCase> {};

} // namespace

// Every cell of a regular pioneer's record holds its own month and slot
// (100 * slot + month + 1 hours): the service year reads the cells of the
// months it names.
TEST_P(ServiceYearMonths, FromSeptemberToTheMonth)
{
    const YearCase& c = GetParam();
    GroupBuilder b(5, c.reportMonth);
    PublisherBuilder p = b.AddPublisher("Ana", "Ruiz").StatusAll(StatusRegularPioneer);
    for (int m = 0; m < 12; ++m) {
        for (int s = 0; s < 2; ++s)
            p.Report(m, s, true, 1, 100 * s + m + 1);
    }
    LoadOn(b, c.reportMonth, c.yearSlot, c.today);
    const ServiceYear year = SummarizeServiceYear(group, c.endMonth, today_);
    EXPECT_EQ(year.year, c.serviceYear);
    ASSERT_EQ(year.months.size(), c.months.size());
    ASSERT_EQ(c.available.size(), c.months.size());
    for (std::size_t i = 0; i < c.months.size(); ++i) {
        const ServiceYearMonth& got = year.months[i];
        SCOPED_TRACE(i);
        EXPECT_EQ((MonthSlot{got.summary.month, got.summary.yearSlot}), c.months[i]);
        EXPECT_EQ(got.available, c.available[i]);
        const int cell = 100 * c.months[i].yearSlot + c.months[i].month + 1;
        // A month no longer held shows no figures at all, never its cells.
        EXPECT_EQ(got.summary.regularHours, got.available ? cell : 0);
        EXPECT_EQ(got.summary.reported, got.available ? 1 : 0);
        EXPECT_EQ(got.summary.publishers, got.available ? 1 : 0);
        EXPECT_EQ(got.averages.regularHours, got.available ? std::optional(10 * cell) : std::nullopt);
    }
}

namespace {

const std::vector<MonthSlot> kSeptemberToDecember0 = {{8, 0}, {9, 0}, {10, 0}, {11, 0}};
const std::vector<MonthSlot> kSeptemberToDecember1 = {{8, 1}, {9, 1}, {10, 1}, {11, 1}};

std::vector<MonthSlot> Join(std::vector<MonthSlot> a, const std::vector<MonthSlot>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<MonthSlot> JanuaryTo(int m, int s)
{
    std::vector<MonthSlot> months;
    for (int month = 0; month <= m; ++month)
        months.push_back({month, s});
    return months;
}

std::vector<bool> All(std::size_t count) { return std::vector<bool>(count, true); }

} // namespace

INSTANTIATE_TEST_SUITE_P(
    ReportMonths, ServiceYearMonths,
    ::testing::Values(
        YearCase{"February", 1, 0, QDate(2024, 3, 12), 1, 2024, Join(kSeptemberToDecember1, JanuaryTo(1, 0)), All(6)},
        YearCase{"March", 2, 1, QDate(2025, 4, 2), 2, 2025, Join(kSeptemberToDecember0, JanuaryTo(2, 1)), All(7)},
        YearCase{"September", 8, 0, QDate(2024, 10, 1), 8, 2025, {{8, 0}}, All(1)},
        // The longest: twelve months, September eleven months back.
        YearCase{"August", 7, 1, QDate(2025, 9, 5), 7, 2025, Join(kSeptemberToDecember0, JanuaryTo(7, 1)), All(12)},
        YearCase{"December", 11, 1, QDate(2026, 1, 20), 11, 2026, kSeptemberToDecember1, All(4)},
        // Collected in January: December is of the year before.
        YearCase{"DecemberInJanuary", 11, 1, QDate(2024, 1, 20), 11, 2024, kSeptemberToDecember1, All(4)},
        YearCase{"January", 0, 0, QDate(2024, 1, 20), 0, 2024, Join(kSeptemberToDecember1, JanuaryTo(0, 0)), All(5)},
        // The service year that ended in August, seen in October: all held.
        YearCase{"LastAugustInOctober", 9, 0, QDate(2024, 11, 5), 7, 2024,
                 Join(kSeptemberToDecember1, JanuaryTo(7, 0)), All(12)},
        // December of the report's own slot, after October: December 2022,
        // whose September and October 2022 the file no longer holds
        // (slot 0 now holds September and October 2024).
        YearCase{"DecemberTwoYearsBack", 9, 0, QDate(2024, 11, 5), 11, 2023, kSeptemberToDecember0,
                 {false, false, true, true}},
        // August 2022 seen in March 2024: September 2021 to March 2022 are
        // gone (written over by 2023 and 2024), April to August are held.
        YearCase{"AugustTwoYearsBack", 2, 0, QDate(2024, 4, 10), 7, 2022, Join(kSeptemberToDecember1, JanuaryTo(7, 0)),
                 {false, false, false, false, false, false, false, true, true, true, true, true}}),
    [](const ::testing::TestParamInfo<YearCase>& test) { return std::string(test.param.name); });

TEST(ServiceYearAverage, TenthsRoundedHalfUp)
{
    struct Case {
        int total;
        int count;
        std::optional<int> tenths;
    };
    const Case cases[] = {
        {0, 5, 0}, {7, 3, 23}, {2, 3, 7}, {1, 8, 1}, {3, 8, 4}, {1, 20, 1}, {1, 21, 0}, {5, 2, 25},
        {130, 1, 1300}, {5, 0, std::nullopt}, {0, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AverageTenths(c.total, c.count), c.tenths) << c.total << " / " << c.count;
}
