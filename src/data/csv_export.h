#pragma once

#include "data/group_data.h"
#include "data/history.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rekol {

// The word the export writes for an activity, in the program's language:
// "activo", "irregular", "inactivo".
QString ActivityCsvWord(Activity activity);

// One record of a CSV file (RFC 4180): fields separated by commas, a field
// holding a comma, a double quote or a line break enclosed in double quotes
// with its quotes doubled, the record ended by CR LF. A field that a
// spreadsheet would take for a formula (one that begins with "=", "+", "-",
// "@", a tab or a carriage return) is written after an apostrophe, so that a
// name or a note is shown as typed and never evaluated.
QByteArray CsvRecord(const QStringList& fields);

// Month m of the group's year slot as a spreadsheet reads it: UTF-8 with a
// byte-order mark, a header row, then one row per publisher in list (record)
// order: last name, first name, participated, hours, credit, studies,
// auxiliary pioneer, late, note, activity, reported. For a publisher who has
// not reported the month, participated, hours, credit, studies and auxiliary
// pioneer are empty, so that a month not reported never reads as one without
// ministry. The activity is the one the history shows on the local date
// `today`, judged from the report month whatever m is. The headings and the words ("Sí", "No", "activo") are
// in the program's language; the order of the columns is the same in every
// language, and a new column goes at the end.
QByteArray MonthCsv(GroupData& group, int m, QDate today);

// Writes MonthCsv to `path` through a temporary file renamed over it; on
// failure `error` says why and no partial file is left. A `path` that is the
// group's own file is refused (OutputOverGroup).
bool ExportMonthCsv(GroupData& group, int m, QDate today, const QString& path, QString* error);

} // namespace rekol
