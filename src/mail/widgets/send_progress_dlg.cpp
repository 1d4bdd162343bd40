#include "mail/widgets/send_progress_dlg.h"

#include "res/string_table.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>

namespace rekol {

CSendProgressDlg::CSendProgressDlg(const QString& recipients, QWidget* parent)
    : QProgressDialog(FormatMessage(LoadResString(IDS_SENDING), recipients), LoadResString(IDS_CANCEL), 0, 0, parent)
{
    setWindowTitle(QCoreApplication::applicationName());
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    // By default a cancel hides the dialog at once, while the send still
    // runs. Qt makes that connection by name, so it is undone by name.
    disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    connect(this, &QProgressDialog::canceled, this, &CSendProgressDlg::RequestCancel);
}

void CSendProgressDlg::Finish()
{
    finished_ = true;
    done(QDialog::Accepted);
}

void CSendProgressDlg::reject()
{
    RequestCancel();
}

void CSendProgressDlg::showEvent(QShowEvent* event)
{
    QProgressDialog::showEvent(event);
    emit Shown();
}

void CSendProgressDlg::closeEvent(QCloseEvent* event)
{
    if (finished_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    RequestCancel();
}

void CSendProgressDlg::RequestCancel()
{
    if (cancelling_ || finished_)
        return;
    cancelling_ = true;
    setLabelText(LoadResString(IDS_CANCELLING));
    if (auto* cancel = findChild<QPushButton*>())
        cancel->setEnabled(false);
    emit CancelRequested();
}

} // namespace rekol
