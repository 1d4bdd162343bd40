#include "app/reports_app.h"
#include "app/close_after_first_paint.h"
#include "app/termination_signals.h"
#include "app/type_ahead_keys.h"
#include "fs/local_bytes.h"
#include "settings/settings_path.h"
#include "main/widgets/message_box_sink.h"
#include "main/widgets/reports_dlg.h"
#include "res/program_language.h"

#include <QSessionManager>
#include <QStringList>

namespace rekol {

CReportsApp::CReportsApp(int& argc, char** argv)
    : QApplication(argc, argv)
    , settingsPath(DefaultSettingsPath())
    , arguments_(DecodeArguments(argc, argv))
{
    // Windows without an icon of their own take the desktop entry's.
    setDesktopFileName(QStringLiteral("rekol"));
    // The system's language, where Rekol has a translation into it (Spanish
    // otherwise), for its own texts and Qt's dialogs alike.
    UseSystemLanguage(QtTexts::Translate);
}

int CReportsApp::InitInstance()
{
    // Before the group is opened: from here on a signal ends the program
    // through its exit path.
    const TerminationSignals termination;
    const TypeAheadKeys typeAhead;
    MessageBoxSink messages;
    CReportsDlg dialog(messages, settingsPath);
    // A signal ends the loop of every window, a dialog's or a message box's
    // too; the exit path then runs below, outside them, asking nothing.
    connect(&termination, &TerminationSignals::Received, this, [] { QCoreApplication::exit(0); });
    // The desktop session is ending: the group is saved and the settings
    // written now; the session ends the program afterwards.
    connect(this, &QGuiApplication::commitDataRequest, &dialog, [&dialog](QSessionManager& manager) {
        const bool mayAsk = manager.allowsInteraction();
        const bool leaving = dialog.CommitData(mayAsk);
        if (mayAsk)
            manager.release();
        if (!leaving)
            manager.cancel();
    });
    // The words after the program name, as the one text they were typed as.
    dialog.OnInitDialog(arguments_.mid(1).join(QLatin1Char(' ')));
    // Start-up measurements stop once the filled window is on screen.
    if (qEnvironmentVariableIsSet("REKOL_QUIT_WHEN_SHOWN"))
        CloseAfterFirstPaint(dialog);
    dialog.exec();
    dialog.ExitWithoutQuestions();
    // Reports left in a recovery copy (or lost) are a failure to whoever
    // ended the program.
    return dialog.EndsUnsaved() ? 1 : 0;
}

} // namespace rekol
