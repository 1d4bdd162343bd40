#pragma once

#include <QString>

#include <vector>

namespace rekol {

// What the entry says about the month shown, above its buttons.
enum class EntryWarningKind {
    Tabulated,      // the month holds hours already: 1030, with the month and the publisher
    SpecialPioneer, // a special pioneer's month is not in the report to the branch: 1194
    NotCounted,     // a change will not reach the report of the report month: 1031, with that month
    Counted,        // a change reaches it: 1032, with that month
};

struct EntryWarning {
    EntryWarningKind kind = EntryWarningKind::Counted;
    int month = 0;     // the month the text names, 0..11
    QString publisher; // Tabulated: the publisher's name

    friend bool operator==(const EntryWarning&, const EntryWarning&) = default;
};

// The warnings as the entry shows them, in the program's language: one line
// each, every line after a line feed but a first "already tabulated" one.
// The one place where a warning of the entry becomes its text.
QString WarningText(const std::vector<EntryWarning>& warnings, const QString& language);

} // namespace rekol
