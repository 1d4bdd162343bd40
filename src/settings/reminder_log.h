#pragma once

#include "res/failure.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace rekol {

// Where the reminders sent for a group file are remembered: "reminders" in
// its GroupDataFolder, beside the journal.
QString ReminderLogPath(const QString& groupPath);

// One reminder sent: when, for which report month, to which record, and the
// Message-ID it went out with (a reply names it).
struct ReminderRecord {
    QDateTime time;
    int year = 0;          // the report month's calendar year
    int month = 0;         // the report month, 0 (January) .. 11
    int publisher = 0;     // the record number
    QByteArray messageId;  // "<…>", empty when the mail system did not tell it
};

// The reminders sent for one group file: a text file of one line per
// reminder, only ever appended to:
//   2026-04-03T10:15:00+02:00<TAB>2026-03<TAB>2<TAB><id@example.org>
// the time sent (ISO 8601, with its offset from UTC), the report month as
// year-month (01 = January), the record number and the Message-ID. A line
// that does not read so is ignored.
class ReminderLog {
public:
    explicit ReminderLog(QString path);
    const QString& Path() const { return path_; }

    // Every reminder remembered, oldest first; none when the file is
    // missing or cannot be read (a link, a FIFO, a folder at the name).
    std::vector<ReminderRecord> Read() const;

    // Appends one line. Makes the folder, the user's alone, where it is
    // missing; writes only a regular file of the user's with one name.
    std::optional<Failure> Append(const ReminderRecord& record);

private:
    QString path_;
};

// The line of `record`, without its line end.
QByteArray ReminderLine(const ReminderRecord& record);
// The record a line holds; nothing for a line that does not read so.
std::optional<ReminderRecord> ParseReminderLine(const QByteArray& line);

} // namespace rekol
