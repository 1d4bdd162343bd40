#pragma once

#include <QString>
#include <QStringList>

namespace rekol {

// The entry's month list, through which a late report is entered: the
// twelve months by name, the one selected, and whether the list is open.
class MonthList {
public:
    explicit MonthList(const QString& language);

    const QStringList& Lines() const { return lines_; }
    int Selected() const { return selected_; }
    bool IsOpen() const { return open_; }

    // False when the list is open already.
    bool Open();
    // Selects month m (0..11) in the open list; false when the list is
    // closed or m is no month.
    bool Select(int m);
    // False when the list is not open.
    bool Close();
    // The month shown changed otherwise (a draft taken up): the list follows.
    void Follow(int m) { selected_ = m; }

private:
    QStringList lines_;
    int selected_ = -1;
    bool open_ = false;
};

} // namespace rekol
