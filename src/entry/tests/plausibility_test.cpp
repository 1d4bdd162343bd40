// The hints about figures that look unlikely: each rule on either side of
// its edge, on a publisher's record as the report rules read it.
#include "entry/plausibility.h"
#include "entry/report_rules.h"
#include "entry/tests/entry_fixture.h"

#include <functional>
#include <ostream>

using namespace rekol;
using namespace rekol::test;

namespace rekol {

// A hint as a failure names it.
void PrintTo(const Hint& hint, std::ostream* out)
{
    *out << "{rule " << static_cast<int>(hint.rule) << ", " << hint.figure << ", " << hint.reference << "}";
}

} // namespace rekol

namespace {

// For each case, builds a publisher's record, loads it into ReportRules, replays what was typed
// into the shown month, and compares the list Hints returns with the expected one, order included.
// HintsOf clicks the auxiliary and participation ticks only when they differ from the loaded
// month, then sets the hours and studies texts directly. Each Hint holds the rule, the figure that
// tripped it and the reference it was compared with, and PrintTo shows these three when a case
// fails. The last test checks the Spanish text each hint becomes and how several hints are joined.
constexpr int January = 0;
constexpr int February = 1;
constexpr int March = 2; // the report month, in slot 0
constexpr int December = 11;

using R = HintRule;
using Record = std::function<void(GroupBuilder&)>;

// The report as it is typed into the month shown: the ticks as clicks, the
// texts as they stand.
struct Typing {
    // "0" stands for nothing typed. Participation starts ticked, the auxiliary tick unticked, and
    // the month shown is March unless a case says otherwise.
    const char* hours = "0";
    const char* studies = "0";
    bool participated = true;
    bool aux = false;
    int month = March;
};

struct Case {
    const char* name;
    Record record;
    Typing typing;
    std::vector<Hint> hints;
};

// A regular pioneer whose months before March hold `hours`, newest first
// (February, January, then December of the year before...).
Record RegularWithHours(std::vector<int> hours)
{
    return [hours](GroupBuilder& b) {
        PublisherBuilder p = b.AddPublisher("Pía", "Sanz").StatusAll(StatusRegularPioneer);
        int m = February;
        // s is the year slot: 0 for the report's year, 1 for the year before.
        int s = 0;
        for (int h : hours) {
            // Each month is stored as participated with 1 study and h hours.
            p.Report(m, s, true, 1, h);
            if (--m < 0) {
                m = December;
                s = 1;
            }
        }
    };
}

Record WithStatus(StatusKind kind)
{
    // Only a status and no reported months, so no usual hours exist.
    return [kind](GroupBuilder& b) { b.AddPublisher("Pía", "Sanz").StatusAll(kind); };
}

// Figures for a whole year: a regular pioneer whose usual is 10 hours.
Record UsualTen() { return RegularWithHours({10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}); }

class PlausibilityTest : public EntryTest {
protected:
    std::vector<Hint> HintsOf(const Record& record, const Typing& t)
    {
        GroupBuilder b;
        record(b);
        Load(b);
        ReportRules rules(group, 1);
        // Whether hours are asked for comes from March's status, even when another month is shown.
        TypedReport report = rules.Load(t.month, 0, rules.Pioneer(March, 0)).report;
        // Only a changed tick is clicked, as a user would click it.
        if (report.auxPioneer != t.aux)
            rules.SetAuxPioneer(report, t.aux);
        if (report.participated != t.participated)
            rules.SetParticipated(report, t.participated);
        // The texts are set after the clicks, so a click that clears the figures cannot undo what
        // the case typed.
        report.hours = QString::fromUtf8(t.hours);
        report.studies = QString::fromUtf8(t.studies);
        return rules.Hints(t.month, report);
    }
};

} // namespace

