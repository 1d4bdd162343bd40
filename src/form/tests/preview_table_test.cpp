/*
 * Checks the on-screen table drawn by PaintTable and the row windows kept by PreviewPager. By
 * default Paint draws a 480 by 280 panel at 96 dpi: each of the 18 bands is 15 pixels high, the
 * column rules fall at 120 + 43k, and notes are clipped from 290. The pager tests give the (first,
 * last) pairs that PaintTable receives, for which it paints records first + 1 .. last.
 */
#include "form/collection_form.h"
#include "form/preview_pager.h"
#include "form/recording_device.h"
#include "form/tests/form_fixture.h"

using namespace rekol;
using rekol::test::Starting;

namespace {

class PreviewTableTest : public test::FormFixture {
protected:
    QList<QByteArray> Paint(int first, int last, int width = 480, int height = 280)
    {
        RecordingDevice dc(96, 96);
        CollectionForm form(group);
        form.month = 2;
        form.PaintTable(Rect{0, 0, width, height}, dc, first, last);
        return dc.Lines();
    }
};

TEST_F(PreviewTableTest, WorkedValuesOfA480By280Panel)
{
    GroupBuilder b(5, 2);
    const int note = b.AddNote("Visita de casa en casa");
    b.AddPublisher("Ana", "Ruiz")
        .StatusAll(StatusAuxPioneer)
        .Report(2, 0, true, 3, 12)
        .NoteLink(2, 0, note);
    Load(b);

    // The fill reaches 285 because H + 5 is 285 and TableHeight is 284; the gray band is band + 1
    // = 16 high.
    QList<QByteArray> expected = {"fill 0 0 481 285", "rect 0 0 481 16 ltgray null"};
    for (int x : {120, 163, 206, 249, 292})
        expected.append("line " + QByteArray::number(x) + " 0 " + QByteArray::number(x) + " 283 0");
    for (int y = 15; y <= 270; y += 15)
        expected.append("line 0 " + QByteArray::number(y) + " 480 " + QByteArray::number(y) + " 0");
    // The headings end 8 pixels left of each column rule. The first row's text is at 15 + 1, and
    // its boxes end at x 143 and 229 with a bottom of 28.
    expected += {
        "text 2 1 left 80 normal \"Nombre\"",
        "text 155 1 right 80 normal \"Particip.\"",
        "text 198 1 right 80 normal \"Cr.Bi.\"",
        "text 241 1 right 80 normal \"PAux\"",
        "text 284 1 right 80 normal \"Horas\"",
        "text 400 1 right 80 normal \"Notas\"",
        "text 2 16 left 80 normal \"Ana Ruiz\"",
        "line 143 28 133 28 0",
        "line 133 28 133 18 0",
        "line 133 18 143 18 0",
        "line 143 18 143 28 0",
        "line 135 23 138 27 2",
        "line 138 27 141 20 2",
        "text 196 16 right 80 normal \"3\"",
        "line 229 28 219 28 0",
        "line 219 28 219 18 0",
        "line 219 18 229 18 0",
        "line 229 18 229 28 0",
        "line 221 23 224 27 2",
        "line 224 27 227 20 2",
        "text 282 16 right 80 normal \"12\"",
        "text 295 16 left 80 normal \"Visita de casa en casa\" clip 290 16 480 31",
    };
    EXPECT_EQ(Paint(0, 1), expected);
}

TEST_F(PreviewTableTest, TheTableGrowsByWhatItsLastRowNeeds)
{
    // 96 dpi: the stock font's text is 13 pixels high, the check box ends 13
    // pixels below its band's top.
    struct Case {
        int height;
        int table; // TableHeight
        QByteArray fill;
        QByteArray rule;
    };
    const Case cases[] = {
        {280, 284, "fill 0 0 481 285", "line 120 0 120 283 0"}, // band 15: the last row's text reaches 284
        {259, 266, "fill 0 0 481 266", "line 120 0 120 265 0"}, // band 14: past the fill of a fitting table
        {305, 305, "fill 0 0 481 310", "line 120 0 120 308 0"}, // band 16: the last row fits
    };
    // Eighteen publishers fill every band, so the last row lies in the band that starts at 18 *
    // band.
    Load(Numbered(18));
    for (const Case& c : cases) {
        RecordingDevice dc(96, 96);
        EXPECT_EQ(CollectionForm::TableHeight(Rect{0, 0, 480, c.height}, dc), c.table) << c.height;
        const QList<QByteArray> lines = Paint(0, 18, 480, c.height);
        EXPECT_EQ(lines[0], c.fill) << c.height;
        EXPECT_TRUE(lines.contains(c.rule)) << c.height;
        // The last name's text ends on the table's bottom or above it.
        const QByteArray last = Starting(lines, "text 2 ").last();
        // The last name's y plus the 13-pixel text must stay within TableHeight: 271 + 13 = 284
        // for the 280-high panel.
        EXPECT_LE(last.split(' ')[2].toInt() + 13, c.table) << last.constData();
    }
}

TEST_F(PreviewTableTest, GreekMovesNotasHeading)
{
    Load(Numbered(0), QStringLiteral("greek"));
    // The greek position is 480 - 480 / 20 = 456.
    EXPECT_TRUE(Paint(0, 0).contains("text 456 1 right 80 normal \"Notas\""));
}

TEST_F(PreviewTableTest, NoPublishersDrawsBandAndRulingOnly)
{
    Load(Numbered(0));
    const QList<QByteArray> lines = Paint(0, 0);
    // Five column rules plus 18 band rules, six headings, and the one gray heading band.
    EXPECT_EQ(Starting(lines, "line ").size(), 5 + 18);
    EXPECT_EQ(Starting(lines, "text ").size(), 6);
    EXPECT_EQ(Starting(lines, "rect ").size(), 1);
}

TEST_F(PreviewTableTest, RowsOfTheCurrentPageOnly)
{
    Load(Numbered(50));
    const QList<QByteArray> names = Starting(Paint(32, 50), "text 2 ");
    // The one extra match is the "Nombre" heading at 2, 1.
    ASSERT_EQ(names.size(), 1 + 18);
    // Publisher 33 lands in the first row band at y 16, and publisher 50 in the 18th at 18 * 15 +
    // 1 = 271.
    EXPECT_EQ(names[1], "text 2 16 left 80 normal \"P33 X\"");
    EXPECT_EQ(names[18], "text 2 271 left 80 normal \"P50 X\"");
}

TEST_F(PreviewTableTest, ShortNotesShownLongNotesClippedAndZeroFiguresBlank)
{
    GroupBuilder b(5, 2);
    b.AddPublisher("A", "B").Report(2, 0, true, 0, 0).NoteLink(2, 0, b.AddNote("x"));
    b.AddPublisher("C", "D").NoteLink(2, 0, b.AddNote("A note of thirty-six characters long"));
    Load(b);
    const QList<QByteArray> lines = Paint(0, 2);
    // Unlike the printed form, a one-byte note appears here, and the 36-byte note is passed whole
    // and left to its band's clip rectangle.
    EXPECT_EQ(Starting(lines, "text 295 "),
              (QList<QByteArray>{"text 295 16 left 80 normal \"x\" clip 290 16 480 31",
                                 "text 295 31 left 80 normal \"A note of thirty-six characters long\" clip 290 31 480 46"}));
    EXPECT_TRUE(Starting(lines, "text 196 ").isEmpty());
    EXPECT_TRUE(Starting(lines, "text 282 ").isEmpty());
}

TEST(PreviewPager, NineteenPublishers)
{
    PreviewPager pager(19);
    // With 19 publishers a window holds 18; the next page ends at the total and starts 18 earlier,
    // so it overlaps the first page by 17.
    EXPECT_EQ(std::pair(pager.first, pager.last), std::pair(0, 18));
    EXPECT_TRUE(pager.PagingShown());
    EXPECT_TRUE(pager.OnFirstPage());
    EXPECT_FALSE(pager.NextShown());
    pager.NextPage();
    EXPECT_EQ(std::pair(pager.first, pager.last), std::pair(1, 19));
    EXPECT_FALSE(pager.NextShown());
    pager.PreviousPage();
    EXPECT_EQ(std::pair(pager.first, pager.last), std::pair(0, 18));
}

TEST(PreviewPager, FiftyPublishers)
{
    PreviewPager pager(50);
    pager.NextPage();
    EXPECT_EQ(std::pair(pager.first, pager.last), std::pair(18, 36));
    EXPECT_TRUE(pager.NextShown());
    pager.NextPage();
    EXPECT_EQ(std::pair(pager.first, pager.last), std::pair(32, 50));
    EXPECT_FALSE(pager.NextShown());
    pager.PreviousPage();
    // Going back from (32, 50) moves 18 rows to (14, 32), not to the earlier (18, 36) window.
    EXPECT_EQ(std::pair(pager.first, pager.last), std::pair(14, 32));
    EXPECT_TRUE(pager.NextShown());
    pager.PreviousPage();
    EXPECT_EQ(std::pair(pager.first, pager.last), std::pair(0, 18));
}

TEST(PreviewPager, SmallGroupsHaveOnePage)
{
    for (int total : {0, 5, 18}) {
        const PreviewPager pager(total);
        // With up to 18 publishers the window ends at the total and no paging is shown.
        EXPECT_EQ(pager.last, total);
        EXPECT_FALSE(pager.PagingShown());
    }
}

} // namespace
