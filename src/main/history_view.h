#pragma once

#include "data/history.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rekol {

// The columns of the history, in order.
enum HistoryColumn : int {
    HistoryMonthColumn,
    HistoryParticipatedColumn,
    HistoryHoursColumn,
    HistoryCreditColumn,
    HistoryStudiesColumn,
    HistoryAuxiliaryColumn,
    HistoryLateColumn,
    HistoryNoteColumn,
    HistoryColumnCount,
};

// What the history dialog shows of one publisher: the title, the headings,
// one row of texts per month (newest first) and the activity in words.
struct HistoryView {
    QString title;
    QStringList headings;
    std::vector<QStringList> rows;
    QString activityText;
};

// The history of publisher i for the group's report month. A figure of 0
// shows as an empty cell, as on the printed form; the participation column
// says yes or no, the auxiliary and late columns only yes. A month not
// reported says "sin informe" in the participation column, with no figures,
// so that it never reads as a month without ministry.
HistoryView MakeHistoryView(GroupData& group, int i);

// The activity in words, naming the report month: "Irregular: participó en
// 4 de los seis meses anteriores a Marzo."
QString ActivityText(const GroupData& group, Activity activity, int participatedMonths);

} // namespace rekol
