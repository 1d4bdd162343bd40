#pragma once

#include "main/restore_view.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace rekol {

// The copies of the open group kept before sessions changed it, newest
// first, with their count of reported publishers. Enter (or "Restaurar", or a
// double click) on a copy closes it accepted with that copy's path
// (ChosenPath); a copy that cannot be read cannot be chosen. Escape or
// "Cancelar" closes it choosing nothing. Its owner asks and puts the copy
// back.
class CRestoreDlg : public QDialog {
    Q_OBJECT

public:
    explicit CRestoreDlg(const RestoreView& view, QWidget* parent = nullptr);

    // The copy chosen; empty unless the dialog was accepted.
    QString ChosenPath() const { return chosen_; }

    QTableWidget* Table() const { return table_; }
    QLabel* NoteLabel() const { return note_; }
    QPushButton* RestoreButton() const { return restore_; }

private:
    void ChooseCurrent();
    void UpdateRestoreButton();

    std::vector<RestoreRow> rows_;
    QTableWidget* table_;
    QLabel* note_;
    QPushButton* restore_;
    QString chosen_;
};

} // namespace rekol
