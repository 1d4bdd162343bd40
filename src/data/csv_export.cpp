#include "data/csv_export.h"
#include "data/code_page.h"
#include "data/month_report.h"
#include "fs/safe_write.h"
#include "fs/same_file.h"

namespace rekol {
namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

QString YesNo(bool value) { return value ? QStringLiteral("Sí") : QStringLiteral("No"); }

// A spreadsheet takes a cell that begins with one of these for a formula (a
// tab or a carriage return in front can hide one); after an apostrophe it is
// text.
bool ReadAsFormula(const QString& field)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !field.isEmpty() && starts.contains(field.front());
}

QString QuotedField(const QString& field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\r')) && !field.contains(QLatin1Char('\n')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString ActivityCsvWord(Activity activity)
{
    switch (activity) {
    case Activity::Active:
        return QStringLiteral("activo");
    case Activity::Irregular:
        return QStringLiteral("irregular");
    case Activity::Inactive:
        break;
    }
    return QStringLiteral("inactivo");
}

QByteArray CsvRecord(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << QuotedField(ReadAsFormula(field) ? QLatin1Char('\'') + field : field);
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

QByteArray MonthCsv(GroupData& group, int m)
{
    QByteArray csv(kByteOrderMark);
    csv += CsvRecord({QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Participó"),
                      QStringLiteral("Horas"), QStringLiteral("Crédito"), QStringLiteral("Cursos bíblicos"),
                      QStringLiteral("Precursor auxiliar"), QStringLiteral("Tardío"), QStringLiteral("Nota"),
                      QStringLiteral("Actividad")});
    auto text = [&](const QByteArray& bytes) { return DecodeAnsi(bytes, group.language); };
    for (int i = 1; i <= group.publisherCount; ++i) {
        const PublisherRecord& record = group.Record(i);
        const MonthReport r = ReadMonthReport(group, i, m, group.yearSlot);
        csv += CsvRecord({text(record.Text(layout::LastName)), text(record.Text(layout::FirstName)),
                          YesNo(r.participated), QString::number(r.hours), QString::number(r.credit),
                          QString::number(r.studies), YesNo(r.IsAuxiliaryPioneer()), YesNo(r.late), text(r.note),
                          ActivityCsvWord(PublisherActivity(group, i))});
    }
    return csv;
}

bool ExportMonthCsv(GroupData& group, int m, const QString& path, QString* error)
{
    if (const std::optional<Failure> refused = OutputOverGroup(path, group.groupPath)) {
        if (error)
            *error = refused->Text();
        return false;
    }
    return WriteFileSafely(path, MonthCsv(group, m), error);
}

} // namespace rekol