TEST_F(PlausibilityTest, EachRuleFiresPastItsEdgeAndNotAtIt)
{
    const Case cases[] = {
        // Three times the median of the months with hours, and over 20.
        {"at three times the usual", RegularWithHours({10, 12, 14}), {.hours = "36"}, {}},
        {"past three times the usual", RegularWithHours({10, 12, 14}), {.hours = "37"}, {{R::UnusualHours, 37, 24}}},
        {"past three times, at 20", RegularWithHours({4, 5, 6}), {.hours = "20"}, {}},
        {"past three times and 20", RegularWithHours({4, 5, 6}), {.hours = "21"}, {{R::UnusualHours, 21, 10}}},
        {"the middle of two months", RegularWithHours({10, 13}), {.hours = "34"}, {}},
        {"past the middle of two", RegularWithHours({10, 13}), {.hours = "35"}, {{R::UnusualHours, 35, 23}}},
        {"months without hours are no usual", RegularWithHours({0, 0, 10, 0}), {.hours = "30"}, {}},
        {"past, over months without hours", RegularWithHours({0, 0, 10, 0}), {.hours = "31"},
         {{R::UnusualHours, 31, 20}}},
        {"no month with hours: no usual", WithStatus(StatusRegularPioneer), {.hours = "90"}, {}},
        {"twelve months back counts, thirteen do not, nor the month shown",
         [](GroupBuilder& b) {
             b.AddPublisher("Pía", "Sanz")
                 .StatusAll(StatusRegularPioneer)
                 .Report(March, 1, true, 0, 10)
                 .Report(February, 1, true, 0, 90)
                 .Report(March, 0, true, 0, 90);
         },
         {.hours = "31"},
         {{R::UnusualHours, 31, 20}}},
        {"the usual of a late month is the year before it", RegularWithHours({90, 10, 10}),
         {.hours = "31", .month = February}, {{R::UnusualHours, 31, 20}}},

        // 100 hours for anyone, 150 for a special pioneer.
        {"100 hours", UsualTen(), {.hours = "100"}, {{R::UnusualHours, 100, 20}}},
        {"101 hours", UsualTen(), {.hours = "101"}, {{R::UnusualHours, 101, 20}, {R::HoursOverLimit, 101, 100}}},
        {"101 hours of an auxiliary pioneer", WithStatus(StatusPublisher), {.hours = "101", .aux = true},
         {{R::HoursOverLimit, 101, 100}}},
        {"150 hours of a special pioneer", WithStatus(StatusSpecialPioneer), {.hours = "150"}, {}},
        {"151 hours of a special pioneer", WithStatus(StatusSpecialPioneer), {.hours = "151"},
         {{R::HoursOverLimit, 151, 150}}},

        // Studies: twice the hours where hours are asked for; 20.
        {"studies twice the hours", UsualTen(), {.hours = "5", .studies = "10"}, {}},
        {"studies past twice the hours", UsualTen(), {.hours = "5", .studies = "11"},
         {{R::StudiesOverTwiceHours, 11, 5}}},
        {"a publisher's studies without hours", WithStatus(StatusPublisher), {.studies = "3"}, {}},
        {"20 studies", WithStatus(StatusPublisher), {.studies = "20"}, {}},
        {"21 studies", WithStatus(StatusPublisher), {.studies = "21"}, {{R::ManyStudies, 21, 20}}},

        // A regular pioneer who participated without hours.
        {"a regular pioneer with 0 hours", UsualTen(), {.hours = "0"}, {{R::RegularPioneerWithoutHours, 0, 0}}},
        {"a regular pioneer with 1 hour", UsualTen(), {.hours = "1"}, {}},
        {"a regular pioneer who did not participate", UsualTen(), {.participated = false}, {}},
        {"studies imply the participation", UsualTen(), {.studies = "1", .participated = false},
         {{R::RegularPioneerWithoutHours, 0, 0}}},

        // An auxiliary pioneer this month with fewer than 15 hours.
        {"an auxiliary pioneer with 14 hours", WithStatus(StatusPublisher), {.hours = "14", .aux = true},
         {{R::AuxPioneerFewHours, 14, 15}}},
        {"an auxiliary pioneer with 15 hours", WithStatus(StatusPublisher), {.hours = "15", .aux = true}, {}},
        {"unticked, 14 hours", WithStatus(StatusAuxPioneer), {.hours = "14", .aux = false}, {}},

        // Credit hours with no hours: the credit the note gives.
        {"credit with no hours",
         [](GroupBuilder& b) {
             b.AddPublisher("Pía", "Sanz").StatusAll(StatusRegularPioneer).NoteLink(March, 0, b.AddNote("20 escuela"));
         },
         {.participated = false},
         {{R::CreditWithoutHours, 20, 0}}},
        {"credit with 1 hour",
         [](GroupBuilder& b) {
             b.AddPublisher("Pía", "Sanz").StatusAll(StatusRegularPioneer).NoteLink(March, 0, b.AddNote("20 escuela"));
         },
         {.hours = "1"},
         {}},
        {"the credit as the month shows it: capped by the hours it held",
         [](GroupBuilder& b) {
             b.AddPublisher("Pía", "Sanz")
                 .StatusAll(StatusRegularPioneer)
                 .Report(March, 0, true, 0, 50)
                 .NoteLink(March, 0, b.AddNote("20 escuela"));
         },
         {.participated = false},
         {{R::CreditWithoutHours, 5, 0}}},
        {"a note without credit, no hours",
         [](GroupBuilder& b) {
             b.AddPublisher("Pía", "Sanz").StatusAll(StatusRegularPioneer).NoteLink(March, 0, b.AddNote("escuela"));
         },
         {.participated = false},
         {}},

        // A late month typed with the figures of the month before it.
        {"a late month as the month before",
         [](GroupBuilder& b) { b.AddPublisher("Pía", "Sanz").Report(January, 0, true, 2, 10); },
         {.hours = "10", .studies = "2", .aux = true, .month = February},
         {{R::AuxPioneerFewHours, 10, 15}, {R::SameAsMonthBefore, 10, January}}},
        {"a late month, one study more",
         [](GroupBuilder& b) { b.AddPublisher("Pía", "Sanz").Report(January, 0, true, 2, 10); },
         {.hours = "10", .studies = "3", .aux = true, .month = February},
         {{R::AuxPioneerFewHours, 10, 15}}},
        {"a late January as the December before",
         [](GroupBuilder& b) {
             b.AddPublisher("Pía", "Sanz").StatusAll(StatusRegularPioneer).Report(December, 1, true, 0, 50);
         },
         {.hours = "50", .month = January},
         {{R::SameAsMonthBefore, 50, December}}},
        {"the report month as the month before",
         [](GroupBuilder& b) {
             b.AddPublisher("Pía", "Sanz").StatusAll(StatusRegularPioneer).Report(February, 0, true, 0, 50);
         },
         {.hours = "50"},
         {}},
        {"a late month without hours as the month before",
         [](GroupBuilder& b) { b.AddPublisher("Pía", "Sanz").Report(January, 0, true, 1, 0); },
         {.studies = "1", .month = February},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HintsOf(c.record, c.typing), c.hints);
    }
}

