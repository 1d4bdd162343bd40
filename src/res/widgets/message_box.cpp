#include "res/widgets/message_box.h"
#include "res/string_table.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>

#include <cstdio>

namespace rekol {
namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageAnswer ShowMessageBox(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& reason)
{
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(BoxIcon(icon), QCoreApplication::applicationName(), text, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    // The informative text takes no format of its own: a reason that looks
    // like markup (a server's "<a@b>") must still show as it stands.
    if (!reason.isEmpty())
        box.setInformativeText(Qt::convertFromPlainText(reason, Qt::WhiteSpaceNormal));
    const QAbstractButton* go = nullptr; // the button that answers Yes or Send
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        go = box.button(QMessageBox::Yes);
        break;
    case MessageButtons::SendCancel: {
        QPushButton* send = box.addButton(LoadResString(IDS_SEND_BUTTON), QMessageBox::AcceptRole);
        box.setEscapeButton(box.addButton(LoadResString(IDS_CANCEL), QMessageBox::RejectRole));
        box.setDefaultButton(send);
        go = send;
        break;
    }
    }
    box.exec();
    // A box that ended unanswered was never seen (the program is ending on
    // a signal): its text goes to stderr, which a log keeps, and a question
    // is answered No.
    if (box.clickedButton() == nullptr)
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
    const bool yes = go != nullptr && box.clickedButton() == go;
    switch (buttons) {
    case MessageButtons::Ok:
        break;
    case MessageButtons::YesNo:
        return yes ? MessageAnswer::Yes : MessageAnswer::No;
    case MessageButtons::SendCancel:
        return yes ? MessageAnswer::Send : MessageAnswer::Cancel;
    }
    return MessageAnswer::Ok;
}

void ShowFailureBox(const Failure& failure)
{
    if (failure.reason.isEmpty())
        ShowMessageBox(failure.Text(), MessageButtons::Ok, failure.icon);
    else
        ShowMessageBox(failure.Text(), MessageButtons::Ok, MessageIcon::Warning, failure.reason);
}

} // namespace rekol
