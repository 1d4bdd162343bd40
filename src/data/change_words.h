#pragma once

#include "data/journal_entry.h"

#include <QString>

// A change in words, in the program's language, as the undo question and the
// list of changes show it: "10 h, 2 estudios → sin informe".
namespace rekol {

// "10 h, 2 estudios, nota «enfermo»", "participó", "no participó", "sin
// informe".
QString FiguresWords(const MonthFigures& figures);

// Before → after of each month the change touched; with several, or always
// with `nameMonths` (a list where the month is not said elsewhere), each
// after its month's name. A restore names the copy put back.
QString ChangeWords(const JournalEntry& entry, bool nameMonths = false);

// The question asked before an undo or redo is written, with what it puts
// back: "¿Deshacer el informe de Ana Ruiz de marzo? 10 h, 2 estudios → sin
// informe". `step` is the Undo or Redo entry (its `after` is what it writes).
QString StepQuestion(const JournalEntry& step);

} // namespace rekol
