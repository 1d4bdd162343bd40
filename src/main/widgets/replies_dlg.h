#pragma once

#include "entry/entry_draft.h"
#include "main/replies_review.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace rekol {

class MessageSink;

// "Respuestas": the month's replies, one row each, and beside the selected
// row the reply's own text. Enter stores the row's proposal (after a Yes
// when its publisher reported other figures), Space opens it in the entry
// dialog to change before storing, Delete skips it, F2 assigns an
// unassigned one to a publisher chosen from a list. Nothing is stored but by
// these keys or their buttons.
class CRepliesDlg : public QDialog {
    Q_OBJECT

public:
    struct Window {
        MessageSink& messages;
        std::function<void()> stored;                            // a report was stored: save the group
        std::function<void(int record, const EntryDraft&)> edit; // the entry dialog on the draft
    };

    CRepliesDlg(RepliesReview& review, Window window, QWidget* parent = nullptr);

    QTableWidget* Table() const { return table_; }
    QPlainTextEdit* TextView() const { return text_; }

    void AcceptSelected();
    void EditSelected();
    void SkipSelected();
    void AssignSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRow(int row);
    void ShowText();
    // Moves to the next row still open after `row`, if any.
    void NextOpen(int row);
    // The selected row, or -1; says why not when it cannot take the key.
    int Selected() const;

    RepliesReview& review_;
    Window window_;
    QTableWidget* table_;
    QPlainTextEdit* text_;
};

} // namespace rekol
