/*
 * Holds the twelve month names in one language, the selected month and an open flag; Open and
 * Close refuse a repeat.
 */
#include "entry/month_list.h"
#include "data/layout.h"
#include "data/report_period.h"

namespace rekol {

MonthList::MonthList(const QString& language)
{
    for (int k = 0; k < layout::MonthCount; ++k)
        lines_.append(GetMonthName(k, false, language));
}

bool MonthList::Open()
{
    if (open_)
        return false;
    open_ = true;
    return true;
}

bool MonthList::Select(int m)
{
    // A closed list or an index outside 0..11 leaves the selection as it was.
    if (!open_ || m < 0 || m >= layout::MonthCount)
        return false;
    selected_ = m;
    return true;
}

bool MonthList::Close()
{
    if (!open_)
        return false;
    open_ = false;
    return true;
}

} // namespace rekol
