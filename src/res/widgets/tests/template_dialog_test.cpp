/*
 * Builds the program's dialogs from their templates and checks the widgets that result. The checks
 * cover the font and base units, and the pixel geometry, visibility and focus policy of every
 * addressed control. Further tests cover the main dialog's widget kinds and texts, the stacking of
 * group boxes, texts that must fit their controls, and the wrapping of a multi-line check box.
 * Others cover how ReplaceItem takes over a control's place, tab order and names, and the
 * accessible names controls get. The last test checks that the application icon is drawn at each
 * device pixel ratio rather than scaled.
 */
#include "res/string_table.h"
#include "res/widgets/app_icon.h"
#include "res/widgets/template_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

// The dialogs that every looping test builds.
const int kDialogs[] = {IDD_ABOUTBOX, IDD_REKOL_DIALOG, IDD_ENTRY, IDD_COLLECT};

} // namespace

TEST(TemplateDialog, FontGivesPlausibleBaseUnits)
{
    CTemplateDialog dlg(IDD_REKOL_DIALOG);
    EXPECT_TRUE(dlg.font().family() == "Liberation Sans" || dlg.font().family() == "DejaVu Sans");
    // (10 * 96 + 36) / 72 = 996 / 72, which is 13 in integer division; this holds only where the
    // logical dpi is 96.
    EXPECT_EQ(dlg.font().pixelSize(), 13); // 10 points at 96 dpi, in whole pixels
    // A 10 point sans face at 96 dpi: 6 or 7 pixels across, 15 to 17 down.
    EXPECT_GE(dlg.BaseUnits().cx, 6);
    EXPECT_LE(dlg.BaseUnits().cx, 8);
    // cy is the line spacing rounded up, leading included.
    EXPECT_GE(dlg.BaseUnits().cy, 14);
    EXPECT_LE(dlg.BaseUnits().cy, 18);
}

TEST(TemplateDialog, EveryControlSitsWhereItsTemplateSays)
{
    for (int id : kDialogs) {
        CTemplateDialog dlg(id);
        const DialogTemplate& t = dlg.Template();
        // The dialog's fixed size must equal its template rectangle mapped with the same base
        // units.
        EXPECT_EQ(dlg.size(), MapDialogRect(QRect(0, 0, t.width, t.height), dlg.BaseUnits()).size());
        int addressed = 0;
        for (const ControlTemplate& c : t.controls) {
            // IDC_STATIC controls cannot be looked up and are skipped.
            if (c.id == IDC_STATIC)
                continue;
            ++addressed;
            QWidget* w = dlg.GetDlgItem(c.id);
            ASSERT_NE(w, nullptr) << "dialog " << id << " control " << c.id;
            EXPECT_EQ(w->geometry(), MapDialogRect(QRect(c.x, c.y, c.w, c.h), dlg.BaseUnits()));
            // isHidden is used because the dialog is never shown, and isVisible would be false for
            // every control.
            EXPECT_EQ(w->isHidden(), c.hidden) << c.id;
            EXPECT_EQ(w->focusPolicy() != Qt::NoFocus, IsTabStop(c)) << c.id;
        }
        // At least one addressed control must be checked, or the loop proves nothing for that
        // dialog.
        EXPECT_GT(addressed, 0);
        // 4242 serves as an id found in none of the templates.
        EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
    }
}

TEST(TemplateDialog, MainWindowControlsHaveTheirKindsAndTexts)
{
    CTemplateDialog dlg(IDD_REKOL_DIALOG);
    EXPECT_EQ(dlg.windowTitle(), QString("Informes del Servicio del Campo"));
    ASSERT_NE(dlg.Button(IDOK), nullptr);
    // Only the DefPushButton is the default; Cancel is an ordinary push button.
    EXPECT_TRUE(dlg.Button(IDOK)->isDefault());
    EXPECT_FALSE(dlg.Button(IDCANCEL)->isDefault());
    // GetDlgItemText gives the text with its & mnemonic mark.
    EXPECT_EQ(dlg.GetDlgItemText(IDCANCEL), QString::fromUtf8("&Salirse de la aplicación"));
    auto* list = dlg.Item<QListWidget>(138);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isSortingEnabled());
    ASSERT_NE(dlg.Item<QCheckBox>(162), nullptr);
    EXPECT_NE(dlg.Item<QLabel>(1000), nullptr);
    dlg.SetDlgItemText(1000, "Sin Informar en Marzo = 4");
    EXPECT_EQ(dlg.GetDlgItemText(1000), QString("Sin Informar en Marzo = 4"));
    dlg.ShowItem(1003, true);
    // ShowItem is checked through isHidden, since the dialog itself is never shown.
    EXPECT_FALSE(dlg.GetDlgItem(1003)->isHidden());

    // Tab order is template order: OK, Cancel, the list, the check box, 3 ...
    QWidget* next = dlg.Button(IDOK)->nextInFocusChain();
    // Controls without focus, such as labels, are in the focus chain too, and are passed over to
    // reach the next tab stop.
    while (next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, dlg.Button(IDCANCEL));
}

