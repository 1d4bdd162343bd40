#include "form/widgets/collect_dlg.h"
#include "data/group_file.h"
#include "form/widgets/preview_panel.h"
#include "form/widgets/printer_selection.h"
#include "form/tests/form_fixture.h"
#include "form/painter_device.h"
#include "form/recording_device.h"
#include "data/builder/demo_group.h"
#include "testing/message_box_seen.h"
#include "testing/modal_watcher.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>

using namespace rekol;

namespace {

// The output of a command, or nothing when it cannot run.
QString Output(const QString& program, const QStringList& args)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return {};
    QProcess p;
    p.start(path, args);
    return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// A CUPS queue that writes PDF files (cups-pdf) whose text pdftotext reads
// back: one that renders through pdftocairo, as scripts/test-printer.sh sets
// it up (through Ghostscript the glyphs lose their characters). Empty where
// there is none, or no CUPS.
QString CupsPdfQueue()
{
    static const QRegularExpression device(QStringLiteral("^device for (\\S+): cups-pdf:"),
                                           QRegularExpression::MultilineOption);
    const QString devices = Output(QStringLiteral("lpstat"), {QStringLiteral("-v")});
    QRegularExpressionMatchIterator queues = device.globalMatch(devices);
    while (queues.hasNext()) {
        const QString queue = queues.next().captured(1);
        const QString options = Output(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue});
        if (options.contains(QStringLiteral("pdftops-renderer=pdftocairo")))
            return queue;
    }
    return {};
}

// A PDF file in `folder`, written since `since`, whose text holds `text`;
// empty when there is none (yet).
QString PdfHolding(const QString& folder, const QDateTime& since, const QString& text)
{
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
        if (file.lastModified() >= since &&
            Output(QStringLiteral("pdftotext"), {file.filePath(), QStringLiteral("-")}).contains(text))
            return file.filePath();
    }
    return {};
}

class CollectDlgTest : public test::FormFixture {
protected:
    CollectDlgTest() { printers.systemPrinter = [] { return QString(); }; }

    // Opens the preview on the loaded group, as the main window does.
    std::unique_ptr<CCollectDlg> Open(int month = 2)
    {
        auto dlg = std::make_unique<CCollectDlg>(group, nullptr, &printers);
        dlg->month = static_cast<std::uint8_t>(month);
        dlg->show();
        return dlg;
    }

    static std::pair<int, int> Shown(const CCollectDlg& dlg) { return {dlg.Pager().first + 1, dlg.Pager().last}; }
    static QString PreviousText(const CCollectDlg& dlg) { return dlg.Button(IDC_COLLECT_PREVIOUS)->text(); }
    static bool NextVisible(const CCollectDlg& dlg) { return !dlg.Button(IDC_COLLECT_NEXT)->isHidden(); }
    static void Click(CCollectDlg& dlg, int id) { QTest::mouseClick(dlg.Button(id), Qt::LeftButton); }

    static int PdfPages(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        return static_cast<int>(f.readAll().count("/Type /Page\n"));
    }

    PrinterSelection printers;
    QTemporaryDir dir;
};

TEST_F(CollectDlgTest, OpensOnTheMonthWithTheFirstPage)
{
    Load(Numbered(3));
    const auto dlg = Open(0);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Informes Enero"));
    EXPECT_EQ(Shown(*dlg), std::pair(1, 3));
    EXPECT_EQ(dlg->Pager().total, 3);
    EXPECT_EQ(dlg->Panel()->focusPolicy(), Qt::NoFocus);
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get(), 30000));
    EXPECT_EQ(QApplication::focusWidget(), dlg->Button(IDC_COLLECT_CLOSE));
}

TEST_F(CollectDlgTest, SmallGroupsHideBothPagingButtons)
{
    for (int count : {0, 18}) {
        Load(Numbered(count));
        const auto dlg = Open();
        EXPECT_TRUE(dlg->Button(IDC_COLLECT_PREVIOUS)->isHidden()) << count;
        EXPECT_FALSE(NextVisible(*dlg)) << count;
        EXPECT_EQ(Shown(*dlg), std::pair(1, count));
    }
}

