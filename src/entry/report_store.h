#pragma once

#include "data/group_data.h"
#include "entry/credit_rule.h"
#include "entry/entry_owner.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace rekol {

// What StoreNote did with a note.
enum class NoteStored {
    Written, // the text is in the note table and the month links to it
    Removed, // a blank text: the month has no note any more
    Refused, // nothing written: no entry could be had for the month
};

// One month's values as the entry stores them.
struct MonthReport {
    unsigned pubs = 0;
    unsigned videos = 0;
    int hours = 0;
    unsigned returnVisits = 0;
    unsigned studies = 0;
    bool participated = false; // the participation box is ticked
    bool auxPioneer = false;   // the auxiliary pioneer box is ticked
    std::uint8_t credit = 0;
};

// The rules that check and store one publisher's report: the month's values
// into the entry's copy of the record, the copy back into the group, the
// credit hours and the month's note. Months are 0..11, slots 0..2. It knows
// nothing of the dialog's controls; what it must tell the overseer goes to
// the entry's owner.
class ReportStore {
public:
    // `recordCopy` is the entry's private copy of record `recordIndex`.
    ReportStore(GroupData& group, EntryOwner& owner, int recordIndex, PublisherRecord& recordCopy);

    // --- checks of what was typed; a refusal shows its reason ---
    std::optional<unsigned> CheckStudies(const QString& text) const;
    // The hours box is read by its leading digits, as the credit rule reads it.
    std::optional<int> CheckHours(const QString& text) const;
    // False when the file's code page cannot hold a character of the note.
    bool CheckNote(const QString& text) const;

    StatusKind MonthStatus(int m, int s) const;

    // --- the report ---
    // Writes the month's values into the copy; returns the participation
    // stored, which hours or studies imply.
    bool StoreFields(int m, int s, const MonthReport& report);
    // Writes the copy over the group's record when `changed` (the note was
    // edited) or the report cells or status of month m differ in any slot; a
    // late month that still counts gets its late-report flag. Returns whether
    // the record was written.
    bool StoreBack(int m, bool changed, bool isLate, bool notCounted);

    // --- credit hours ---
    // The month's credit as stored; only a regular pioneer has any.
    std::uint8_t LoadCredit(int m, int s) const;
    // The credit rule for the month's status with hours `h`.
    CreditResult MonthCredit(int m, int s, int h, std::uint8_t credit, const QString& note) const;
    void StoreCredit(int m, int s, std::uint8_t credit);

    // --- the month's note ---
    // The month's note entry and its text without the blanks around it. A
    // month without a note is handed the entry after the last one in use;
    // showing it takes nothing from the table, the entry counts only once
    // StoreNote writes a text there. With the table full that is announced
    // and no entry (0) is given.
    int FindNote(int m, int s, QString& note);
    // Writes `text` into note entry k of the group at once, an entry in use in
    // place. The month in the copy links to entry k when it was written and
    // to no note otherwise. In the group's record a new note (the entry after
    // the last in use, now counted) is linked at once and a blank text
    // unlinks the note.
    NoteStored StoreNote(int m, int s, int k, const QString& text);

private:
    // The group's side of StoreNote.
    NoteStored WriteNote(int m, int s, int k, const QString& text);

    GroupData& group_;
    EntryOwner& owner_;
    const int recordIndex_;
    PublisherRecord& recordCopy_;
};

} // namespace rekol
