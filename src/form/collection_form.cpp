/*
 * Draws the monthly collection form for a group's publishers in two ways: as printed pages and as
 * an on-screen table. It reads names, phones, report cells, status bits and notes from GroupData.
 * Print sets the title and measures the device in InitPageLayout. PrintPages then builds the fonts
 * and column positions, breaks pages when needed, prints each publisher's row and redraws the
 * growing ruling. PrintHeadings and PrintRow share one PageLayout: the headings switch rowHeight
 * from the header unit to the row pitch and reset the row counter, which PrintRow reads and
 * PrintPages advances. PaintTable works on a rect split into RowsPerScreen bands and uses
 * TableHeight to extend its background and rules past a last row that would be cut off.
 */
#include "form/collection_form.h"

#include "data/code_page.h"
#include "data/group_data.h"
#include "res/string_table.h"

#include <algorithm>
#include <cstdlib>

namespace rekol {
namespace {

const QString kFace = QStringLiteral("Arial");

// Rows of a printed page lie at positions 4 .. 35, counted in pitches from
// the title line.
constexpr int kFirstRow = 4;
// Rows 4 through 35 inclusive give 32 publishers per page, so the 33rd publisher starts the second
// page.
constexpr int kLastRow = 35;

// The screen's border width and height in pixels.
constexpr int kBorderX = 1;
constexpr int kBorderY = 1;

constexpr int kStudiesHeading = IDS_ENTRY_LABEL_FIRST + 4; // "Cr.Bi."
constexpr int kHoursHeading = IDS_ENTRY_LABEL_FIRST + 2;   // "Horas"

// The cast wraps modulo 65536, so the layout fields only keep results in 0 .. 65535; a negative x
// would become a large one.
std::uint16_t U16(int value) { return static_cast<std::uint16_t>(value); }

// The bottom edge of a screen row's check boxes; the row's band starts at
// `bandTop`.
int CheckBoxBottom(int bandTop) { return bandTop + 13 * kBorderY - kBorderY / 3; }

} // namespace

CollectionForm::CollectionForm(GroupData& group) : group_(group) {}

QString CollectionForm::DocumentName() { return LoadResString(IDS_FORM_DOCUMENT); }

QString CollectionForm::SentLine(const QString& printer, int pages)
{
    // Only exactly one page takes the string without a count; any other number, zero included, is
    // filled into the second string.
    if (pages == 1)
        return FormatMessage(LoadResString(IDS_PRINT_SENT_ONE_PAGE), printer);
    return FormatMessage(LoadResString(IDS_PRINT_SENT), printer, QString::number(pages));
}

QString CollectionForm::Text(const QByteArray& bytes) const { return DecodeAnsi(bytes, group_.language); }

void CollectionForm::Print(DeviceContext& dc)
{
    PageLayout layout;
    // The month indexes the month strings from IDS_MONTH_FIRST, so month 2 gives the third one,
    // "Marzo" in the tests.
    layout.title = DocumentName() + QStringLiteral(" - ") + LoadResString(IDS_MONTH_FIRST + month);
    // The layout has to be measured before PrintPages, which moves layout.left back by half an
    // inch and derives every column from it; passing an already printed layout would shift it a
    // second time.
    InitPageLayout(dc, layout);
    dc.StartDoc(DocumentName());
    PrintPages(dc, layout);
    dc.EndDoc();
}

void CollectionForm::InitPageLayout(DeviceContext& dc, PageLayout& layout) const
{
    // At 96 dpi this gives top 48 and left 96, and rowHeight is the larger of 16 and the font's
    // height, so a 15-pixel font still yields 16.
    layout.dpiY = dc.GetDeviceCaps(DeviceCap::LogPixelsY);
    layout.dpiX = dc.GetDeviceCaps(DeviceCap::LogPixelsX);
    layout.top = U16(layout.dpiY / 2);
    layout.left = U16(layout.dpiX);
    layout.rowHeight = U16(std::max(layout.dpiY / 6, std::abs(dc.GetTextMetrics().height)));
}

void CollectionForm::PrintPages(DeviceContext& dc, PageLayout& layout)
{
    const int dx = layout.dpiX;
    const int dy = layout.dpiY;
    Fonts fonts;
    MakePointFont(fonts.body, 100, kFace, dc);
    ApplyLanguageFont(fonts.body, false, group_.language);
    MakePointFont(fonts.small, 80, kFace, dc);
    ApplyLanguageFont(fonts.small, false, group_.language);
    const LogFont previous = dc.SelectFont(fonts.body);

    // At 96 dpi left becomes 48 and contactX 240; with a step of 57 the columns fall at 236, 356,
    // 413, 470, 527, 584 and 737.
    layout.left = U16(layout.left - dx / 2);
    layout.contactX = U16(layout.left + 2 * dx);
    columnX_[0] = layout.contactX - dx / 20;
    columnX_[1] = columnX_[0] + dx + dx / 4;
    const int step = dx / 10 + dx / 2;
    for (std::size_t k = 2; k <= 5; ++k)
        columnX_[k] = columnX_[1] + static_cast<int>(k - 1) * step;
    columnX_[6] = columnX_[1] + 5 * step + dx;
    // At 96 dpi the grid starts at y 48 + 96 - 4 = 140 and x 44, with a 24-pixel pitch and no rows
    // yet; the seven column positions are appended after these five values.
    grid_ = {layout.top + 4 * (dy / 4) - (dy / 4) / 6, layout.left - dx / 20, dy / 4, 0, 7};
    grid_.insert(grid_.end(), columnX_.begin(), columnX_.end());

    layout.subtitle = QStringLiteral("%1 #%2").arg(LoadResString(IDS_GROUP)).arg(group_.groupNumber) +
                      QStringLiteral("  ");
    nameHeading = LoadResString(IDS_NAME_HEADING);
    phoneHeading = LoadResString(IDS_PHONE_HEADING);
    // The header's line unit is kept because PrintHeadings overwrites layout.rowHeight with the
    // row pitch and has to restore the unit on every later page.
    h0_ = layout.rowHeight;

    StartFormPage(dc, fonts);
    PrintHeadings(dc, layout, true);
    for (int i = 1; i <= group_.publisherCount; ++i) {
        // This is checked before each row, so a break only happens when another publisher remains;
        // a group of exactly 32 stays on one page.
        if (layout.row > kLastRow) {
            dc.EndPage();
            StartFormPage(dc, fonts);
            PrintHeadings(dc, layout, false);
        }
        PrintRow(dc, layout, fonts, i);
        ++layout.row;
        // The ruling grows with every row, covering all rows of the page.
        grid_[3] = layout.row - kFirstRow;
        // After a page break PrintHeadings resets the row to 4, so the count restarts at 1 and the
        // second page's ruling again starts one pitch high.
        DrawGrid(dc, grid_);
    }
    // With no publishers the loop never runs, and the single header page still ends here without
    // any ruling.
    dc.SelectFont(previous);
    dc.EndPage();
}

void CollectionForm::StartFormPage(DeviceContext& dc, const Fonts& fonts) const
{
    // A stock font is held across StartPage and the body font is selected again afterwards, so
    // each page begins drawing in the body font.
    dc.SelectFont(dc.StockFont(StockObject::DeviceDefaultFont));
    dc.StartPage();
    dc.SelectFont(fonts.body);
}

void CollectionForm::PrintPageHeader(DeviceContext& dc, PageLayout& layout) const
{
    LogFont title;
    MakePointFont(title, 140, kFace, dc);
    ApplyLanguageFont(title, true, group_.language);
    // The title and the subtitle each select their own font and then restore the previous one, so
    // the heading lines after them use the font that was selected on entry.
    LogFont previous = dc.SelectFont(title);
    dc.TextOut(layout.left, layout.top, layout.title);
    dc.SelectFont(previous);

    LogFont subtitle;
    MakePointFont(subtitle, 120, kFace, dc);
    ApplyLanguageFont(subtitle, true, group_.language);
    previous = dc.SelectFont(subtitle);
    dc.TextOut(layout.left, layout.top + 2 * layout.rowHeight, layout.subtitle);
    dc.SelectFont(previous);

    // At 96 dpi y is 48 + 4 * 16 = 112; rowHeight must still be the header unit at this point,
    // which PrintHeadings ensures.
    dc.TextOut(layout.left, layout.top + 4 * layout.rowHeight, nameHeading);
    dc.TextOut(layout.contactX, layout.top + 4 * layout.rowHeight, phoneHeading);
}

void CollectionForm::PrintHeadings(DeviceContext& dc, PageLayout& layout, bool firstPage) const
{
    const int dx = layout.dpiX;
    // rowHeight may still hold the previous page's row pitch of 24; without this restore the
    // headings would sit at 48 + 4 * 24 instead of 112.
    layout.rowHeight = h0_;
    PrintPageHeader(dc, layout);
    const int y = layout.top + 4 * layout.rowHeight;
    // Each heading sits dx / 20 to the right of its column position, for example 360 for the
    // participation heading at 96 dpi.
    dc.TextOut(columnX_[1] + dx / 20, y, LoadResString(IDS_PARTICIPATED_HEADING));
    dc.TextOut(columnX_[2] + dx / 20, y, LoadResString(kStudiesHeading));
    dc.TextOut(columnX_[3] + dx / 20, y, LoadResString(IDS_AUX_HEADING));
    dc.TextOut(columnX_[4] + dx / 20, y, LoadResString(kHoursHeading));
    // The first page's "Notas" stands further into its column.
    dc.TextOut(columnX_[5] + (firstPage ? dx / 2 : dx / 10), y, LoadResString(IDS_NOTES_HEADING));
    // PrintRow places the first row at top + 4 * pitch, which is 144 at 96 dpi with a pitch of 24.
    layout.row = kFirstRow;
    layout.rowHeight = U16(layout.dpiY / 4);
}

void CollectionForm::PrintRow(DeviceContext& dc, const PageLayout& layout, const Fonts& fonts, int i)
{
    const int dx = layout.dpiX;
    const int dy = layout.dpiY;
    const int p = layout.rowHeight;
    // line is the top of the row's band and the text sits an eighth of a pitch lower: 48 + 4 * 24
    // = 144, so y is 147.
    const int line = layout.top + layout.row * p;
    const int y = line + p / 8;
    const int slot = group_.yearSlot;

    dc.TextOut(layout.left, y, Text(group_.GetDisplayName(i, false)));

    const QByteArray first = group_.GetFormPhone(i, 0);
    const QByteArray second = group_.GetFormPhone(i, 1);
    // When there is a second number, both numbers are set in the small font and staggered: at 96
    // dpi the first goes to 240, 141 and the second to 259, 152.
    if (second.isEmpty()) {
        dc.TextOut(layout.contactX, y, Text(first));
    } else {
        dc.SelectFont(fonts.small);
        dc.TextOut(layout.contactX, line - p / 7, Text(first));
        dc.TextOut(layout.contactX + dx / 5, line + p / 3, Text(second));
        dc.SelectFont(fonts.body);
    }

    const PublisherRecord& record = group_.Record(i);
    dc.SetTextAlign(TextAlign::Right);
    const bool participated = (record.Cell(layout::StudyWord, month, slot) & layout::ParticipatedBit) != 0;
    // The box's lower right corner lies 7/19 inch past column 1 and an eighth of an inch below the
    // text, which is 391, 159 at 96 dpi.
    DrawCheckBox(dc, columnX_[1] + (7 * dx) / 19, y + dy / 8, participated ? 1 : 0, 7);
    // A count of zero prints nothing, so an empty report and a report of 0 look the same; a figure
    // is right aligned at 451 at 96 dpi.
    if (const int studies = group_.GetReportCell(i, month, slot, CellStudies); studies != 0)
        dc.TextOut(columnX_[2] + (4 * dx) / 10, y, QString::number(studies));
    // Only the low two status bits are compared, so a byte such as 0x05 still ticks the box when
    // those bits equal StatusAuxPioneer.
    const bool auxiliary = (record.StatusByte(month, slot) & 3) == StatusAuxPioneer;
    DrawCheckBox(dc, columnX_[3] + (7 * dx) / 19, y + dy / 8, auxiliary ? 1 : 0, 7);
    if (const int hours = group_.GetReportCell(i, month, slot, CellHours); hours != 0)
        dc.TextOut(columnX_[4] + (4 * dx) / 10, y, QString::number(hours));
    dc.SetTextAlign(TextAlign::Left);

    PrintNote(dc, layout, fonts, i, y);
}

void CollectionForm::PrintNote(DeviceContext& dc, const PageLayout& layout, const Fonts& fonts, int i, int y)
{
    QByteArray note;
    group_.FindNote(i, month, group_.yearSlot, &note, true);
    // Notes of zero or one byte are left out entirely.
    if (note.size() < 2)
        return;
    // A note of 36 bytes or more becomes its first 22 bytes plus "...", 25 bytes in all, and so
    // always takes the two-line path; a note of exactly 35 bytes is kept whole.
    if (note.size() > 35)
        note = note.left(22) + "...";
    const int x = columnX_[5] + layout.dpiX / 20;
    // A note under 20 bytes takes one line in the body font at the row's text position.
    if (note.size() < 20) {
        dc.TextOut(x, y, Text(note));
        return;
    }
    // Two lines in the small font, split at the first space from the sixth
    // character on, or after the nineteenth.
    qsizetype split = note.indexOf(' ', 5);
    // For example, "Twenty characters ok" splits at index 6 into "Twenty" and " characters ok".
    // "abc defghijklmnopqrstuvwxy" has its only space before index 5, so it splits at 19. The
    // space, when found, begins the second line.
    if (split < 0 || split > 19)
        split = 19;
    const int p = layout.rowHeight;
    dc.SelectFont(fonts.small);
    // The two lines sit at y - p / 6 and y + p / 4, which is 143 and 153 for y 147 at a pitch of
    // 24.
    dc.TextOut(x, y - p / 6, Text(note.left(split)));
    dc.TextOut(x, y + p / 4, Text(note.mid(split)));
    dc.SelectFont(fonts.body);
}

int CollectionForm::TableHeight(const Rect& rect, DeviceContext& dc)
{
    // The last row's band starts below the heading band and 17 rows.
    const int lastBand = RowsPerScreen * (rect.bottom / RowsPerScreen);
    const LogFont oldFont = dc.SelectFont(dc.StockFont(StockObject::AnsiVarFont));
    // At 96 dpi the text gives 270 + 1 + 13 = 284 and the check box gives 283 + 1, so a 280 rect
    // needs 284, while a 305 rect needs only its own height.
    const int textBottom = lastBand + kBorderY + dc.GetTextMetrics().height;
    dc.SelectFont(oldFont);
    return std::max({rect.bottom, textBottom, CheckBoxBottom(lastBand) + 1});
}

void CollectionForm::PaintTable(const Rect& rect, DeviceContext& dc, int first, int last)
{
    const int cx = kBorderX;
    const int cy = kBorderY;
    const int W = rect.right;
    const int H = rect.bottom;
    // The background and the column rules reach the bottom of a table whose
    // last row lies past `rect`.
    const int tableBottom = TableHeight(rect, dc);
    const int band = H / RowsPerScreen;
    const int col = W / 11;
    const int q = W / 4;
    const bool greek = group_.language == QLatin1String("greek");
    const int slot = group_.yearSlot;

    const Brush oldBrush = dc.SelectBrush(StockBrush(StockObject::NullBrush));
    // An opaque call with empty text fills from the origin down to five pixels below the rect or
    // to the table's bottom, whichever is lower: 481 by 285 for a 480 by 280 rect.
    dc.ExtTextOut(0, 0, TextOutOpaque, Rect{0, 0, W + 1, std::max(H + 5 * cy, tableBottom)}, QString());
    dc.SelectBrush(StockBrush(StockObject::LightGrayBrush));
    const Pen oldPen = dc.SelectPen(StockPen(StockObject::NullPen));
    // The heading band is drawn gray with the null pen, so it gets no outline of its own.
    dc.Rectangle(Rect{0, 0, W + 1, band + 1});

    // The transparent mode keeps the text from painting over the gray band and the rules beneath
    // it.
    dc.SetBkMode(BkMode::Transparent);
    dc.SelectPen(StockPen(StockObject::BlackPen));
    // The five column rules fall at q + k * col, which is 120, 163, 206, 249 and 292 for a width
    // of 480.
    for (int k = 0; k <= 4; ++k) {
        dc.MoveTo(q + k * col, 0);
        dc.LineTo(q + k * col, std::max(H + 3 * cy, tableBottom - 1));
    }
    // Eighteen horizontal rules sit at multiples of the band, 15 through 270 for a height of 280;
    // the first one closes the heading band.
    for (int k = 1; k <= RowsPerScreen; ++k) {
        dc.MoveTo(0, k * band);
        dc.LineTo(W, k * band);
    }

    const LogFont oldFont = dc.SelectFont(dc.StockFont(StockObject::AnsiVarFont));
    dc.SetTextAlign(TextAlign::Left);
    dc.TextOut(2 * cx, cy, LoadResString(IDS_NAME_HEADING));
    dc.SetTextAlign(TextAlign::Right);
    const int headings[] = {IDS_PARTICIPATED_HEADING, kStudiesHeading, IDS_AUX_HEADING, kHoursHeading};
    // Each heading ends 8 pixels left of its column's right rule, for example at 155 for the
    // participation heading.
    for (int k = 0; k < 4; ++k)
        dc.TextOut(q + (k + 1) * col - 8 * cx, cy, LoadResString(headings[k]));
    // The notes heading ends at W - W / 6 = 400, or at W - W / 20 = 456 for greek.
    dc.TextOut(greek ? W - W / 20 : W - W / 6, cy, LoadResString(IDS_NOTES_HEADING));

    // The window (32, 50) paints publishers 33 .. 50; if last is not above first, no rows are
    // drawn.
    const int rows = std::min(last - first, RowsPerScreen);
    for (int r = 0; r < rows; ++r) {
        const int i = first + r + 1;
        const int y = (r + 1) * band + cy;
        // For the first row the box bottom is 15 + 13 = 28 and the participation box's right edge
        // is q + col - 20 = 143.
        const int boxBottom = CheckBoxBottom((r + 1) * band);
        const PublisherRecord& record = group_.Record(i);

        dc.SetTextAlign(TextAlign::Left);
        dc.TextOut(2 * cx, y, Text(group_.GetDisplayName(i, false)));
        dc.SetTextAlign(TextAlign::Right);
        const bool participated = (record.Cell(layout::StudyWord, month, slot) & layout::ParticipatedBit) != 0;
        DrawCheckBox(dc, q + col - 20 * cx, boxBottom, participated ? 1 : 0, 9);
        if (const int studies = group_.GetReportCell(i, month, slot, CellStudies); studies != 0)
            dc.TextOut(q + 2 * col - 10 * cx, y, QString::number(studies));
        const bool auxiliary = (record.StatusByte(month, slot) & 3) == StatusAuxPioneer;
        DrawCheckBox(dc, q + 3 * col - 20 * cx, boxBottom, auxiliary ? 1 : 0, 9);
        if (const int hours = group_.GetReportCell(i, month, slot, CellHours); hours != 0)
            dc.TextOut(q + 4 * col - 10 * cx, y, QString::number(hours));

        QByteArray note;
        group_.FindNote(i, month, slot, &note, true);
        // Unlike the printed form, any note of one byte or more is shown here, and it is never
        // shortened.
        if (!note.isEmpty()) {
            // Shown whole; the clipping rectangle cuts what does not fit.
            dc.SetTextAlign(TextAlign::Left);
            // The text starts at 295 while the clip begins at 290 and covers one band: 16 .. 31
            // for the first row of a 280-high table.
            dc.ExtTextOut(q + 5 * (W / 13) - 5 * cx, y, TextOutClipped,
                          Rect{6 * (W / 10) + 2 * cx, y, W, (r + 2) * band + cy}, Text(note));
            dc.SetTextAlign(TextAlign::Right);
        }
    }
    // The original font, pen and brush are selected again in reverse order of use.
    dc.SelectFont(oldFont);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

} // namespace rekol
