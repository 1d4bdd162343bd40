#pragma once

#include <QProgressDialog>

namespace rekol {

// Shown while a message is on its way: a busy bar and a Cancel button. The
// dialog stays until the send has ended (Finish): Cancel, Escape and the
// window's close button only ask for it to stop (CancelRequested) and say
// so, because a send cannot be called back at once.
class CSendProgressDlg : public QProgressDialog {
    Q_OBJECT

public:
    // `recipients`: to whom the message goes, as the label names them.
    explicit CSendProgressDlg(const QString& recipients, QWidget* parent = nullptr);

    // The send has ended: closes the dialog.
    void Finish();
    bool CancelWasRequested() const { return cancelling_; }

signals:
    // The dialog is on screen: the send may begin.
    void Shown();
    void CancelRequested();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RequestCancel();

    bool finished_ = false;
    bool cancelling_ = false;
};

} // namespace rekol
