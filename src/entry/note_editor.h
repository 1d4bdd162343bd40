#pragma once

#include "entry/report_rules.h"

#include <QString>

#include <optional>

namespace rekol {

// The entry's note box: the text it opens on, what becomes of the text when
// it closes, and the note of a report left unfinished that waits to be
// stored.
class NoteEditor {
public:
    explicit NoteEditor(ReportRules& rules)
        : rules_(rules)
    {
    }

    // The note of a draft taken up, else the month's.
    QString OpeningText() const { return held_.value_or(rules_.Note()); }
    // A draft's note: stored when the box closes on it, or with the report.
    void Hold(const QString& note) { held_ = note; }
    const std::optional<QString>& Held() const { return held_; }
    // Another month is shown: a note held for the last one is dropped.
    void Drop() { held_.reset(); }

    // Keeps `text` as the month's note (ReportRules::KeepNote), with the
    // credit rule on hours `h`.
    NoteKept Keep(const QString& text, int h);
    // The box last closed, or stayed open, without storing the text typed:
    // a character the file cannot hold, or no note entry to be had.
    bool Refused() const { return refused_; }

private:
    ReportRules& rules_;
    std::optional<QString> held_;
    bool refused_ = false;
};

} // namespace rekol
