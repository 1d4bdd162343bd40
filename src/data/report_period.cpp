/*
 * Works out the month being collected from a date, and names months for display. Month names are
 * loaded from the string table by month index, and the French "of" article is added when asked.
 */
#include "data/report_period.h"
#include "data/group_data.h"
#include "res/string_table.h"

namespace rekol {

void GroupData::DeriveReportPeriod(QDate today)
{
    const int month = today.month() - 1;
    // On an April date month is 3 and the report month 2 (March); in January it wraps to 11, last
    // year's December.
    reportMonth = static_cast<std::uint8_t>(month == 0 ? 11 : month - 1);
    startMonth = reportMonth;
    const int reportYear = reportMonth == 11 ? today.year() - 1 : today.year();
    // Only the report year's parity is kept: 2026 gives slot 0, 2027 slot 1.
    yearSlot = static_cast<std::uint8_t>(static_cast<std::uint8_t>(reportYear - 2000) % 2);
}

QString WithMonthArticle(const QString& name, const QString& language)
{
    if (language != QLatin1String("french"))
        return name;
    if (!name.isEmpty() && (name[0] == u'a' || name[0] == u'o'))
        return QStringLiteral("d'") + name;
    return QStringLiteral("de ") + name;
}

QString GetMonthName(int m, bool withArticle, const QString& language)
{
    const QString name = LoadResString(IDS_MONTH_FIRST + m);
    return withArticle ? WithMonthArticle(name, language) : name;
}

QString MonthNameInText(int m) { return LoadResString(IDS_MONTH_IN_TEXT_FIRST + m); }

int ReportYear(QDate today, int yearSlot)
{
    const int year = today.year();
    // In 2026, slot 0 gives 2026 and slot 1 gives 2025.
    return year % 2 == yearSlot ? year : year - 1;
}

} // namespace rekol
