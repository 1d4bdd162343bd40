// The report the program had to leave unfinished, kept for the next start
// and offered when its group opens again.
#include "main/recovery_folder.h"
#include "main/reports_model.h"
#include "data/report_period.h"
#include "res/string_table.h"

#include <QFile>

namespace rekol {

std::optional<EntryDraft> ReportsModel::OfferDraft(Questions& ask)
{
    if (!session_.SavesBack())
        return std::nullopt;
    const GroupData& group = session_.Group();
    const RecoveryFolder folder(group.groupPath);
    std::optional<EntryDraft> draft = folder.Draft();
    if (!draft)
        return std::nullopt;
    // The record of the draft's publisher: the group may have been
    // reordered since (the secretary's new list).
    auto named = [this, &group, &draft](int i) {
        return i >= 1 && i <= group.publisherCount && Decode(group.GetDisplayName(i, false)) == draft->name;
    };
    int record = named(draft->record) ? draft->record : 0;
    for (int i = 1; record == 0 && i <= group.publisherCount; ++i)
        record = named(i) ? i : 0;
    if (record == 0)
        return std::nullopt;
    const QString text = FormatMessage(LoadResString(IDS_RESUME_DRAFT), draft->name,
                                       GetMonthName(draft->month, false, group.language));
    // Put off (Escape, or a program ending meanwhile), it waits for the next
    // start.
    switch (ask.Choose(text, {LoadResString(IDS_YES), LoadResString(IDS_DISCARD_DRAFT), LoadResString(IDS_LATER)})) {
    case 0:
        break;
    case 1:
        QFile::remove(folder.DraftPath());
        return std::nullopt;
    default:
        return std::nullopt;
    }
    draft->record = record;
    keptDraft_ = folder.DraftPath();
    return draft;
}

void ReportsModel::KeepDraft(const EntryDraft& draft)
{
    if (!session_.SavesBack())
        return;
    const RecoveryFolder folder(session_.Group().groupPath);
    QString why;
    if (folder.WriteDraft(draft, &why))
        keptDraft_ = folder.DraftPath();
    else
        notices_ << FormatMessage(LoadResString(IDS_DRAFT_NOT_KEPT), draft.name, why);
}

void ReportsModel::DropDraft()
{
    if (!keptDraft_.isEmpty())
        QFile::remove(std::exchange(keptDraft_, {}));
}

} // namespace rekol
