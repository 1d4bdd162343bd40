/*
 * Answers the saving questions with Qt dialogs placed over Owner(). Choose builds a warning box
 * whose buttons follow the choices, with the last acting as cancel. ChooseCopyPath runs a save
 * dialog for a .k09 file. Both hand back plain values: an index, or a path that is empty when
 * cancelled.
 */
#include "main/widgets/question_boxes.h"
#include "main/widgets/file_dlg.h"
#include "res/string_table.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace rekol {

QWidget* QuestionBoxes::Owner() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : &window_;
}

int QuestionBoxes::Choose(const QString& text, const QStringList& choices)
{
    // The last choice is the cancel; with choices {Save, Discard, Cancel} it is 2, which is also
    // what comes back when no button was clicked.
    const int cancel = static_cast<int>(choices.size()) - 1;
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::NoButton, Owner());
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> buttons;
    for (int i = 0; i <= cancel; ++i) {
        // Action buttons keep the order they are added in.
        buttons.append(box.addButton(choices[i], i == cancel ? QMessageBox::RejectRole : QMessageBox::ActionRole));
    }
    box.setDefaultButton(static_cast<QPushButton*>(buttons.constFirst()));
    box.setEscapeButton(buttons.constLast());
    box.exec();
    // No button: the box could not be shown, the program is ending.
    const auto chosen = static_cast<int>(buttons.indexOf(box.clickedButton()));
    return chosen < 0 ? cancel : chosen;
}

QString QuestionBoxes::ChooseCopyPath(const QString& suggested)
{
    CFileDlg dialog(Owner(), LoadResString(IDS_COPY_TITLE), QFileInfo(suggested).path(),
                    QStringLiteral("%1 (*.k09)").arg(LoadResString(IDS_OPEN_FILTER)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("k09"));
    dialog.selectFile(suggested);
    // An accepted dialog with no file selected counts as a cancel and gives an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace rekol
