#pragma once

#include "res/widgets/template_dialog.h"

#include <QString>

#include <functional>

namespace rekol::test {

// One state of a dialog on the tour.
struct DialogState {
    CTemplateDialog& dialog;
    QString dialogName; // "main", "entry", "preview", "about"
    QString state;      // what the dialog shows, for failure messages
    bool pictured;      // the state a picture of the dialog is taken in
};

// Opens the four dialogs realised from templates on the demo group, each
// shown, in the states the overseer meets them in: the main window on every
// line of its list, the entry of every publisher, with its month list and
// its note box open, both pages of the preview, the About box. Calls `visit`
// with each state, in the current language.
void TourDialogs(const std::function<void(const DialogState&)>& visit);

// The tour in every language of the program (testing/languages.h), the
// first language made current again at the end.
void TourInEveryLanguage(const std::function<void(const DialogState&, const QString& language)>& visit);

} // namespace rekol::test
