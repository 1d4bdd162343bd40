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
    HistoryChangeColumn, // the activity the publisher passed into that month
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

// The words for passing into an activity: "pasó a irregular".
QString ActivityChangeText(Activity activity);

// The history of publisher i for the group's report month. A figure of 0
// shows as an empty cell, as on the printed form; the participation column
// says yes or no, the auxiliary and late columns only yes. A month not
// reported says "sin informe" in the participation column, with no figures,
// so that it never reads as a month without ministry. The last column marks
// the month in which the publisher became irregular, inactive or active
// again (PublisherHistory::changes). The activity is judged on the local
// date `today`.
HistoryView MakeHistoryView(GroupData& group, int i, QDate today);

// The activity in words, naming the report month: "Irregular: participó en
// 4 de los seis meses anteriores a Marzo.", or, once the report month counts
// (firstCountedMonth 0), "... de los seis meses hasta Marzo inclusive."
QString ActivityText(const GroupData& group, Activity activity, int participatedMonths, int firstCountedMonth);

} // namespace rekol
