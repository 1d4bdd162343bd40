#include "main/time_words.h"
#include "data/report_period.h"
#include "res/string_table.h"

namespace rekol {

QString TimeWords(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    const QDate day = local.date();
    // QString::arg with all four at once substitutes in one pass, as
    // FormatMessage does with two.
    return LoadResString(IDS_TIME_WORDS)
        .arg(QString::number(day.day()), MonthNameInText(day.month() - 1), QString::number(day.year()),
             local.time().toString(QStringLiteral("HH:mm")));
}

} // namespace rekol