TEST(TemplateDialog, GroupBoxesAndFramesLieBeneathAndLetClicksThrough)
{
    CTemplateDialog dlg(IDD_ENTRY);
    const QList<QGroupBox*> boxes = dlg.findChildren<QGroupBox*>();
    ASSERT_EQ(boxes.size(), 2);
    for (QGroupBox* box : boxes) {
        EXPECT_TRUE(box->testAttribute(Qt::WA_TransparentForMouseEvents));
        // children() lists widgets in stacking order from bottom to top, so a lower index means
        // the box lies under edit 139.
        EXPECT_EQ(dlg.children().indexOf(box) < dlg.children().indexOf(dlg.GetDlgItem(139)), true);
    }
    // The edit inside the first group box is what a click there reaches.
    EXPECT_EQ(dlg.childAt(dlg.GetDlgItem(139)->geometry().center()), dlg.GetDlgItem(139));
}

// The Windows face the templates were drawn for is gone; the stand-in must
// still fit every text into its control.
TEST(TemplateDialog, NoTemplateTextIsClipped)
{
    for (int id : kDialogs) {
        CTemplateDialog dlg(id);
        const QFontMetrics metrics(dlg.font());
        for (const ControlTemplate& c : dlg.Template().controls) {
            // & marks are removed because they are not drawn. Group boxes and multi-line controls
            // are skipped, since their texts do not take one plain line.
            const QString text = QString::fromUtf8(c.text).remove('&');
            if (text.isEmpty() || c.kind == ControlKind::GroupBox || (c.style & Multiline))
                continue;
            const QRect rect = MapDialogRect(QRect(c.x, c.y, c.w, c.h), dlg.BaseUnits());
            int needed = metrics.horizontalAdvance(text);
            if (c.kind == ControlKind::PushButton || c.kind == ControlKind::DefPushButton) {
                // The label is drawn inside the button's frame.
                needed += 2 * dlg.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
            } else if (c.kind == ControlKind::AutoCheckBox) {
                // A check box's text starts after the indicator and the spacing beside it.
                needed += dlg.style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                          dlg.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
            }
            EXPECT_LE(needed, rect.width()) << "dialog " << id << ": \"" << c.text << "\"";
            // The font's height may exceed the control's height by at most one pixel.
            EXPECT_LE(metrics.height(), rect.height() + 1) << "dialog " << id << ": \"" << c.text << "\"";
        }
    }
}

TEST(TemplateDialog, MultilineCheckBoxWrapsItsText)
{
    CTemplateDialog dlg(IDD_ENTRY);
    const QString text = dlg.GetDlgItemText(1126);
    EXPECT_TRUE(text.contains('\n'));
    // With the newlines turned back into spaces, the template text comes back, so wrapping only
    // replaced blanks.
    EXPECT_EQ(QString(text).replace('\n', ' '), QString::fromUtf8("Participó en el ministerio"));
    EXPECT_EQ(dlg.GetDlgItem(1126)->layoutDirection(), Qt::RightToLeft); // text left of the box
}

TEST(TemplateDialog, ReplaceItemTakesThePlaceOfTheControl)
{
    CTemplateDialog dlg(IDD_COLLECT);
    const QRect where = dlg.GetDlgItem(130)->geometry();
    auto* panel = new QWidget;
    // The dialog takes ownership of panel.
    dlg.ReplaceItem(130, panel);
    EXPECT_EQ(dlg.GetDlgItem(130), panel);
    EXPECT_EQ(panel->parentWidget(), &dlg);
    EXPECT_EQ(panel->geometry(), where);
    // The focus policy is copied from control 130, which takes no focus.
    EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
    // The template's control is gone: one widget per control.
    EXPECT_EQ(dlg.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
              static_cast<qsizetype>(dlg.Template().controls.size()));
}

