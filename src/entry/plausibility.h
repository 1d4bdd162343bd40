#pragma once

#include "data/layout.h"

#include <QString>

#include <optional>
#include <vector>

namespace rekol {

// A figure of a month's report that looks unlikely for the publisher and the
// month: a hint for the overseer to look again, never a refusal.
enum class HintRule {
    UnusualHours,               // far more hours than the publisher's usual
    HoursOverLimit,             // more hours than anyone gives in a month
    StudiesOverTwiceHours,      // more studies than twice the hours
    ManyStudies,                // more studies than anyone conducts
    RegularPioneerWithoutHours, // a regular pioneer who participated with 0 hours
    AuxPioneerFewHours,         // an auxiliary pioneer with few hours
    CreditWithoutHours,         // credit hours with no hours
    SameAsMonthBefore,          // a late month typed with the month before's figures
};

struct Hint {
    HintRule rule = HintRule::UnusualHours;
    // The figure found unlikely: the hours, the studies (the studies rules),
    // the credit hours (CreditWithoutHours).
    int figure = 0;
    // What it was measured against: the usual hours in half hours
    // (UnusualHours), the limit passed (HoursOverLimit, ManyStudies,
    // AuxPioneerFewHours), the hours (StudiesOverTwiceHours), the month
    // before, 0..11 (SameAsMonthBefore); 0 for none.
    int reference = 0;

    friend bool operator==(const Hint&, const Hint&) = default;
};

// One month's hours and studies as the record holds them.
struct HeldMonth {
    int month = 0; // 0..11
    int hours = 0;
    unsigned studies = 0;
};

// What the rules look at: the report as it would be stored, and the months
// the record holds before it.
struct HintFacts {
    StatusKind status = StatusPublisher; // the month's status
    bool auxPioneer = false;             // "Precursor Auxiliar" ticked
    bool participated = false;           // as stored: hours or studies imply it
    bool hoursAsked = false;
    int hours = 0;
    unsigned studies = 0;
    int credit = 0; // the credit hours the month would store, as the credit display shows them
    bool late = false;
    // The hours of the months with hours among the twelve before the month.
    std::vector<int> heldHours{};
    // The month just before, as held.
    HeldMonth monthBefore{};
};

// Every rule that finds the report unlikely, in the order of the rule
// table: one hint each.
std::vector<Hint> PlausibilityHints(const HintFacts& facts);

// The hint as the entry shows it and rekol-cli prints it, one line, in the
// program's language. The one place where a hint becomes its text.
QString HintText(const Hint& hint, const QString& language);
// The hints, one line each.
QString HintLines(const std::vector<Hint>& hints, const QString& language);

} // namespace rekol