// The hours are read as storing them reads them: by their leading digits.
TEST_F(PlausibilityTest, HoursAreReadAsTheyAreStored)
{
    const std::vector<Hint> over{{R::HoursOverLimit, 101, 100}};
    // "101.9" is read as 101, not rounded, and 101 alone passes the limit.
    EXPECT_EQ(HintsOf(WithStatus(StatusPublisher), {.hours = "101.9", .aux = true}), over);
}

// A month asked about without showing it: its own credit and note.
TEST_F(PlausibilityTest, AnotherMonthThanTheOneShownHasItsOwnCredit)
{
    GroupBuilder b;
    b.AddPublisher("Pía", "Sanz").StatusAll(StatusRegularPioneer).NoteLink(February, 0, b.AddNote("12 escuela"));
    Load(b);
    ReportRules rules(group, 1);
    // The shown March has no note and gives no hint. Asking Hints for February with March's typed
    // report still reads February's own note, so 12 credit hours with no hours fires.
    const TypedReport shown = rules.Load(March, 0, true).report;
    EXPECT_TRUE(rules.Hints(March, shown).empty());
    const std::vector<Hint> credit{{R::CreditWithoutHours, 12, 0}};
    EXPECT_EQ(rules.Hints(February, shown), credit);
}

TEST(PlausibilityText, EachHintSaysItsRuleAndWhy)
{
    struct TextCase {
        Hint hint;
        const char* text;
    };
    // The UnusualHours reference is twice the usual: 24 prints as 12 h and 23 as 11,5 h, with a
    // decimal comma.
    const TextCase cases[] = {
        {{R::UnusualHours, 120, 24}, "Mucho más de lo habitual: 120 h (habitual 12 h)"},
        {{R::UnusualHours, 35, 23}, "Mucho más de lo habitual: 35 h (habitual 11,5 h)"},
        {{R::HoursOverLimit, 151, 150}, "Muchas horas para un mes: 151 h (más de 150 h)"},
        {{R::StudiesOverTwiceHours, 11, 5}, "Estudios más del doble de las horas: 11 con 5 h"},
        {{R::ManyStudies, 21, 20}, "Muchos estudios: 21 (más de 20)"},
        {{R::RegularPioneerWithoutHours, 0, 0}, "Precursor regular que participó con 0 h"},
        {{R::AuxPioneerFewHours, 14, 15}, "Precursor auxiliar con menos de 15 h: 14 h"},
        {{R::CreditWithoutHours, 20, 0}, "Crédito sin horas: + 20 h de crédito"},
        {{R::SameAsMonthBefore, 10, January}, "Igual que Enero (10 h): ¿informe guardado dos veces?"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(HintText(c.hint, "esp"), QString::fromUtf8(c.text));
    // HintLines joins the texts with a newline and adds none at the end; an empty list gives an
    // empty string.
    EXPECT_EQ(HintLines({cases[0].hint, cases[2].hint}, "esp"),
              QString::fromUtf8("Mucho más de lo habitual: 120 h (habitual 12 h)\n"
                                "Muchas horas para un mes: 151 h (más de 150 h)"));
    EXPECT_EQ(HintLines({}, "esp"), QString());
}
