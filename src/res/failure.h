#pragma once

#include <QString>
#include <QStringList>

namespace rekol {

// How a message a person must read looks: the icon of its box.
enum class MessageIcon { None, Information, Warning, Question };

// Something the program could not do, as a value: which of the program's
// messages says so, what goes into its placeholders, and the reason in the
// words of whoever failed (the system, a server, a library), shown under
// it. Code below the windows and rekol-cli returns it; they show it.
// Every member has an initializer, also the `{}` ones: g++ warns when a
// designated initializer leaves out a member of class type that has none.
struct Failure {
    int message = 0;          // a string id of the table
    QStringList arguments{};  // %1, %2 of that text
    QString reason{};         // may be empty
    MessageIcon icon = MessageIcon::Warning;
    // Used instead of `message` when that is 0: a text the program has no
    // string for (a library's or a server's message).
    QString plain{};

    // A failure that carries a text of its own rather than a string id.
    static Failure Plain(const QString& text, MessageIcon icon = MessageIcon::Warning);

    // The program's message in the program's language, its arguments in
    // place; without the reason.
    QString Text() const;
};

} // namespace rekol