TEST_F(CollectDlgTest, PagesThroughNineteen)
{
    Load(Numbered(19));
    const auto dlg = Open();
    EXPECT_EQ(Shown(*dlg), std::pair(1, 18));
    EXPECT_EQ(PreviousText(*dlg), QStringLiteral("> > >"));
    EXPECT_FALSE(NextVisible(*dlg));
    Click(*dlg, IDC_COLLECT_PREVIOUS);
    EXPECT_EQ(Shown(*dlg), std::pair(2, 19));
    EXPECT_EQ(PreviousText(*dlg), QStringLiteral("< < <"));
    EXPECT_FALSE(NextVisible(*dlg));
    Click(*dlg, IDC_COLLECT_PREVIOUS);
    EXPECT_EQ(Shown(*dlg), std::pair(1, 18));
    EXPECT_EQ(PreviousText(*dlg), QStringLiteral("> > >"));
}

TEST_F(CollectDlgTest, PagesThroughFifty)
{
    Load(Numbered(50));
    const auto dlg = Open();
    Click(*dlg, IDC_COLLECT_PREVIOUS);
    EXPECT_EQ(Shown(*dlg), std::pair(19, 36));
    EXPECT_EQ(PreviousText(*dlg), QStringLiteral("< < <"));
    EXPECT_TRUE(NextVisible(*dlg));
    Click(*dlg, IDC_COLLECT_NEXT);
    EXPECT_EQ(Shown(*dlg), std::pair(33, 50));
    EXPECT_FALSE(NextVisible(*dlg));
    Click(*dlg, IDC_COLLECT_PREVIOUS);
    EXPECT_EQ(Shown(*dlg), std::pair(15, 32));
    EXPECT_TRUE(NextVisible(*dlg));
    Click(*dlg, IDC_COLLECT_PREVIOUS);
    EXPECT_EQ(Shown(*dlg), std::pair(1, 18));
    EXPECT_FALSE(NextVisible(*dlg));
    EXPECT_FALSE(dlg->Button(IDC_COLLECT_PREVIOUS)->isHidden());
}

TEST_F(CollectDlgTest, CloseAndEscapeEndTheDialog)
{
    Load(Numbered(2));
    for (const bool escape : {false, true}) {
        const auto dlg = Open();
        if (escape)
            QTest::keyClick(dlg.get(), Qt::Key_Escape);
        else
            Click(*dlg, IDC_COLLECT_CLOSE);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
    }
}

TEST_F(CollectDlgTest, ControlsPlacedFromDialogUnits)
{
    Load(Numbered(1));
    const auto dlg = Open();
    // The panel takes the place of the template's owner-drawn control; the
    // table is measured in that place, and the panel may grow downward by
    // less than a row (TheLastRowOfAPageShowsWhole).
    const QRect panel = MapDialogRect(QRect(6, 4, 383, 173), dlg->BaseUnits());
    EXPECT_EQ(dlg->Panel()->geometry().topLeft(), panel.topLeft());
    EXPECT_EQ(dlg->Panel()->width(), panel.width());
    EXPECT_EQ(dlg->Panel()->ClientRect().right, panel.width());
    EXPECT_EQ(dlg->Panel()->ClientRect().bottom, panel.height());
    EXPECT_GE(dlg->Panel()->height(), panel.height());
    EXPECT_LT(dlg->Panel()->height(), panel.height() + panel.height() / 18);
    EXPECT_EQ(dlg->size(), MapDialogRect(QRect(0, 0, 394, 212), dlg->BaseUnits()).size());
    EXPECT_EQ(dlg->GetDlgItem(IDC_COLLECT_PANEL), dlg->Panel());
    // Every other control stands where the template puts it.
    QList<QRect> expected;
    for (const ControlTemplate& c : dlg->Template().controls) {
        if (c.id != IDC_COLLECT_PANEL)
            expected.append(MapDialogRect(QRect(c.x, c.y, c.w, c.h), dlg->BaseUnits()));
    }
    QList<QRect> placed;
    for (const QWidget* control : dlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != dlg->Panel())
            placed.append(control->geometry());
    }
    const auto byPlace = [](const QRect& a, const QRect& b) {
        return std::tuple(a.x(), a.y(), a.width(), a.height()) < std::tuple(b.x(), b.y(), b.width(), b.height());
    };
    std::sort(expected.begin(), expected.end(), byPlace);
    std::sort(placed.begin(), placed.end(), byPlace);
    EXPECT_EQ(placed, expected);
}

