#include "entry/plausibility.h"
#include "data/report_period.h"
#include "res/string_table.h"

#include <algorithm>
#include <iterator>

namespace rekol {
namespace {

constexpr int UnusualFactor = 3;       // times the usual hours
constexpr int UnusualFloor = 20;       // hours no one is told are many
constexpr int HoursLimit = 100;        // a month's hours, for anyone
constexpr int SpecialHoursLimit = 150; // a special pioneer's
constexpr unsigned StudiesLimit = 20;
constexpr int AuxPioneerHours = 15;

// Twice the median of `hours`, so that the middle of two stays whole.
int DoubledMedian(std::vector<int> hours)
{
    std::sort(hours.begin(), hours.end());
    const std::size_t n = hours.size();
    return n % 2 == 1 ? 2 * hours[n / 2] : hours[n / 2 - 1] + hours[n / 2];
}

std::optional<Hint> UnusualHours(const HintFacts& f)
{
    if (f.heldHours.empty() || f.hours <= UnusualFloor)
        return std::nullopt;
    const int usual = DoubledMedian(f.heldHours);
    if (2 * f.hours <= UnusualFactor * usual)
        return std::nullopt;
    return Hint{.rule = HintRule::UnusualHours, .figure = f.hours, .reference = usual};
}

std::optional<Hint> HoursOverLimit(const HintFacts& f)
{
    const int limit = f.status == StatusSpecialPioneer ? SpecialHoursLimit : HoursLimit;
    if (f.hours <= limit)
        return std::nullopt;
    return Hint{.rule = HintRule::HoursOverLimit, .figure = f.hours, .reference = limit};
}

// Only where hours are asked for: a publisher's month holds none.
std::optional<Hint> StudiesOverTwiceHours(const HintFacts& f)
{
    if (!f.hoursAsked || f.studies <= 2 * static_cast<unsigned>(f.hours))
        return std::nullopt;
    return Hint{.rule = HintRule::StudiesOverTwiceHours, .figure = static_cast<int>(f.studies), .reference = f.hours};
}

std::optional<Hint> ManyStudies(const HintFacts& f)
{
    if (f.studies <= StudiesLimit)
        return std::nullopt;
    return Hint{.rule = HintRule::ManyStudies,
                .figure = static_cast<int>(f.studies),
                .reference = static_cast<int>(StudiesLimit)};
}

std::optional<Hint> RegularPioneerWithoutHours(const HintFacts& f)
{
    if (f.status != StatusRegularPioneer || !f.participated || f.hours != 0)
        return std::nullopt;
    return Hint{.rule = HintRule::RegularPioneerWithoutHours, .figure = f.hours};
}

std::optional<Hint> AuxPioneerFewHours(const HintFacts& f)
{
    if (!f.auxPioneer || f.hours >= AuxPioneerHours)
        return std::nullopt;
    return Hint{.rule = HintRule::AuxPioneerFewHours, .figure = f.hours, .reference = AuxPioneerHours};
}

std::optional<Hint> CreditWithoutHours(const HintFacts& f)
{
    if (f.credit == 0 || f.hours != 0)
        return std::nullopt;
    return Hint{.rule = HintRule::CreditWithoutHours, .figure = f.credit};
}

// A late report typed from the slip of the month before: its hours carry
// it, since many months hold the same studies and no hours.
std::optional<Hint> SameAsMonthBefore(const HintFacts& f)
{
    const HeldMonth& before = f.monthBefore;
    if (!f.late || f.hours == 0 || f.hours != before.hours || f.studies != before.studies)
        return std::nullopt;
    return Hint{.rule = HintRule::SameAsMonthBefore, .figure = f.hours, .reference = before.month};
}

struct RuleRow {
    HintRule rule;
    std::optional<Hint> (*test)(const HintFacts&);
    int text; // string id: %1 the figure, %2 what it was measured against
};

// The rules, in the order their hints are shown.
constexpr RuleRow kRules[] = {
    {HintRule::UnusualHours, UnusualHours, IDS_HINT_UNUSUAL_HOURS},
    {HintRule::HoursOverLimit, HoursOverLimit, IDS_HINT_HOURS_OVER_LIMIT},
    {HintRule::StudiesOverTwiceHours, StudiesOverTwiceHours, IDS_HINT_STUDIES_OVER_HOURS},
    {HintRule::ManyStudies, ManyStudies, IDS_HINT_MANY_STUDIES},
    {HintRule::RegularPioneerWithoutHours, RegularPioneerWithoutHours, IDS_HINT_REGULAR_NO_HOURS},
    {HintRule::AuxPioneerFewHours, AuxPioneerFewHours, IDS_HINT_AUX_FEW_HOURS},
    {HintRule::CreditWithoutHours, CreditWithoutHours, IDS_HINT_CREDIT_NO_HOURS},
    {HintRule::SameAsMonthBefore, SameAsMonthBefore, IDS_HINT_SAME_AS_BEFORE},
};

// Half hours as the program writes a figure with one decimal.
QString HalfHoursText(int halves)
{
    if (halves % 2 == 0)
        return QString::number(halves / 2);
    return FormatMessage(LoadResString(IDS_DECIMAL), QString::number(halves / 2), QStringLiteral("5"));
}

} // namespace

std::vector<Hint> PlausibilityHints(const HintFacts& facts)
{
    std::vector<Hint> hints;
    for (const RuleRow& row : kRules)
        if (std::optional<Hint> hint = row.test(facts))
            hints.push_back(*hint);
    return hints;
}

QString HintText(const Hint& hint, const QString& language)
{
    const auto row = std::find_if(std::begin(kRules), std::end(kRules),
                                  [&hint](const RuleRow& r) { return r.rule == hint.rule; });
    if (row == std::end(kRules))
        return {};
    QString reference = QString::number(hint.reference);
    if (hint.rule == HintRule::UnusualHours)
        reference = HalfHoursText(hint.reference);
    else if (hint.rule == HintRule::SameAsMonthBefore)
        reference = GetMonthName(hint.reference, false, language);
    return FormatMessage(LoadResString(row->text), QString::number(hint.figure), reference);
}

QString HintLines(const std::vector<Hint>& hints, const QString& language)
{
    QStringList lines;
    for (const Hint& hint : hints)
        lines << HintText(hint, language);
    return lines.join(QLatin1Char('\n'));
}

} // namespace rekol
