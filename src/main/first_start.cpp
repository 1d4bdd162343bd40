/*
 * Offers the first-start choices and places the demo group. AskFirstStart maps the answer's index
 * onto a FirstStartChoice. PlaceDemoGroup keeps a demo file that already exists and otherwise
 * builds one for `today` and writes it. Each failure returns a Failure that carries the native
 * path and a reason.
 */
#include "main/first_start.h"
#include "data/builder/demo_group.h"
#include "fs/regular_file.h"
#include "fs/safe_write.h"
#include "main/questions.h"
#include "res/string_table.h"

#include <QDir>
#include <QStandardPaths>

namespace rekol {
namespace {

// The name the demo group has always had beside the program.
const char kDemoName[] = "Grupo5.k09";

} // namespace

FirstStartChoice AskFirstStart(Questions& ask, const QString& demoFolder)
{
    const QString text = FormatMessage(LoadResString(IDS_FIRST_START), QDir::toNativeSeparators(demoFolder));
    // Index 0 opens the demo and index 1 opens a file; any other answer, such as Escape or Cancel,
    // gives Nothing.
    switch (ask.Choose(text, {LoadResString(IDS_OPEN_DEMO), LoadResString(IDS_OPEN_A_FILE), LoadResString(IDS_CANCEL)})) {
    case 0:
        return FirstStartChoice::OpenDemo;
    case 1:
        return FirstStartChoice::OpenFile;
    default:
        return FirstStartChoice::Nothing;
    }
}

QString DemoFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Rekol"));
}

DemoGroup PlaceDemoGroup(const QString& folder, QDate today)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(kDemoName));
    const auto failed = [&path](const QString& reason) {
        return DemoGroup{{}, Failure{.message = IDS_DEMO_NOT_PLACED,
                                     .arguments = {QDir::toNativeSeparators(path)},
                                     .reason = reason}};
    };
    // A refusal ends the call here, with the refusal's text as the failure's reason.
    if (const std::optional<Failure> refused = NotRegularFile(path))
        return failed(refused->Text());
    // An existing regular file is returned untouched, so the reports already entered in it
    // survive.
    if (KindOfFile(path) == FileKind::Regular)
        return {path, std::nullopt};
    QDir().mkpath(folder);
    QString error;
    // The error text from WriteFileSafely becomes the failure's reason.
    if (!WriteFileSafely(path, MakeDemoGroup(today).Build(), &error))
        return failed(error);
    return {path, std::nullopt};
}

} // namespace rekol