TEST_F(CollectDlgTest, TheLastRowOfAPageShowsWhole)
{
    Load(Numbered(19));
    for (const bool secondPage : {false, true}) {
        const auto dlg = Open();
        if (secondPage)
            Click(*dlg, IDC_COLLECT_PREVIOUS);
        const CPreviewPanel& panel = *dlg->Panel();
        ASSERT_TRUE(panel.IsMeasured());
        // What the panel paints, recorded with the screen's font metrics at
        // the panel's resolution.
        QImage image(panel.size(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(panel.logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(panel.logicalDpiY() / 0.0254));
        QPainter painter(&image);
        PainterDevice screen(painter);
        RecordingDevice dc(screen);
        dlg->PaintTable(panel.ClientRect(), dc);
        const QList<QByteArray> names = test::Starting(dc.Lines(), "text 2 ");
        ASSERT_EQ(names.size(), 1 + 18);
        EXPECT_TRUE(names.last().endsWith(secondPage ? "\"P19 X\"" : "\"P18 X\"")) << names.last().constData();
        const int top = names.last().split(' ')[2].toInt();
        screen.SelectFont(screen.StockFont(StockObject::AnsiVarFont));
        EXPECT_LE(top + screen.GetTextMetrics().height, panel.height())
            << "the panel is " << panel.height() << " pixels high, measured " << panel.ClientRect().bottom;
        // The check boxes of the last row end inside the panel too, and the
        // panel is no higher than the rectangle or that row needs.
        int bottom = std::max(panel.ClientRect().bottom, top + screen.GetTextMetrics().height);
        for (const QByteArray& line : test::Starting(dc.Lines(), "line ")) {
            const QList<QByteArray> f = line.split(' ');
            if (f[1] == f[3] && f[2] == "0")
                continue; // a column's rule, drawn from the top past the bottom on purpose
            EXPECT_LT(std::max(f[2].toInt(), f[4].toInt()), panel.height()) << line.constData();
            bottom = std::max({bottom, f[2].toInt() + 1, f[4].toInt() + 1});
        }
        EXPECT_EQ(panel.height(), bottom);
    }
}

TEST_F(CollectDlgTest, PanelPaintsTheTableOfTheDemoGroup)
{
    Load(MakeDemoGroup(QDate(2024, 4, 10)));
    group.reportMonth = 2;
    const auto dlg = Open();
    const QImage shot = dlg->grab().toImage();
    ASSERT_TRUE(dlg->Panel()->IsMeasured());
    const Rect r = dlg->Panel()->ClientRect();
    EXPECT_EQ(r.right, dlg->Panel()->width());
    const QPoint origin = dlg->Panel()->pos();
    // The grey heading band, the white rows below it, a black ruling line.
    const int band = r.bottom / 18;
    EXPECT_EQ(shot.pixel(origin + QPoint(3, band - 2)), qRgb(192, 192, 192));
    EXPECT_EQ(shot.pixel(origin + QPoint(r.right / 4 + 3, band + 3)), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(origin + QPoint(r.right / 4, band + 3)), qRgb(0, 0, 0));
    if (const QByteArray path = qgetenv("REKOL_PREVIEW_SCREENSHOT"); !path.isEmpty())
        shot.save(QString::fromLocal8Bit(path));
}

TEST_F(CollectDlgTest, PrintWithoutAPrinterSaysSo)
{
    Load(Numbered(3));
    const auto dlg = Open();
    const test::BoxSeen box = test::AnswerBox([&] { Click(*dlg, IDC_COLLECT_PRINT); });
    EXPECT_EQ(box.text, QString::fromUtf8("No hay ninguna impresora"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(CollectDlgTest, PrintsOnTheChosenPdfFile)
{
    Load(Numbered(33));
    auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("form.pdf"));
    pdf->setOutputFileName(path);
    printers.Select(std::move(pdf));
    const auto dlg = Open();
    EXPECT_TRUE(test::OpensNoModal([&] { Click(*dlg, IDC_COLLECT_PRINT); }));
    EXPECT_EQ(PdfPages(path), 2);
    EXPECT_EQ(dlg->Form().nameHeading, QStringLiteral("Nombre"));
    EXPECT_EQ(dlg->Form().phoneHeading, QString::fromUtf8("Teléfono"));
}

// Printed through a real CUPS queue that writes PDF files: the job reaches
// the queue and the file it makes holds the first publisher. Skipped where
// no such queue exists (scripts/test-printer.sh adds one).
TEST_F(CollectDlgTest, PrintsTheFormThroughACupsPdfQueue)
{
    const QString queue = CupsPdfQueue();
    if (queue.isEmpty())
        GTEST_SKIP() << "no CUPS queue writes PDF files with their text (cups-pdf through pdftocairo); "
                        "scripts/test-printer.sh adds one";
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // A surname of this run only, so no earlier job's file can stand for it.
    const QString surname = QStringLiteral("Cupsprueba%1").arg(QRandomGenerator::global()->bounded(1000000));
    GroupBuilder b(5, 2);
    b.AddPublisher(QStringLiteral("Ana"), surname);
    b.AddPublisher(QStringLiteral("Luis"), QStringLiteral("Vega"));
    Load(b);
    printers.systemPrinter = [queue] { return queue; };
    // File times may be a second coarse.
    const QDateTime since = QDateTime::currentDateTime().addSecs(-2);
    const auto dlg = Open();
    EXPECT_TRUE(test::OpensNoModal([&] { Click(*dlg, IDC_COLLECT_PRINT); }));
    EXPECT_EQ(dlg->GetDlgItemText(IDC_COLLECT_PRINTED), QString::fromUtf8("Enviado a %1 (1 página)").arg(queue));

    // cups-pdf writes the job into ~/PDF of the user who printed, as the
    // system knows that user (not $HOME, which tests may move).
    const QString folder = QFile::decodeName(::getpwuid(::geteuid())->pw_dir) + QStringLiteral("/PDF");
    QString printed;
    const bool found = QTest::qWaitFor(
        [&] {
            printed = PdfHolding(folder, since, surname);
            return !printed.isEmpty();
        },
        120000);
    EXPECT_TRUE(found)
        << "no PDF in " << folder.toStdString() << " holds " << surname.toStdString();
    if (!printed.isEmpty())
        QFile::remove(printed);
}

// A PDF file chosen in the print setup stays the choice when the setup is
// opened again and confirmed, also where Qt's dialog starts on a printer.
TEST(PrinterSelection, APdfFileStaysChosenThroughPrintSetup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.pdf"));
    PrinterSelection printers;
    auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setOutputFileName(path);
    printers.Select(std::move(pdf));
    test::RunModal<QDialog>([&] { printers.PrintSetup(nullptr); }, [](QDialog& dialog) { dialog.accept(); });
    QPrinter* chosen = printers.Acquire();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(chosen->outputFileName(), path);
    EXPECT_EQ(printers.Name(), path);
}

TEST_F(CollectDlgTest, APrintedJobIsNamedUnderTheButtons)
{
    struct Case {
        int publishers;
        const char* line; // after "Enviado a " and the file
        int pages;
    };
    const Case cases[] = {{33, " (2 páginas)", 2}, {32, " (1 página)", 1}};
    for (const Case& c : cases) {
        Load(Numbered(c.publishers));
        auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdf->setOutputFormat(QPrinter::PdfFormat);
        const QString path = dir.filePath(QStringLiteral("form%1.pdf").arg(c.publishers));
        pdf->setOutputFileName(path);
        printers.Select(std::move(pdf));
        const auto dlg = Open();
        const QWidget* line = dlg->GetDlgItem(IDC_COLLECT_PRINTED);
        ASSERT_NE(line, nullptr);
        EXPECT_GT(line->y(), dlg->Button(IDC_COLLECT_PRINT)->geometry().bottom());
        EXPECT_TRUE(dlg->GetDlgItemText(IDC_COLLECT_PRINTED).isEmpty());
        Click(*dlg, IDC_COLLECT_PRINT);
        EXPECT_EQ(PdfPages(path), c.pages);
        EXPECT_EQ(dlg->GetDlgItemText(IDC_COLLECT_PRINTED), "Enviado a " + path + QString::fromUtf8(c.line));
    }
}

TEST_F(CollectDlgTest, AltCOpensThePrinterSetupAtOnce)
{
    Load(Numbered(3));
    const auto dlg = Open();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get(), 30000));
    // Both buttons keep their texts, and with them the marked C.
    EXPECT_EQ(dlg->Button(IDC_COLLECT_PRINT_SETUP)->text(), QStringLiteral("&Configurar Impresora"));
    EXPECT_EQ(dlg->Button(IDC_COLLECT_CLOSE)->text(), QStringLiteral("&Cerrar"));
    // A mnemonic clicks its button once the button has shown itself pressed.
    bool answered = false;
    const QString title = test::RunModal<QDialog>(
        [&] {
            QTest::keyClick(dlg.get(), Qt::Key_C, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }));
        },
        [&](QDialog& setup) {
            answered = true;
            setup.reject();
        });
    EXPECT_EQ(title, QStringLiteral("Configurar Impresora"));
    EXPECT_TRUE(dlg->isVisible());
}

