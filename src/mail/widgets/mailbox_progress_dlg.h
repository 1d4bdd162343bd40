#pragma once

#include "mail/widgets/send_progress_dlg.h"

#include <atomic>
#include <functional>
#include <memory>

namespace rekol {

// Shown while the mailbox is read on a worker thread: a bar that counts the
// messages read, when there is a count, and Cancel. The windows behind keep
// repainting but take no command. Cancel only asks: the work sees it through
// CancelFlag and the dialog stays until the work has ended.
class CMailboxProgressDlg : public CSendProgressDlg {
    Q_OBJECT

public:
    // What the work reports: how many of how many are done.
    using Progress = std::function<void(int done, int total)>;

    CMailboxProgressDlg(const QString& label, QWidget* parent = nullptr);

    // The label while a count is reported: %1 done of %2.
    void SetCountText(const QString& format) { countText_ = format; }
    // Runs `work` on a worker thread and returns when it has ended. `work`
    // may call its Progress from its own thread.
    void Run(const std::function<void(const Progress&)>& work);
    // True once Cancel was asked for; safe to call from any thread.
    std::function<bool()> CancelFlag() const;

private:
    void ShowCount(int done, int total);

    QString countText_;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace rekol
