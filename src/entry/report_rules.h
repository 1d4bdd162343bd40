#pragma once

#include "data/group_data.h"
#include "entry/credit_rule.h"
#include "entry/entry_warnings.h"
#include "res/failure.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace rekol {

// The parts of a month's report that are asked for.
struct EntryFields {
    bool auxPioneer = false; // "Precursor Auxiliar": a publisher or an auxiliary pioneer that month
    bool hours = false;      // participated, and hours are asked for
    bool studies = false;    // participated
    bool credit = false;     // a regular pioneer's credit hours

    friend bool operator==(const EntryFields&, const EntryFields&) = default;
};

// The report of the month shown as it is being given: the ticks, and the
// figures as they were typed.
struct TypedReport {
    bool participated = false;
    bool auxPioneer = false; // "Precursor Auxiliar" ticked
    bool pioneer = false;    // hours are asked for
    QString hours;           // read by its leading digits: "1.5" is 1
    QString studies;
    EntryFields asked; // what is asked for now: only studies asked for are checked
};

// A month as it is shown when it is loaded.
struct MonthShown {
    // The ticks and figures the month holds; `asked` as its participation
    // shown asks.
    TypedReport report;
    // The participation as stored; hours stored without it tick the box all
    // the same (report.participated).
    bool participationStored = false;
    // The month's figures as stored; pubs, videos and return visits are
    // never asked for and are stored back as they are.
    unsigned pubs = 0;
    unsigned videos = 0;
    int hours = 0;
    unsigned returnVisits = 0;
    unsigned studies = 0;
    int statusLabel = 0;      // string id of the status, 0 for a publisher
    int appointmentLabel = 0; // string id of the appointment, 0 for none
    int groupNumber = 0;      // the record's group byte, signed
    // The note table is full and the month has no note: it cannot take one.
    std::optional<Failure> failure;
};

// A figure read from what was typed.
struct CheckedFigure {
    unsigned value = 0;
    std::optional<Failure> failure; // the figure cannot be stored: nothing is
};

// What became of a note.
enum class NoteStored {
    Written, // the text is in the note table and the month links to it
    Removed, // a blank text: the month has no note any more
    Refused, // nothing written: no entry could be had for the month
};

struct NoteKept {
    // A character the file cannot hold: nothing was kept.
    std::optional<Failure> failure;
    NoteStored stored = NoteStored::Refused;
};

// A part of the report: what a failure is about, what is not asked for.
enum class EntryField { None, AuxPioneer, Hours, Studies, Note };

// The string id of the text that names `field` where it is asked for: the
// label of its box, or the box's own text ("Horas", "Cr.Bi.", "Precursor
// Auxiliar"); 0 for none.
int FieldLabel(EntryField field);

struct StoreResult {
    std::optional<Failure> failure; // nothing was stored
    EntryField field = EntryField::None;
    bool written = false;      // the record was written back into the group
    bool participated = false; // as stored: hours or studies imply it
    int hours = 0;             // as stored
    unsigned studies = 0;
};

// One publisher's report in the open group: the domain of the report
// entry, shared by the entry dialog and rekol-cli. It works on a private
// copy of the publisher's record and writes it back when a month is stored;
// notes go into the group's note table at once. For the month shown it says
// which fields apply, the labels, the warnings, the credit hours, whether
// the report is late and still counts, and the note; it checks what was
// typed and stores a month. It shows nothing: a failure is a value for the
// caller to show. Months are 0..11, slots 0..2.
class ReportRules {
public:
    // Record `recordIndex` (1..publisherCount) of `group`.
    ReportRules(GroupData& group, int recordIndex);

    // --- the publisher ---
    QString DisplayName() const;
    const PublisherRecord& RecordCopy() const { return recordCopy_; }
    // Hours are asked for a month whose status byte has any bit set: a
    // pioneer, or a bit this program does not know.
    bool Pioneer(int month, int slot) const;

