/*
 * Checks the main window's geometry rules. Controls move with the list as the window grows. The
 * window size is written and read back as text and fitted to a screen. A long list is split into
 * columns only where they fit.
 */
#include "main/list_columns.h"
#include "main/window_anchors.h"
#include "main/window_size.h"

#include <gtest/gtest.h>

using namespace rekol;

namespace {

// The main window's list and one control on each side of it.
const QRect kList(10, 30, 180, 230);

} // namespace

TEST(WindowAnchors, TheListGrowsAndTheOthersKeepTheirEdges)
{
    // This is the growth, not a new size: the list widens from 180 to 480 and heightens from 230
    // to 730. A control right of the list moves 300 across (200 to 500), a control below it moves
    // 500 down (270 to 770), and one above stays put.
    const QSize grown(300, 500);
    const struct {
        const char* what;
        QRect control;
        QRect expected;
    } cases[] = {
        {"the list", kList, QRect(10, 30, 480, 730)},
        {"a button right of the list", QRect(200, 30, 250, 20), QRect(500, 30, 250, 20)},
        {"a button right of and below the list", QRect(200, 290, 120, 20), QRect(500, 790, 120, 20)},
        {"a group box below the list", QRect(10, 270, 180, 45), QRect(10, 770, 180, 45)},
        {"a control above the list", QRect(10, 0, 100, 20), QRect(10, 0, 100, 20)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnchoredRect(c.control, kList, grown), c.expected) << c.what;
}

TEST(WindowAnchors, AtTheSmallestSizeNothingMoves)
{
    // With zero growth, every rect comes back unchanged.
    for (const QRect& control : {kList, QRect(200, 30, 250, 20), QRect(200, 290, 120, 20)})
        EXPECT_EQ(AnchoredRect(control, kList, QSize(0, 0)), control);
}

TEST(WindowSize, ReadsBackWhatItWrites)
{
    // 32767 is the largest side that reads back; "640x32768" is refused below.
    for (const QSize size : {QSize(520, 1000), QSize(1, 1), QSize(32767, 32767)}) {
        const std::optional<QSize> read = ParseWindowSize(FormatWindowSize(size));
        ASSERT_TRUE(read.has_value()) << FormatWindowSize(size).toStdString();
        EXPECT_EQ(*read, size);
    }
    EXPECT_EQ(FormatWindowSize(QSize(640, 1012)), QString("640x1012"));
    // Spaces around the numbers and the "x" are accepted.
    EXPECT_EQ(ParseWindowSize(" 640 x 1012 "), QSize(640, 1012));
}

TEST(WindowSize, ADamagedValueReadsAsNone)
{
    // Each value here is refused: a missing part, a zero, a negative, a side over 32767, another
    // separator, a fraction, or trailing text.
    for (const char* value : {"", "640", "640x", "x480", "640x-480", "-640x480", "0x480", "640x0", "640,480",
                              "640x480x2", "abcxdef", "99999x480", "640x32768", "640.5x480", "640x480 px"})
        EXPECT_FALSE(ParseWindowSize(value).has_value()) << value;
}

TEST(WindowSize, FitsTheScreenButNeverBelowTheSmallest)
{
    const QSize smallest(480, 360);
    const QRect screen(0, 0, 1920, 1050);
    EXPECT_EQ(FitWindowSize(QSize(600, 900), smallest, screen), QSize(600, 900));
    EXPECT_EQ(FitWindowSize(QSize(3000, 2000), smallest, screen), QSize(1920, 1050));
    // A size below the smallest is raised to the smallest.
    EXPECT_EQ(FitWindowSize(QSize(100, 100), smallest, screen), smallest);
    // A screen smaller than the window: the window keeps its smallest size.
    EXPECT_EQ(FitWindowSize(QSize(600, 900), smallest, QRect(0, 0, 400, 300)), smallest);
    // An empty screen rect leaves the size as asked.
    EXPECT_EQ(FitWindowSize(QSize(600, 900), smallest, QRect()), QSize(600, 900));
}

TEST(ListColumns, ALargeGroupGoesIntoColumnsOnlyWhereTheyFit)
{
    // With 16-pixel lines, 1000 pixels hold 62 lines. So 127 lines need 3 columns of 150, which is
    // 450 pixels; 449 is too narrow, so the list stays in one scrolling column. For 124 lines, 2
    // columns of 62 fit in 300; 125 would need 3.
    const QSize cell(150, 16);
    const struct {
        int lines;
        QSize area;
        int columns;
    } cases[] = {
        {127, QSize(600, 1000), 3}, // 62 lines a column
        {127, QSize(449, 1000), 1}, // three columns do not fit: one, scrolling
        {124, QSize(300, 1000), 2},
        {125, QSize(300, 1000), 1},
        {62, QSize(150, 1000), 1},
        {20, QSize(600, 200), 2},   // 12 lines a column
        {0, QSize(600, 200), 1},
        {20, QSize(600, 10), 1},    // not one line high
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListColumns(c.lines, cell, c.area), c.columns) << c.lines << " in " << c.area.width() << "x"
                                                                  << c.area.height();
}
