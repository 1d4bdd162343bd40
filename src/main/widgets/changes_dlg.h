#pragma once

#include "main/changes_view.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace rekol {

// What the user asked of the list of changes when it closed.
struct ChangesRequest {
    enum class Action { None, OpenRecord, UndoNewest };
    Action action = Action::None;
    int record = 0; // OpenRecord: the publisher's record
    friend bool operator==(const ChangesRequest&, const ChangesRequest&) = default;
};

// The journal of the open group, newest first, one change a line. Enter (or
// "Abrir el informe", or a double click) on a publisher's line closes it
// asking to open that publisher's report; "Deshacer el último cambio" closes
// it asking to undo the newest change; Escape or "Cerrar" closes it asking
// nothing. Its owner does what was asked (Request) once exec returns.
class CChangesDlg : public QDialog {
    Q_OBJECT

public:
    explicit CChangesDlg(const ChangesView& view, QWidget* parent = nullptr);

    ChangesRequest Request() const { return request_; }

    QTableWidget* Table() const { return table_; }
    QLabel* NotesLabel() const { return notes_; }
    QPushButton* OpenButton() const { return open_; }
    QPushButton* UndoButton() const { return undo_; }

private:
    void OpenCurrent();
    void UpdateOpenButton();

    std::vector<int> records_; // by line
    QTableWidget* table_;
    QLabel* notes_;
    QPushButton* open_;
    QPushButton* undo_;
    ChangesRequest request_;
};

} // namespace rekol
