#include "cli/commands.h"
#include "fs/local_bytes.h"
#include "fs/posix_file.h"
#include "res/program_language.h"
#include "res/version.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

#include <algorithm>
#include <memory>

int main(int argc, char** argv)
{
    rekol::posix::FailWritesPastTheSizeLimit();
    const rekol::cli::CommandList commands = rekol::cli::AllCommands();
    // Only the form draws text, and the font database needs a GUI
    // application; it runs without a display.
    const bool drawing = argc > 1 && std::any_of(commands.begin(), commands.end(), [argv](const auto& command) {
                             return command->drawsText && command->name == QString::fromLocal8Bit(argv[1]);
                         });
    if (drawing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's own notices (such as a missing runtime folder) would mix with
        // the command's messages on stderr.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        });
    }
    const std::unique_ptr<QCoreApplication> app =
        drawing ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rekol-cli"));
    QCoreApplication::setApplicationVersion(rekol::ProgramVersion());
    // The program's messages in the system's language, as rekol shows them;
    // the JSON and CSV it prints, and its own option texts, stay as they are.
    rekol::UseSystemLanguage(rekol::QtTexts::Keep);
    // The words as bytes: a file name that is not UTF-8 names its file.
    return rekol::cli::RunCli(commands, rekol::DecodeArguments(argc, argv));
}
