/*
 * Adds the backups command, which prints one line for each copy that GroupBackups lists for the
 * file. Each line holds the copy's ISO time, its reported count and its path with native
 * separators.
 */
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "settings/group_backups.h"

#include <QDir>

namespace rekol::cli {
namespace {

class BackupsCommand : public Command {
public:
    BackupsCommand()
        : Command(QStringLiteral("backups"),
                  QStringLiteral("list the copies of FILE kept before sessions changed it, newest first"))
    {
    }

    int Execute(Invocation& run) override
    {
        for (const GroupCopy& copy : GroupBackups(run.file).Copies()) {
            // A copy that cannot be read as a group file counts as "-".
            const QString reported = copy.reported < 0 ? QStringLiteral("-") : QString::number(copy.reported);
            // Two blanks separate the fields, so a path that contains spaces still ends the line.
            PrintLine(QStringLiteral("%1  %2  %3")
                          .arg(copy.time.toString(Qt::ISODate), reported, QDir::toNativeSeparators(copy.path)));
        }
        // An empty list prints nothing and still succeeds.
        return ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeBackupsCommand() { return std::make_unique<BackupsCommand>(); }

} // namespace rekol::cli
