#pragma once

#include <QApplication>
#include <QStringList>

namespace rekol {

// The application object: one per process. Its title, the caption of every
// message box, is the program file's base name.
class CReportsApp : public QApplication {
    Q_OBJECT

public:
    CReportsApp(int& argc, char** argv);

    // Runs the main window modally; the process ends when it closes.
    int InitInstance();

    QString settingsPath;

private:
    // The command line with its bytes kept (DecodeLocalBytes), after Qt has
    // taken its own options: a file name that is not UTF-8 opens too.
    QStringList arguments_;
};

} // namespace rekol
