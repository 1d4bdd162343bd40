/*
 * Turns the entry's warnings into one text. Each warning becomes a string-table line carrying its
 * month name, plus the publisher for a tabulated one, and the lines are joined with line feeds.
 */
#include "entry/entry_warnings.h"
#include "data/report_period.h"
#include "res/string_table.h"

namespace rekol {
namespace {

QString LineText(const EntryWarning& w, const QString& language)
{
    const QString month = GetMonthName(w.month, true, language);
    switch (w.kind) {
    case EntryWarningKind::Tabulated:
        return FormatMessage(LoadResString(IDS_WARN_TABULATED), month, w.publisher);
    case EntryWarningKind::SpecialPioneer:
        return LoadResString(IDS_WARN_SPECIAL);
    case EntryWarningKind::NotCounted:
        return FormatMessage(LoadResString(IDS_WARN_NOT_COUNTED), month);
    case EntryWarningKind::Counted:
        // Counted leaves the switch, so it and any value outside the listed kinds get the counted
        // text below.
        break;
    }
    return FormatMessage(LoadResString(IDS_WARN_COUNTED), month);
}

} // namespace

QString WarningText(const std::vector<EntryWarning>& warnings, const QString& language)
{
    QString text;
    for (const EntryWarning& w : warnings) {
        // Only a first Tabulated line starts without a line feed. A single NotCounted warning
        // yields "\n" followed by its text.
        if (!text.isEmpty() || w.kind != EntryWarningKind::Tabulated)
            text += QLatin1Char('\n');
        text += LineText(w, language);
    }
    return text;
}

} // namespace rekol
