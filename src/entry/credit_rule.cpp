/*
 * Works out a regular pioneer's credit hours for a month from its hours and note, and words the
 * rule for the help. The note's leading digits set the credit. Caps then keep hours plus credit
 * within kCreditHoursCap. A '*' at positions kCreditStarFirst..kCreditStarLast allows up to
 * kCreditMarkedCap whatever the hours. A '!' among the first kCreditBangWithin characters skips
 * those caps.
 */
#include "entry/credit_rule.h"
#include "res/string_table.h"

#include <algorithm>

namespace rekol {
namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

CreditResult ComputeCredit(StatusKind status, int h, std::uint8_t credit, const QString& note)
{
    CreditResult r;
    r.credit = credit;
    r.note = note;
    if (status != StatusRegularPioneer)
        return r;

    // Every hours value beyond the caps gives the same result; bounding it
    // keeps the sums below from overflowing.
    h = std::clamp(h, -1000, 1000);
    int c = credit;
    if (h > kCreditHoursCap - 1)
        c = 0;
    // Example: h 50 with credit 10 gives 55 - 50 = 5.
    if (c != 0 && kCreditHoursCap - h < c)
        c = kCreditHoursCap - h;
    if (c != 0 && r.note.isEmpty())
        r.note = QStringLiteral("%1 +").arg(c) + LoadResString(IDS_HOURS);

    qsizetype digits = 0;
    while (digits < r.note.size() && IsDigit(r.note[digits]))
        ++digits;
    if (digits > 0) {
        // At most three digits are read, then capped at kCreditMax, so "999" gives 255.
        const int v = r.note.left(std::min<qsizetype>(digits, 3)).toInt();
        c = std::min(v, kCreditMax);
    }

    const qsizetype bang = r.note.indexOf(u'!');
    if (bang == -1 || bang >= kCreditBangWithin) {
        const qsizetype star = r.note.indexOf(u'*');
        const int e = (star >= kCreditStarFirst && star <= kCreditStarLast) ? std::min(c, kCreditMarkedCap) : 0;
        // With '*' in place, h 60 and note "40*" give e = 40, and that is the credit.
        if (h > kCreditHoursCap - 1)
            c = e;
        if (e + h > kCreditHoursCap - 1)
            c = e;
        if (c != 0 && e != 0 && e + h <= kCreditHoursCap - 1 && c + h > kCreditHoursCap - 1)
            c = kCreditHoursCap - h;
        if (e == 0 && c != 0 && kCreditHoursCap - h < c)
            c = kCreditHoursCap - h;
    }

    r.credit = static_cast<std::uint8_t>(c);
    if (c != 0)
        r.creditText = QStringLiteral("( + %1 ").arg(c) + LoadResString(IDS_HOURS) + QStringLiteral(" )");
    r.show = true;
    return r;
}

QString CreditRuleHelp()
{
    // Positions are counted from 1 for the reader.
    return LoadResString(IDS_HELP_CREDIT)
        .arg(kCreditHoursCap)
        .arg(kCreditStarFirst + 1)
        .arg(kCreditStarLast + 1)
        .arg(kCreditMarkedCap)
        .arg(kCreditBangWithin)
        .arg(kCreditMax);
}

} // namespace rekol
