/*
 * Implements the journal subcommand, which reads the change journal for FILE and lists its entries
 * as text lines or, with --json, as one object holding a changes array. UndoneChanges works out
 * from the entries which sequence numbers are undone, and every printed entry carries that mark. A
 * journal that cannot be read shows its failure and ends with ExitRefused. A notice is shown and
 * the listing goes on.
 */
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/publisher_json.h"
#include "data/change_words.h"
#include "data/undo_rules.h"
#include "settings/journal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <set>

namespace rekol::cli {
namespace {

QString KindWord(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::Store:
        return QStringLiteral("store");
    case ChangeKind::Undo:
        return QStringLiteral("undo");
    case ChangeKind::Redo:
        return QStringLiteral("redo");
    case ChangeKind::Restore:
        return QStringLiteral("restore");
    case ChangeKind::Unsaved:
        break;
    }
    return QStringLiteral("unsaved");
}

// Converting to a fixed offset equal to the time's own offset makes the ISO text end in that
// offset, such as +02:00, rather than in a zone name or UTC.
QString TimeText(const QDateTime& time) { return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate); }

QJsonObject FiguresJson(const MonthFigures& figures)
{
    QJsonObject o;
    o["reported"] = figures.reported;
    o["participated"] = figures.participated;
    o["hours"] = figures.hours;
    o["studies"] = figures.studies;
    o["note"] = figures.note;
    return o;
}

// One object per month an entry touched; an entry that touched no month (the
// notes alone, a restore, a mark) is one object without one.
void AppendJson(QJsonArray& changes, const JournalEntry& entry, bool undone)
{
    QJsonObject o;
    o["seq"] = entry.seq;
    o["time"] = TimeText(entry.stamp.time);
    o["program"] = entry.stamp.program;
    o["kind"] = KindWord(entry.kind);
    // "of" is left out when it is zero; EntryLine shows it after the undo or redo word.
    if (entry.of != 0)
        o["of"] = entry.of;
    if (entry.kind == ChangeKind::Restore) {
        o["copy"] = entry.copy;
        o["kept"] = entry.kept;
    }
    // Restores and unsaved entries name no publisher, so for them publisher is JSON null.
    o["publisher"] = entry.kind == ChangeKind::Restore || entry.kind == ChangeKind::Unsaved
                         ? QJsonValue(QJsonValue::Null)
                         : QJsonValue(entry.publisher);
    o["name"] = entry.name;
    o["undone"] = undone;
    if (entry.months.empty()) {
        o["month"] = QJsonValue(QJsonValue::Null);
        changes.append(o);
        return;
    }
    // The same object is reused: each month overwrites month, before and after. An entry touching
    // two months therefore yields two objects that share seq, time and every other field.
    for (const MonthChange& month : entry.months) {
        o["month"] = month.month;
        o["before"] = FiguresJson(month.before);
        o["after"] = FiguresJson(month.after);
        changes.append(o);
    }
}

// "3  2026-04-02T20:15:07+02:00  rekol-cli  2 Ana Ruiz  marzo: sin informe → 10 h"
QString EntryLine(const JournalEntry& entry, bool undone)
{
    QString who;
    if (entry.kind != ChangeKind::Restore && entry.kind != ChangeKind::Unsaved)
        who = QStringLiteral("%1 %2").arg(entry.publisher).arg(entry.name).trimmed();
    QString what = ChangeWords(entry, true);
    if (entry.kind == ChangeKind::Undo || entry.kind == ChangeKind::Redo)
        what = QStringLiteral("%1 %2: %3").arg(KindWord(entry.kind)).arg(entry.of).arg(what);
    if (undone)
        what += QStringLiteral(" (undone)");
    QStringList fields{QString::number(entry.seq), TimeText(entry.stamp.time), entry.stamp.program};
    if (!who.isEmpty())
        fields << who;
    fields << what;
    // Fields are joined with two spaces. The who field is omitted, not left blank, when it is
    // empty, as it always is for restores and unsaved entries.
    return fields.join(QStringLiteral("  "));
}

class JournalCommand : public Command {
public:
    JournalCommand()
        : Command(QStringLiteral("journal"), QStringLiteral("list the changes stored into FILE, oldest first"))
    {
        options = {{QCommandLineOption(QStringLiteral("json"), QStringLiteral("print them as JSON"))}};
    }

    int Execute(Invocation& run) override
    {
        const JournalRead read = Journal(JournalPath(run.file)).Read();
        if (read.failure) {
            run.sink.Show(*read.failure);
            return ExitRefused;
        }
        if (read.notice)
            run.sink.Show(*read.notice);
        const std::set<int> undone = UndoneChanges(read.entries);
        if (run.options.isSet(QStringLiteral("json"))) {
            QJsonArray changes;
            for (const JournalEntry& entry : read.entries)
                AppendJson(changes, entry, undone.count(entry.seq) != 0);
            PrintJson(QJsonObject{{QStringLiteral("changes"), changes}});
            return ExitOk;
        }
        for (const JournalEntry& entry : read.entries)
            PrintLine(EntryLine(entry, undone.count(entry.seq) != 0));
        return ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeJournalCommand() { return std::make_unique<JournalCommand>(); }

} // namespace rekol::cli
