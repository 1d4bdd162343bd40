#pragma once

#include "data/journal_entry.h"
#include "entry/entry_draft.h"
#include "entry/given_report.h"
#include "services/reply_review.h"

#include <QString>

#include <utility>
#include <vector>

namespace rekol {

// The review of the month's replies as the window's "Respuestas" shows it:
// one row per reply in words, and what each key does with it. Nothing is
// stored but by Accept, which the overseer's key calls.
class RepliesReview {
public:
    // What became of a row in this review.
    enum class Mark { Open, Stored, Skipped };

    // What Enter may do with a row.
    enum class Acceptance {
        Store,         // stored at once
        Ask,           // its publisher reported other figures: stored only after a Yes
        Unassigned,    // no publisher yet: assign it first
        NothingToStore, // its figures were not understood: typed in the entry instead
        Done,          // stored or skipped already
    };

    // One row in the program's language.
    struct Row {
        QString publisher; // the name, or "sin asignar"
        QString proposes;  // "participó, 10 horas, 2 estudios"; empty when not understood
        QString state;     // the reply's status, or "guardada" / "omitida" once done
        QString hints;     // what the entry would find unlikely in the proposal, a line each
        QString text;      // the sender, date, subject and the reply's own text
    };

    RepliesReview(GroupData& group, std::vector<ReplyProposal> proposals);

    int Count() const { return static_cast<int>(proposals_.size()); }
    const ReplyProposal& Proposal(int row) const { return proposals_[Index(row)]; }
    Mark MarkOf(int row) const { return marks_[Index(row)]; }
    Row RowOf(int row) const;

    Acceptance Check(int row) const;
    // The Yes/No question Ask needs.
    QString ReplaceQuestion(int row) const;
    // Stores the proposal through the entry rules; the row is marked stored
    // when it was.
    GivenStored Accept(int row);
    void Skip(int row);
    // Assigns an open row to record `publisher` and works it out again.
    void Assign(int row, int publisher);
    // The entry dialog's boxes as the proposal fills them, for the report
    // month of its publisher; what is not understood is left as held.
    EntryDraft Draft(int row) const;
    // The entry dialog opened on the row has ended: the row is stored when
    // the month's figures changed while it was open (`before`).
    void EntryEnded(int row, const MonthFigures& before);
    MonthFigures Held(int row) const;
    // Every publisher of the group, by record, with the name the list shows.
    std::vector<std::pair<int, QString>> Publishers() const;

private:
    std::size_t Index(int row) const { return static_cast<std::size_t>(row); }
    QString Name(int record) const;
    QString Proposes(const ReplyProposal& proposal) const;
    // The hints the entry would give for the proposal, without storing it.
    QString Hints(const ReplyProposal& proposal) const;

    GroupData& group_;
    std::vector<ReplyProposal> proposals_;
    std::vector<Mark> marks_;
};

} // namespace rekol
