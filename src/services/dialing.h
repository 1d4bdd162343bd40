#pragma once

#include "data/group_data.h"
#include "services/message_sink.h"
#include "services/telephony.h"

#include <QByteArray>
#include <QString>

namespace rekol {

// Button 1004 "> > >": moves the phone cursor to the next usable number
// (after the last back to the first) and returns the number that control
// 1002 shows now.
QByteArray NextPhone(ContactCache& contacts);

// Button 1003 "Marcar": dials the number shown for publisher r (the record
// number of the selected line, whose numbers `contacts` holds), naming the
// publisher given name first. `settingsPath` is the settings file where a
// dialing program is named.
void DialSelected(const GroupData& group, int r, const ContactCache& contacts, Telephony& telephony,
                  MessageSink& messages, const QString& settingsPath);

// Asks the telephony service to call `number`; the number goes as it stands.
// Message 2502 when there is no service, followed by what to do about it
// (name a program in section [Phone] of `settingsPath`, or install a
// softphone); message 2503 when the program named there is empty.
void DialNumber(const QString& number, const QString& name, Telephony& telephony, MessageSink& messages,
                const QString& settingsPath);

} // namespace rekol
