#include "data/month_summary.h"
#include "group_fixture.h"

using namespace rekol;

namespace {

class MonthSummaryTest : public test::LoadedGroup {};

constexpr int kMarch = 2;

} // namespace

// Eight publishers for March, counted by hand.
TEST_F(MonthSummaryTest, TotalsOfASmallGroup)
{
    GroupBuilder b(5, kMarch);
    b.AddPublisher("Ana", "Ruiz").Report(kMarch, 0, true, 2);
    b.AddPublisher("José", "Muñoz").StatusAll(StatusRegularPioneer).Report(kMarch, 0, true, 3, 50).Credit(kMarch, 0, 0x0105);
    b.AddPublisher("Luis", "Abad").Status(kMarch, 0, StatusAuxPioneer).Report(kMarch, 0, true, 1, 30);
    // An auxiliary pioneer's hours count even without the participation bit.
    b.AddPublisher("Eva", "Soto").Status(kMarch, 0, StatusAuxPioneer).Report(kMarch, 0, false, 0, 12);
    // A special pioneer's credit is not a regular pioneer's.
    b.AddPublisher("Pablo", "Mora").StatusAll(StatusSpecialPioneer).Report(kMarch, 0, true, 4, 130).Credit(kMarch, 0, 7);
    b.AddPublisher("Marta", "Molina").NoteLink(kMarch, 0, b.AddNote("Enfermo"));
    // Bits 2..7 of the status byte are no status.
    b.AddPublisher("Zoe", "Zamora").Status(kMarch, 0, 0x04);
    // Pioneer and reported only in the other year.
    b.AddPublisher("Pedro", "Gil").Status(kMarch, 1, StatusRegularPioneer).Report(kMarch, 1, true, 9, 70);
    Load(b, kMarch, 0);

    const MonthSummary sum = SummarizeMonth(group, kMarch, 0);
    EXPECT_EQ(sum.month, kMarch);
    EXPECT_EQ(sum.yearSlot, 0);
    EXPECT_EQ(sum.publishers, 8);
    EXPECT_EQ(sum.reported, 5);
    EXPECT_EQ(sum.notReported, 3);
    EXPECT_EQ(sum.notReported, group.CountNotReported(kMarch, 0));
    EXPECT_EQ(sum.participated, 4);
    EXPECT_EQ(sum.auxiliaryPioneers, 2);
    EXPECT_EQ(sum.regularPioneers, 1);
    EXPECT_EQ(sum.specialPioneers, 1);
    // Eva, with hours but neither the bit nor a note, has not reported.
    EXPECT_EQ(sum.auxiliaryPioneersReported, 1);
    EXPECT_EQ(sum.regularPioneersReported, 1);
    EXPECT_EQ(sum.specialPioneersReported, 1);
    EXPECT_EQ(sum.auxiliaryHours, 42);
    EXPECT_EQ(sum.regularHours, 50);
    EXPECT_EQ(sum.specialHours, 130);
    EXPECT_EQ(sum.credit, 5);
    EXPECT_EQ(sum.studies, 10);

    // The other year: only Pedro reported, as a regular pioneer; José and
    // Pablo keep their status in every month.
    const MonthSummary other = SummarizeMonth(group, kMarch, 1);
    EXPECT_EQ(other.reported, 1);
    EXPECT_EQ(other.participated, 1);
    EXPECT_EQ(other.regularPioneers, 2);
    EXPECT_EQ(other.specialPioneers, 1);
    EXPECT_EQ(other.regularPioneersReported, 1);
    EXPECT_EQ(other.specialPioneersReported, 0);
    EXPECT_EQ(other.regularHours, 70);
    EXPECT_EQ(other.studies, 9);
}

TEST_F(MonthSummaryTest, AGroupWithoutPublishersCountsNothing)
{
    Load(GroupBuilder(5, kMarch), kMarch, 0);
    const MonthSummary sum = SummarizeMonth(group, kMarch, 0);
    EXPECT_EQ(sum.publishers, 0);
    EXPECT_EQ(sum.reported, 0);
    EXPECT_EQ(sum.notReported, 0);
    EXPECT_EQ(sum.studies, 0);
}
