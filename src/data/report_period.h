#pragma once

#include <QDate>
#include <QString>

namespace rekol {

// The name of month m (0 = January); with `withArticle` and the language
// "french", preceded by the article that "of" takes ("d'" or "de ").
QString GetMonthName(int m, bool withArticle, const QString& language);

// The name of month m inside a sentence ("el informe de marzo"), where a
// language writes it otherwise than as a heading.
QString MonthNameInText(int m);

// The article rule on its own, for any month name.
QString WithMonthArticle(const QString& name, const QString& language);

// The calendar year of the report month on `today`: the file keeps only its
// parity (the year slot), and the month collected is this year's or last
// year's (December, collected in January), so it is whichever of the two has
// that parity.
int ReportYear(QDate today, int yearSlot);

} // namespace rekol