namespace {

QString AccessibleName(QWidget* widget)
{
    // Asks Qt's accessibility layer for the widget's Name, as a screen reader would.
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

} // namespace

// A label names its box for a screen reader and stays its label: the name
// follows the label's text, and a box put in the place of another keeps it.
TEST(TemplateDialog, LabelsNameTheirBoxes)
{
    CTemplateDialog dlg(IDD_ENTRY);
    // The label's text is set after construction, and the edit's name follows it through the buddy
    // relation.
    dlg.SetDlgItemText(149, "Horas");
    QAccessibleInterface* hours = QAccessible::queryAccessibleInterface(dlg.GetDlgItem(141));
    EXPECT_EQ(hours->text(QAccessible::Name), QString("Horas"));
    EXPECT_EQ(hours->role(), QAccessible::EditableText);
    const auto labels = hours->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    // There is exactly one label relation, and it points at control 149.
    EXPECT_EQ(labels.first().first->object(), dlg.GetDlgItem(149));

    dlg.SetDlgItemText(151, "Cr.Bi.");
    auto* studies = new QLineEdit;
    // The swap moves label 151's buddy to the new edit, so later texts of the label still name it.
    dlg.ReplaceItem(143, studies);
    EXPECT_EQ(AccessibleName(studies), QString("Cr.Bi."));
    dlg.SetDlgItemText(151, "Studies");
    EXPECT_EQ(AccessibleName(studies), QString("Studies"));

    auto* note = new QLineEdit;
    // Control 163 is named from the string table rather than a label, and its replacement takes
    // that name over.
    dlg.ReplaceItem(163, note);
    EXPECT_EQ(AccessibleName(note), LoadResString(IDS_NOTES_HEADING));
}

// Controls that show no text get a name from the string table; a wrapped
// check box is named by its text on one line.
TEST(TemplateDialog, ControlsWithoutTextAreNamed)
{
    CTemplateDialog main(IDD_REKOL_DIALOG);
    EXPECT_EQ(AccessibleName(main.GetDlgItem(138)), LoadResString(IDS_PUBLISHER_LIST));
    // Checks that the name is not empty, so the equality above cannot pass on two empty strings.
    EXPECT_FALSE(AccessibleName(main.GetDlgItem(138)).isEmpty());
    CTemplateDialog entry(IDD_ENTRY);
    EXPECT_EQ(AccessibleName(entry.GetDlgItem(158)), LoadResString(IDS_MONTH_LIST));
    EXPECT_EQ(AccessibleName(entry.GetDlgItem(1126)), QString::fromUtf8("Participó en el ministerio"));
    EXPECT_EQ(AccessibleName(entry.GetDlgItem(IDOK)), QString("OK")); // "&OK" without its mark
    CTemplateDialog preview(IDD_COLLECT);
    EXPECT_EQ(AccessibleName(preview.GetDlgItem(130)), LoadResString(IDS_FORM_DOCUMENT));
}

TEST(TemplateDialog, ControlsListsEveryControlInTemplateOrder)
{
    CTemplateDialog dlg(IDD_COLLECT);
    ASSERT_EQ(dlg.Controls().size(), dlg.Template().controls.size());
    // In this template, control 3 comes second.
    EXPECT_EQ(dlg.Controls()[1], dlg.GetDlgItem(3));
    auto* panel = new QWidget;
    dlg.ReplaceItem(130, panel);
    // The replacement takes the replaced control's slot in template order.
    EXPECT_EQ(dlg.Controls()[3], panel);
}

// The icon is drawn at the size the screen's pixels ask for, not scaled.
TEST(AppIcon, DrawnAtTheDevicePixelSize)
{
    // Checked at 1x and at 2x density.
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap pixmap = AppIcon().pixmap(QSize(32, 32), ratio);
        EXPECT_EQ(pixmap.size(), QSize(32, 32) * ratio);
        // The pixels are identical to a fresh drawing at 32 or 64 pixels, which shows that nothing
        // was scaled.
        EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  DrawAppIcon(static_cast<int>(32 * ratio)));
    }
    CTemplateDialog about(IDD_ABOUTBOX);
    // The About box's first label is its icon control.
    const QLabel* icon = about.findChildren<QLabel*>().first();
    ASSERT_FALSE(icon->pixmap().isNull());
    // 32 pixels matches (32 * 96 + 48) / 96 at a logical dpi of 96.
    EXPECT_EQ(icon->size(), QSize(32, 32));
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32) * icon->devicePixelRatioF());
}