// A PDF file chosen in the print setup that is the open group file, by its
// name or through a link, would replace the group: nothing is printed.
TEST_F(CollectDlgTest, APdfFileThatIsTheGroupFileIsRefused)
{
    const QString file = dir.filePath(QStringLiteral("Grupo.k09"));
    ASSERT_TRUE(Numbered(3).WriteTo(file));
    ASSERT_EQ(GroupFile(file).Read().ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
    const QString link = dir.filePath(QStringLiteral("form.pdf"));
    ASSERT_TRUE(QFile::link(file, link));
    const QByteArray before = Numbered(3).Build();
    for (const QString& path : {file, link}) {
        SCOPED_TRACE(path.toStdString());
        auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdf->setOutputFormat(QPrinter::PdfFormat);
        pdf->setOutputFileName(path);
        printers.Select(std::move(pdf));
        const auto dlg = Open();
        const test::BoxSeen box = test::AnswerBox([&] { Click(*dlg, IDC_COLLECT_PRINT); });
        EXPECT_EQ(box.text, QStringLiteral("No se puede escribir en %1: es el mismo archivo que el "
                                           "grupo abierto, %2.").arg(path, file));
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_TRUE(dlg->GetDlgItemText(IDC_COLLECT_PRINTED).isEmpty());
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), before);
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(CollectDlgTest, DeviceThatCannotOpenIsNoHdc)
{
    Load(Numbered(3));
    auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setOutputFileName(dir.filePath(QStringLiteral("no/such/folder/form.pdf")));
    printers.Select(std::move(pdf));
    const auto dlg = Open();
    EXPECT_EQ(test::AnswerBox([&] { Click(*dlg, IDC_COLLECT_PRINT); }).text, QStringLiteral("No se pudo empezar a imprimir"));
    EXPECT_TRUE(dlg->GetDlgItemText(IDC_COLLECT_PRINTED).isEmpty());
}

TEST(PrinterSelection, FollowsTheSystemPrinterUntilTheUserChooses)
{
    PrinterSelection printers;
    QString system = QStringLiteral("Oficina");
    printers.systemPrinter = [&] { return system; };
    EXPECT_TRUE(printers.Name().isEmpty());
    EXPECT_NE(printers.Acquire(), nullptr);
    EXPECT_EQ(printers.FollowedPrinter(), QStringLiteral("Oficina"));
    system = QStringLiteral("Casa");
    EXPECT_NE(printers.Acquire(), nullptr);
    EXPECT_EQ(printers.FollowedPrinter(), QStringLiteral("Casa"));
    system.clear();
    EXPECT_EQ(printers.Acquire(), nullptr);

    auto pdf = std::make_unique<QPrinter>();
    pdf->setOutputFormat(QPrinter::PdfFormat);
    QPrinter* chosen = pdf.get();
    printers.Select(std::move(pdf));
    system = QStringLiteral("Oficina");
    EXPECT_EQ(printers.Acquire(), chosen);
    EXPECT_TRUE(printers.FollowedPrinter().isEmpty());
}

} // namespace

namespace {

// Runs Print Setup and answers its dialog with OK or Cancel.
void PrintSetup(PrinterSelection& printers, bool accept)
{
    test::RunModal<QDialog>([&] { printers.PrintSetup(nullptr); }, [accept](QDialog& dialog) {
        if (accept)
            dialog.accept();
        else
            dialog.reject();
    });
}

TEST(PrinterSelection, PrintSetupKeepsTheChoiceOnlyOnOk)
{
    PrinterSelection printers;
    printers.systemPrinter = [] { return QString(); };
    printers.printerExists = [](const QString&) { return false; };

    PrintSetup(printers, false);
    EXPECT_EQ(printers.Acquire(), nullptr);

    PrintSetup(printers, true);
    QPrinter* chosen = printers.Acquire();
    ASSERT_NE(chosen, nullptr);
    // Without an installed printer the dialog offers only a PDF file; on X11
    // it proposes the file's name from the document's, the form's title in
    // the program's language.
    EXPECT_EQ(chosen->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(chosen->docName(), QStringLiteral("Lista para recoger informes"));

    PrintSetup(printers, false);
    EXPECT_EQ(printers.Acquire(), chosen);
}

} // namespace
