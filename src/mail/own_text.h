#pragma once

#include <QString>

namespace rekol {

// What the sender wrote himself in a reply's text (lines end in '\n'):
// - a quoted line (one that begins with '>', blanks before it allowed) is
//   dropped;
// - a quote header ("El … escribió:", "On … wrote:", also spread over up to
//   three lines as mail programs wrap it around the sender's address,
//   "-----Mensaje original-----",
//   "-----Original Message-----"; case and accents aside) is dropped with
//   everything after it; but when what follows it (past empty lines) is a
//   quoted line, the header only introduces that quotation, and the text
//   after the quotation is the sender's again (a reply written below the
//   quoted message);
// - a signature, from a line "-- " (or "--") on, is dropped.
// Blank lines at the start and the end are dropped too.
QString OwnText(const QString& text);

} // namespace rekol
