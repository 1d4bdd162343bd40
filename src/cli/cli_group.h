#pragma once

#include "data/group_data.h"
#include "data/group_file.h"
#include "services/message_sink.h"

#include <QString>

namespace rekol::cli {

// Writes every message on stderr, one line each, and answers Ok, `answer` to
// a Yes/No question and Send to the question before a message is sent (the
// command was run to send it); a failure's reason on the line after its
// message. A Yes/No question's text speaks to a window's buttons: when
// `questionLine` is set, that line for a terminal is written in its place.
class StderrSink : public MessageSink {
public:
    MessageAnswer ShowMessage(const QString& text, MessageButtons buttons, MessageIcon icon) override;
    void ShowFailure(const QString& text, const QString& reason) override;

    MessageAnswer answer = MessageAnswer::Yes;
    QString questionLine;
};

// Prints one line on stderr.
void PrintError(const QString& text);
// Prints one line on stdout.
void PrintLine(const QString& text);

// The exit code of loading `file`; a file that could not be opened says
// why (`reason`) on stderr. The program's message of a load that failed
// otherwise has gone through the sink already.
int ExitCodeOfLoad(LoadStatus status, const QString& reason, const QString& file);

// True when record i exists in the group; otherwise says so on stderr.
bool IsRecordInRange(const GroupData& group, int i);

} // namespace rekol::cli
