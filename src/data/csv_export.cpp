/*
 * Exports one month as CSV. kColumns maps each column to a heading id and a function that reads a
 * CsvRow. MonthCsv writes the byte-order mark, the heading record and one record per publisher,
 * passing every field through CsvRecord for formula guarding and quoting. ExportMonthCsv refuses
 * the group's own path before writing anything.
 */
#include "data/csv_export.h"
#include "data/code_page.h"
#include "data/month_report.h"
#include "fs/safe_write.h"
#include "fs/same_file.h"
#include "res/string_table.h"

namespace rekol {
namespace {

// The terminating NUL is not copied: QByteArray built from a const char* stops at it, leaving
// three bytes.
const char kByteOrderMark[] = "\xEF\xBB\xBF";

QString YesNo(bool value) { return LoadResString(value ? IDS_YES : IDS_NO); }

// A spreadsheet takes a cell that begins with one of these for a formula (a
// tab or a carriage return in front can hide one); after an apostrophe it is
// text.
bool ReadAsFormula(const QString& field)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    // Only the first character counts: "-5" gets an apostrophe, "a-5" does not.
    return !field.isEmpty() && starts.contains(field.front());
}

QString QuotedField(const QString& field)
{
    // Quoting happens only when needed. For example, Ruiz, "Ana" becomes "Ruiz, ""Ana""" with its
    // inner quotes doubled.
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\r')) && !field.contains(QLatin1Char('\n')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// One publisher's month, as the cells of a row read it.
struct CsvRow {
    // Holds references, so a row must not outlive the group or report it was made from; MonthCsv
    // uses each row within one iteration.
    const GroupData& group;
    int record;
    const MonthReport& report;
    QDate today;

    QString Text(const QByteArray& bytes) const { return DecodeAnsi(bytes, group.language); }
    // Name bytes are decoded with the code page of the group's language.
    QString Name(std::size_t field) const { return Text(group.Record(record).Text(field)); }
    // What the publisher reported; nothing for a month not reported.
    QString Figure(int value) const { return report.reported ? QString::number(value) : QString(); }
    // Like Figure: an empty cell for a month not reported, otherwise the yes or no word.
    QString Flag(bool value) const { return report.reported ? YesNo(value) : QString(); }
};

struct CsvColumn {
    int heading; // string id
    // Captureless lambdas convert to plain function pointers, which lets kColumns be constexpr.
    QString (*cell)(const CsvRow&);
};

// The columns of the export, in order. Scripts read them by position: a new
// one goes at the end.
constexpr CsvColumn kColumns[] = {
    {IDS_CSV_LAST_NAME, [](const CsvRow& r) { return r.Name(layout::LastName); }},
    {IDS_CSV_FIRST_NAME, [](const CsvRow& r) { return r.Name(layout::FirstName); }},
    {IDS_CSV_PARTICIPATED, [](const CsvRow& r) { return r.Flag(r.report.participated); }},
    {IDS_CSV_HOURS, [](const CsvRow& r) { return r.Figure(r.report.hours); }},
    {IDS_CSV_CREDIT, [](const CsvRow& r) { return r.Figure(r.report.credit); }},
    {IDS_CSV_STUDIES, [](const CsvRow& r) { return r.Figure(r.report.studies); }},
    {IDS_CSV_AUXILIARY, [](const CsvRow& r) { return r.Flag(r.report.IsAuxiliaryPioneer()); }},
    {IDS_CSV_LATE, [](const CsvRow& r) { return YesNo(r.report.late); }},
    {IDS_CSV_NOTE, [](const CsvRow& r) { return r.Text(r.report.note); }},
    {IDS_CSV_ACTIVITY, [](const CsvRow& r) { return ActivityCsvWord(PublisherActivity(r.group, r.record, r.today)); }},
    {IDS_CSV_REPORTED, [](const CsvRow& r) { return YesNo(r.report.reported); }},
};

} // namespace

QString ActivityCsvWord(Activity activity)
{
    // Inactive, and any value outside the three names, falls through to the inactive word.
    switch (activity) {
    case Activity::Active:
        return LoadResString(IDS_CSV_ACTIVE);
    case Activity::Irregular:
        return LoadResString(IDS_CSV_IRREGULAR);
    case Activity::Inactive:
        break;
    }
    return LoadResString(IDS_CSV_INACTIVE);
}

QByteArray CsvRecord(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << QuotedField(ReadAsFormula(field) ? QLatin1Char('\'') + field : field);
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

QByteArray MonthCsv(GroupData& group, int m, QDate today)
{
    QByteArray csv(kByteOrderMark);
    QStringList headings;
    for (const CsvColumn& column : kColumns)
        headings << LoadResString(column.heading);
    csv += CsvRecord(headings);
    // Publishers are numbered from 1 to publisherCount, and every report is read from the group's
    // current year slot whatever m is.
    for (int i = 1; i <= group.publisherCount; ++i) {
        const MonthReport report = ReadMonthReport(group, i, m, group.yearSlot);
        const CsvRow row{group, i, report, today};
        QStringList cells;
        for (const CsvColumn& column : kColumns)
            cells << column.cell(row);
        csv += CsvRecord(cells);
    }
    return csv;
}

bool ExportMonthCsv(GroupData& group, int m, QDate today, const QString& path, QString* error)
{
    // The refusal comes before MonthCsv is built, so nothing is written.
    if (const std::optional<Failure> refused = OutputOverGroup(path, group.groupPath)) {
        if (error)
            *error = refused->Text();
        return false;
    }
    return WriteFileSafely(path, MonthCsv(group, m, today), error);
}

} // namespace rekol
