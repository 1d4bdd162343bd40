/*
 * Steps through a contact's cached phone numbers and dials the one shown through a Telephony. Each
 * CallRequest outcome becomes the matching user message.
 */
#include "services/dialing.h"

#include "data/code_page.h"
#include "res/string_table.h"

namespace rekol {

QByteArray NextPhone(ContactCache& contacts)
{
    // The cursor is a byte, so the increment is cast back and would wrap at 256. The next check
    // wraps it to 0 once it reaches phoneCount: with 3 numbers it goes 0, 1, 2, 0.
    contacts.phoneCursor = static_cast<std::uint8_t>(contacts.phoneCursor + 1);
    if (contacts.phoneCursor >= contacts.phoneCount)
        contacts.phoneCursor = 0;
    return contacts.phones[contacts.phoneCursor];
}

void DialSelected(const GroupData& group, int r, const ContactCache& contacts, Telephony& telephony,
                  MessageSink& messages, const QString& settingsPath)
{
    // The button shows only with a usable number; without one, the cache holds
    // no number worth calling.
    if (contacts.phoneCount == 0 || r < 1 || r > group.publisherCount)
        return;
    // The number and the name are both stored in the group's code page, so each is decoded with
    // the group's language before dialing.
    DialNumber(DecodeAnsi(contacts.phones[contacts.phoneCursor], group.language),
               DecodeAnsi(group.GetDisplayName(r, false), group.language), telephony, messages, settingsPath);
}

void DialNumber(const QString& number, const QString& name, Telephony& telephony, MessageSink& messages,
                const QString& settingsPath)
{
    switch (telephony.RequestMakeCall(number, name)) {
    case CallRequest::Requested:
        // A call that was handed over needs no message.
        break;
    case CallRequest::NotAvailable:
        messages.ShowMessage(LoadResString(IDS_NO_TELEPHONY) + QStringLiteral("\n\n") +
                             FormatMessage(LoadResString(IDS_NO_TELEPHONY_HELP), settingsPath));
        break;
    case CallRequest::BadEntry:
        messages.ShowMessage(LoadResString(IDS_BAD_PHONE_ENTRY));
        break;
    }
}

} // namespace rekol
