/*
 * Holds the output helpers that the command-line commands share. Output goes to stdout and stderr
 * and is flushed at once. A message sink answers without a user: questions get the preset answer.
 * Load statuses map to exit codes, and record numbers are checked against the group.
 */
#include "cli/cli_group.h"
#include "cli/exit_codes.h"

#include <cstdio>

namespace rekol::cli {

void PrintError(const QString& text)
{
    QString line = text;
    // Newlines become spaces, so each message stays one line on stderr.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    // Flushing keeps stderr in order with stdout, which is also flushed after each line.
    std::fflush(stderr);
}

void PrintLine(const QString& text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

MessageAnswer StderrSink::ShowMessage(const QString& text, MessageButtons buttons, MessageIcon)
{
    const bool question = buttons == MessageButtons::YesNo;
    // For a yes/no question, questionLine replaces the text when it is set.
    PrintError(question && !questionLine.isEmpty() ? questionLine : text);
    if (buttons == MessageButtons::SendCancel)
        return MessageAnswer::Send; // the command itself asked for the message
    // The answer field decides a question; every other message gets Ok.
    return question ? answer : MessageAnswer::Ok;
}

void StderrSink::ShowFailure(const QString& text, const QString& reason)
{
    PrintError(text);
    if (!reason.isEmpty())
        PrintError(reason);
}

int ExitCodeOfLoad(LoadStatus status, const QString& reason, const QString& file)
{
    switch (status) {
    case LoadStatus::Loaded:
        return ExitOk;
    case LoadStatus::NotOpened:
        // Only NotOpened prints its own reason here; the other failures were reported during the
        // load.
        PrintError(QStringLiteral("cannot open %1: %2").arg(file, reason));
        return ExitUsage;
    case LoadStatus::ReadError: // the message naming the file and the reason is on stderr already
        return ExitUsage;
    case LoadStatus::OutsideFormat:
        return ExitOutsideFormat;
    case LoadStatus::NotRegularFile: // the program's message is on stderr already
        return ExitUsage;
    case LoadStatus::LowMemory:
        return ExitRefused;
    }
    return ExitRefused;
}

bool IsRecordInRange(const GroupData& group, int i)
{
    // Records are numbered from 1. With 3 publishers, 4 prints "record 4 is out of range (1..3)".
    if (i >= 1 && i <= group.publisherCount)
        return true;
    PrintError(QStringLiteral("record %1 is out of range (1..%2)").arg(i).arg(group.publisherCount));
    return false;
}

} // namespace rekol::cli
