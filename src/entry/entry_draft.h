#pragma once

#include <QString>

namespace rekol {

// A report that was being typed when the program had to end: whose it is,
// which month, and the ticks and texts of the dialog's boxes as they stood.
// It is no report: it is only stored once the user goes on with it and
// stores it (EntryLogic::Resume).
struct EntryDraft {
    int record = 0;
    QString name;   // the publisher as the dialog named it
    int month = 0;  // 0..11
    int yearSlot = 0;
    bool participated = false;
    bool auxPioneer = false;
    QString hours;   // box 141
    QString studies; // box 143
    QString note;    // as typed, in the note box or stored

    friend bool operator==(const EntryDraft&, const EntryDraft&) = default;
};

} // namespace rekol
