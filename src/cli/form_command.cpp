/*
 * Implements the form subcommand, which draws the Report Collection Form for one month on A4
 * portrait pages with no margins and writes it as a PDF. Drawing goes through a PainterDevice over
 * the PDF writer. With --trace, that device is wrapped in a RecordingDevice whose trace goes to a
 * second file. Both files are written only after drawing ends, the PDF first, so a failed trace
 * write still leaves the PDF written.
 */
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "form/collection_form.h"
#include "form/painter_device.h"
#include "form/recording_device.h"
#include "fs/safe_write.h"
#include "res/string_table.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace rekol::cli {
namespace {

// Used when --dpi is absent; CheckOptions limits a given value to 36..4800.
constexpr int kDefaultDpi = 600;

class FormCommand : public Command {
public:
    FormCommand() : Command(QStringLiteral("form"), QStringLiteral("print the Report Collection Form into a PDF"))
    {
        options = {
            OutputOption(QStringLiteral("o"), QStringLiteral("the PDF to write"), QStringLiteral("OUT.pdf"), true),
            MonthOption(),
            {QCommandLineOption(QStringLiteral("dpi"),
                                QStringLiteral("the device resolution N in pixels per inch (default 600)"),
                                QStringLiteral("N")),
             NumberRule{NumberSyntax::Digits, 36, 4800, QStringLiteral("a resolution 36..4800")}},
            OutputOption(QStringLiteral("trace"), QStringLiteral("also write every drawing call there"),
                         QStringLiteral("OUT.txt"), false),
        };
        // Makes main start a GUI application on the offscreen platform, because drawing text needs
        // the font database.
        drawsText = true;
    }

    int Execute(Invocation& run) override
    {
        const QString out = *run.Text(QStringLiteral("o"));
        const std::optional<QString> trace = run.Text(QStringLiteral("trace"));
        CollectionForm form(run.group);
        // A given --month is kept within 0..11 by CheckOptions, so it fits the uint8_t.
        form.month = static_cast<std::uint8_t>(run.Number(QStringLiteral("month")).value_or(run.group.reportMonth));

        // The PDF is made in memory and written whole through the save path,
        // so a failed run leaves no half-written document behind and a name
        // of any length works.
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setTitle(CollectionForm::DocumentName());
        writer.setCreator(QStringLiteral("Rekol"));
        writer.setResolution(run.Number(QStringLiteral("dpi")).value_or(kDefaultDpi));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        // When begin fails, nothing has been written to disk yet, so the run simply exits with
        // ExitUsage.
        if (!painter.begin(&writer)) {
            PrintError(FormatMessage(LoadResString(IDS_CLI_NOT_DRAWN), out));
            return ExitUsage;
        }
        PainterDevice device(painter, &writer);
        std::unique_ptr<RecordingDevice> recorder;
        if (trace)
            recorder = std::make_unique<RecordingDevice>(device);
        // With --trace, the form draws on the recorder built over the painter device, so the trace
        // comes from the same drawing run as the PDF.
        form.Print(recorder ? static_cast<DeviceContext&>(*recorder) : device);
        // Ending the painter finishes the PDF into the buffer; pdf.data() is read only after this.
        painter.end();

        QString error;
        if (!WriteFileSafely(out, pdf.data(), &error)) {
            PrintError(FormatMessage(LoadResString(IDS_CLI_NOT_WRITTEN), out, error));
            return ExitUsage;
        }
        if (recorder && !WriteFileSafely(*trace, recorder->Trace(), &error)) {
            PrintError(FormatMessage(LoadResString(IDS_CLI_NOT_WRITTEN), *trace, error));
            return ExitUsage;
        }
        return ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeFormCommand() { return std::make_unique<FormCommand>(); }

} // namespace rekol::cli
