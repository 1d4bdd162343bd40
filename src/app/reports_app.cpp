#include "app/reports_app.h"
#include "app/close_after_first_paint.h"
#include "data/local_bytes.h"
#include "settings/settings_path.h"
#include "main/widgets/message_box_sink.h"
#include "main/widgets/reports_dlg.h"
#include "res/program_language.h"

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
    MessageBoxSink messages;
    CReportsDlg dialog(messages, settingsPath);
    // The words after the program name, as the one text they were typed as.
    dialog.OnInitDialog(arguments_.mid(1).join(QLatin1Char(' ')));
    // Start-up measurements stop once the filled window is on screen.
    if (qEnvironmentVariableIsSet("REKOL_QUIT_WHEN_SHOWN"))
        CloseAfterFirstPaint(dialog);
    dialog.exec();
    return 0;
}

} // namespace rekol
