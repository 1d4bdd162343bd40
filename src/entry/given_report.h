#pragma once

#include "entry/plausibility.h"
#include "entry/report_rules.h"
#include "res/failure.h"

#include <QString>

#include <optional>
#include <vector>

namespace rekol {

// A report given whole rather than typed box by box (a command line, a
// reply read from the mailbox): each part set when given, the rest as the
// month holds it.
struct GivenReport {
    std::optional<bool> participated;
    std::optional<bool> auxPioneer;
    std::optional<QString> hours;   // the text typed into the hours box
    std::optional<QString> studies; // the text typed into the studies box
    std::optional<QString> note;
};

// How storing a given report went.
struct GivenStored {
    // What showing the month said (a full note table, a month not counted),
    // in order; said whether or not the report is stored.
    std::vector<Failure> said;
    // Nothing was stored: why. A part given that the entry does not show for
    // this publisher and month is `notAsked` without a failure.
    std::optional<Failure> failure;
    EntryField notAsked = EntryField::None;
    // The note table was full: `said` has said so, nothing was stored.
    bool noteRefused = false;
    // What looks unlikely in what was stored.
    std::vector<Hint> hints;

    bool Stored() const { return !failure && notAsked == EntryField::None && !noteRefused; }
};

// Stores `given` as month `month` (the report month when none) of record `i`
// exactly as the entry dialog stores what is typed into it: opened on the
// report month, whose status decides whether hours are asked for; the
// participation and "Precursor Auxiliar" set as by a click, the hours box
// left (the credit rule), the studies, the note kept as Enter ends the note
// editor, then stored.
GivenStored StoreGivenReport(GroupData& group, int i, std::optional<int> month, const GivenReport& given);

} // namespace rekol