    // --- the month shown ---
    // Shows `month` of `slot` as the record copy holds it: its figures, its
    // note (handing a month without one the entry after the last in use,
    // which counts only once a text is stored there), its credit hours under
    // the credit rule, whether it is late and still counts. `pioneer`: hours
    // are asked for.
    MonthShown Load(int month, int slot, bool pioneer);
    // What the month shown asks for with this participation.
    EntryFields Fields(bool participated, bool pioneer) const;
    // Not the report month.
    bool IsLate() const { return isLate_; }
    // A change stored now does not reach the report of the report month: a
    // special pioneer, or a late month that holds hours without its
    // late-report flag.
    bool NotCounted() const { return notCounted_; }
    // What the month shown says; `lateLine`: whether a late month says if a
    // change still counts.
    std::vector<EntryWarning> Warnings(bool lateLine) const;

    // --- the report as it is given ---
    // Hours typed tick the participation: any text longer than one
    // character, or a value other than 0 ("00" ticks, "0" and "" do not).
    static bool HoursImplyParticipation(const QString& hours);
    // Participation ticked or unticked; unticked clears hours and studies.
    void SetParticipated(TypedReport& report, bool participated) const;
    // "Precursor Auxiliar" ticked or unticked: hours are asked for then, and
    // hours typed tick the participation.
    void SetAuxPioneer(TypedReport& report, bool ticked) const;

    // --- credit hours ---
    // The credit rule on the month shown, with hours `h`, its credit so far
    // and its note (which the rule may fill).
    CreditResult ApplyCredit(int h);
    std::uint8_t Credit() const { return credit_; }
    const QString& CreditText() const { return creditText_; }
    // Puts the credit into the month of the record copy.
    void StoreCredit();

    // --- the month's note ---
    const QString& Note() const { return note_; }
    int NoteNumber() const { return noteNumber_; }
    // Keeps `text` (its first 36 characters) as the month's note, in the
    // note table at once, and applies the credit rule with hours `h`: a
    // blank text removes the note and the credit. A character the file
    // cannot hold keeps nothing.
    NoteKept KeepNote(const QString& text, int h);
    // A note kept differs from the month's, or the record was written back.
    bool Changed() const { return changed_; }

    // --- checks of what was typed ---
    CheckedFigure CheckStudies(const QString& text) const; // 0..63
    CheckedFigure CheckHours(const QString& text) const;   // leading digits, up to 65535
    std::optional<Failure> CheckNote(const QString& text) const;

    // --- storing ---
    // Stores `month` (another than the one shown is shown first) as given:
    // the figures asked for are checked (studies, then hours; the hours are
    // always read), `note` when given is kept as KeepNote keeps it; then the
    // month's cells go into the copy, the copy back over the group's record
    // when anything of the month differs in any slot or a note was changed,
    // and a late month that still counts gets its late-report flag. On a
    // failure nothing is stored.
    StoreResult Store(int month, const TypedReport& report, const std::optional<QString>& note);

    // --- steps of Store ---
    // Writes the copy over the group's record when `changed` or the report
    // cells or status of month m differ in any slot; a late month that still
    // counts gets its late-report flag. Returns whether it was written.
    bool StoreBack(int m, bool changed, bool isLate, bool notCounted);
    // Writes `text` into note entry k of the group at once, an entry in use in
    // place. The month in the copy links to entry k when it was written and
    // to no note otherwise. In the group's record a new note (the entry after
    // the last in use, now counted) is linked at once and a blank text
    // unlinks the note.
    NoteStored StoreNote(int m, int s, int k, const QString& text);

private:
    // One month's values as they are stored.
    struct MonthValues {
        unsigned pubs = 0;
        unsigned videos = 0;
        int hours = 0;
        unsigned returnVisits = 0;
        unsigned studies = 0;
        bool participated = false; // the participation box is ticked
        bool auxPioneer = false;   // the auxiliary pioneer box is ticked
        std::uint8_t credit = 0;
    };

    StatusKind MonthStatus(int m, int s) const;
    // Writes the month's values into the copy; returns the participation
    // stored, which hours or studies imply.
    bool StoreFields(int m, int s, const MonthValues& values);
    // The group's side of StoreNote.
    NoteStored WriteNote(int m, int s, int k, const QString& text);

    GroupData& group_;
    const int recordIndex_;
    PublisherRecord recordCopy_;

    // The month shown.
    int month_ = 0;
    int slot_ = 0;
    int loadedHours_ = 0;
    bool isLate_ = false;
    bool notCounted_ = false;
    std::uint8_t credit_ = 0;
    QString creditText_;
    QString note_;
    int noteNumber_ = 0;
    bool changed_ = false;
};

} // namespace rekol
