// The main window's round of reminders to every publisher still missing, and
// the reading of their replies beside it.
#include "mail/cmapi_mail.h"
#include "mail/mail_system.h"
#include "mail/widgets/desktop_mail_transport.h"
#include "main/widgets/reports_dlg.h"
#include "main/widgets/round_in_background.h"
#include "res/string_table.h"
#include "services/reminder_round.h"

#include <QAction>
#include <QMenu>

namespace rekol {

void CReportsDlg::AddReminderRound()
{
    auto* action = new QAction(LoadResString(IDS_REMIND_ALL_MENU), this);
    connect(action, &QAction::triggered, this, [this] {
        RemindAllMissing();
        FocusList();
    });
    addAction(action);
    mailMenu_->addAction(action);
    AddMenuAction(mailMenu_, IDS_READ_REPLIES_MENU, QKeySequence(Qt::CTRL | Qt::Key_L), &CReportsDlg::ReadReplies);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CReportsDlg::RemindAllMissing()
{
    if (Group().publisherCount == 0)
        return;
    const QDate today = model_.Session().Today();
    const ReminderRoundPlan plan =
        PlanReminderRound(Group(), ReminderLog(ReminderLogPath(Group().groupPath)).Read(), today,
                          QDateTime::currentDateTime());
    if (plan.toRemind.empty()) {
        Messages().ShowMessage(RoundQuestion(plan), MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    if (Messages().ShowMessage(RoundQuestion(plan), MessageButtons::YesNo, MessageIcon::Question) !=
        MessageAnswer::Yes)
        return;
    {
        // Opened here, on this thread, so that a missing server may be set
        // up at once; the round then takes the transport of the settings.
        CDesktopMailTransport desktop(model_.SettingsPath(), this);
        CMapiMail opened(desktop);
        if (opened.TakeError() != MailOk) {
            Messages().Show(*opened.Failed());
            return;
        }
    }
    const std::unique_ptr<MailTransport> transport =
        ConfiguredMailTransport(ConfiguredMailSettings(model_.SettingsPath()));
    ReminderRound round(Group(), ReminderOptionsFor(0, today, model_.SettingsPath()));
    const ReminderRoundResult result = SendRoundInBackground(round, plan.toRemind, *transport, this);
    UpdateListMarks();
    Messages().ShowMessage(RoundSummary(result, plan.noAddress), MessageButtons::Ok,
                           result.failed.empty() ? MessageIcon::Information : MessageIcon::Warning);
}

} // namespace rekol
