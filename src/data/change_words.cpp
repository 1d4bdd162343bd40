/*
 * Puts journal entries into words through string-table templates. FiguresWords renders one month's
 * figures, MonthWords pairs a month's before and after, and ChangeWords chooses the form by entry
 * kind and month count. StepQuestion puts the undo or redo question in front of those words.
 */
#include "data/change_words.h"
#include "data/report_period.h"
#include "res/string_table.h"

#include <QStringList>

namespace rekol {
namespace {

QString Number(int n) { return QString::number(n); }

QString MonthWords(const MonthChange& month)
{
    return FormatMessage(LoadResString(IDS_CHANGE_WORDS), FiguresWords(month.before), FiguresWords(month.after));
}

} // namespace

QString FiguresWords(const MonthFigures& figures)
{
    // A month not reported is described only as such, whatever its other figures.
    if (!figures.reported)
        return LoadResString(IDS_NOT_REPORTED_WORDS);
    QStringList parts;
    // Zero figures are left out: 10 hours and 2 studies give the hours words then the studies
    // words, joined by ", ".
    if (figures.hours > 0)
        parts << FormatMessage(LoadResString(IDS_HOURS_WORDS), Number(figures.hours));
    if (figures.studies > 0)
        parts << (figures.studies == 1 ? LoadResString(IDS_ONE_STUDY_WORDS)
                                       : FormatMessage(LoadResString(IDS_STUDIES_WORDS), Number(figures.studies)));
    // "No participation" goes in front of any figures. A participating month with no figures gets
    // the participated words alone, so the note is never the only part for a reported month.
    if (!figures.participated)
        parts.prepend(LoadResString(IDS_NOT_PARTICIPATED_WORDS));
    else if (parts.isEmpty())
        parts << LoadResString(IDS_PARTICIPATED_WORDS);
    if (!figures.note.isEmpty())
        parts << FormatMessage(LoadResString(IDS_NOTE_WORDS), figures.note);
    return parts.join(QStringLiteral(", "));
}

QString ChangeWords(const JournalEntry& entry, bool nameMonths)
{
    switch (entry.kind) {
    case ChangeKind::Restore:
        return FormatMessage(LoadResString(IDS_RESTORED_WORDS), entry.copy);
    case ChangeKind::Unsaved:
        return FormatMessage(LoadResString(IDS_UNSAVED_WORDS), Number(entry.of));
    case ChangeKind::Store:
    case ChangeKind::Undo:
    case ChangeKind::Redo:
        break;
    }
    // A single month without nameMonths gives the bare before → after. Otherwise each month is
    // prefixed by its name, and the months are joined with "; ".
    if (entry.months.size() == 1 && !nameMonths)
        return MonthWords(entry.months.front());
    QStringList months;
    for (const MonthChange& month : entry.months)
        months << FormatMessage(LoadResString(IDS_MONTH_WORDS), MonthNameInText(month.month),
                                MonthWords(month));
    return months.join(QStringLiteral("; "));
}

QString StepQuestion(const JournalEntry& step)
{
    const bool redo = step.kind == ChangeKind::Redo;
    // Publisher 0 is the note-table entry, which has no name.
    const QString who = step.publisher == 0 ? LoadResString(IDS_NOTE_TABLE) : step.name;
    const QString question =
        step.months.empty()
            ? FormatMessage(LoadResString(redo ? IDS_REDO_CHANGE_QUESTION : IDS_UNDO_CHANGE_QUESTION), who)
            : FormatMessage(LoadResString(redo ? IDS_REDO_QUESTION : IDS_UNDO_QUESTION), who,
                            MonthNameInText(step.months.front().month));
    const QString words = ChangeWords(step);
    // With no months, ChangeWords is empty and the question stands alone.
    return words.isEmpty() ? question : question + QLatin1Char(' ') + words;
}

} // namespace rekol
