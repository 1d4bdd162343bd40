/*
 * Builds a fixed-size dialog from a DialogTemplate. The constructor looks the template up, sets
 * the window flags, caption and font, and measures the font's base units; every template rectangle
 * is converted from dialog units to pixels with those units. CreateControl turns each control
 * template into a Qt widget of the matching kind. The constructor keeps every widget in controls_,
 * in template order, and the addressed ones in items_ by id. NameControls then ties labels and
 * strings to controls, and ReplaceItem later puts a new widget in a control's place while keeping
 * both containers and the label links in step.
 */
#include "res/widgets/template_dialog.h"
#include "res/string_table.h"
#include "res/widgets/app_icon.h"
#include "res/widgets/dialog_font.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace rekol {
namespace {

// Throwing instead of returning null means a constructed dialog always has a template; the dialog
// keeps its address, so the template must outlive the dialog.
const DialogTemplate& TemplateOrThrow(int id)
{
    const DialogTemplate* t = FindDialogTemplate(id);
    if (!t)
        throw std::invalid_argument("unknown dialog template");
    return *t;
}

// CustomizeWindowHint drops the default decorations: a title bar appears only with DialogCaption,
// and close and minimize buttons only with DialogSysMenu. No maximize button is ever added.
Qt::WindowFlags WindowFlagsFor(const DialogTemplate& t)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (t.style & DialogCaption)
        flags |= Qt::WindowTitleHint;
    if (t.style & DialogSysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
    return flags;
}

// Breaks `text` at blanks into lines no wider than `width`, as a multi-line
// button text wraps.
QString WrapWords(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    // SkipEmptyParts folds runs of blanks, so the result has single spaces within its lines; an
    // empty or all-blank text gives an empty string.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word is never broken. The width check runs only when the line already holds a word, so
        // a single word wider than width stands alone on its line. If width is 100 and "one two"
        // measures 110, "one" ends a line and "two" starts the next.
        if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            lines.append(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

QWidget* MakeStatic(const ControlTemplate& c, QWidget* parent)
{
    auto* label = new QLabel(ControlText(c), parent);
    label->setTextFormat(Qt::PlainText);
    // Static texts wrap at word boundaries and start at their top edge.
    label->setWordWrap(true);
    // Only AlignCentre is honoured; any other style gives left alignment.
    label->setAlignment(((c.style & AlignCentre) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

QWidget* MakeCheckBox(const ControlTemplate& c, QWidget* parent, const QRect& rect)
{
    auto* box = new QCheckBox(parent);
    QString text = ControlText(c);
    if (c.style & TextLeft)
        box->setLayoutDirection(Qt::RightToLeft);
    if (c.style & Multiline) {
        // Room left beside the box itself.
        const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                              box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        // A screen reader reads the text as one line.
        box->setAccessibleName(QString(text).remove(QLatin1Char('&')));
        // QCheckBox does not wrap, so newlines are inserted here. The metrics are those of the
        // parent's font, the dialog font, which the constructor sets before any control is made;
        // rect is already in pixels.
        text = WrapWords(text, QFontMetrics(parent->font()), rect.width() - indicator);
    }
    box->setText(text);
    return box;
}

QWidget* MakeListBox(const ControlTemplate& c, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    // Lines are inserted in the order the code chooses; the template's sort
    // style is not applied.
    list->setSortingEnabled(false);
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Horizontal scrolling is always off; a vertical scroll bar is possible only with VScroll.
    list->setVerticalScrollBarPolicy((c.style & VScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!(c.style & Border))
        list->setFrameShape(QFrame::NoFrame);
    return list;
}

QWidget* MakeFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    // A sunken box frame takes the place of the etched frame.
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return frame;
}

} // namespace

CTemplateDialog::CTemplateDialog(int templateId, QWidget* parent)
    : QDialog(parent)
    , template_(&TemplateOrThrow(templateId))
{
    // The flags are set before the dialog has children or is shown, because setWindowFlags on a
    // visible widget hides it.
    setWindowFlags(WindowFlagsFor(*template_));
    // caption is a C string, and the title is set only when it is non-empty.
    if (*template_->caption)
        setWindowTitle(CaptionText(*template_));
    // The font must be set before the base units are measured and before any control is made,
    // since every pixel rectangle, the dialog's fixed size included, comes from baseUnits_.
    setFont(DialogFont(*template_));
    baseUnits_ = MeasureBaseUnits(font());
    setFixedSize(MapDialogRect(QRect(0, 0, template_->width, template_->height), baseUnits_).size());

    std::vector<QWidget*> backdrops;
    for (const ControlTemplate& control : template_->controls) {
        QWidget* widget = CreateControl(control);
        // A control that is not a tab stop takes no focus at all, so clicking it does not move the
        // focus either.
        widget->setFocusPolicy(IsTabStop(control) ? Qt::StrongFocus : Qt::NoFocus);
        if (control.hidden)
            widget->setVisible(false);
        if (control.kind == ControlKind::GroupBox || control.kind == ControlKind::EtchedFrame)
            backdrops.push_back(widget);
        // IDC_STATIC controls are made and kept in controls_ but cannot be looked up. If two
        // controls shared an id, the later one would replace the earlier one in items_.
        if (control.id != IDC_STATIC)
            items_[control.id] = widget;
        controls_.push_back(widget);
    }
    // Names are given only after every control exists, because an entry can refer to a control
    // later in the template.
    NameControls();
    // Group boxes and frames only draw around other controls: keep them
    // underneath and let clicks pass through them.
    for (QWidget* backdrop : backdrops) {
        // Lowering after the loop puts each backdrop beneath all the controls, including those
        // created before it.
        backdrop->lower();
        backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void CTemplateDialog::NameControls()
{
    // A label names its control through the buddy relation, so the name
    // follows whatever text the label is given later.
    for (const ControlName& name : template_->names) {
        // An entry whose control is unknown or IDC_STATIC is skipped.
        QWidget* control = GetDlgItem(name.controlId);
        if (!control)
            continue;
        // A label id that finds no QLabel sets no buddy; the string name is still applied.
        if (auto* label = Item<QLabel>(name.labelId))
            label->setBuddy(control);
        // A stringId of 0 means the entry gives no string.
        if (name.stringId != 0)
            control->setAccessibleName(LoadResString(name.stringId));
    }
}

QWidget* CTemplateDialog::CreateControl(const ControlTemplate& c)
{
    // Converted once here; the icon control uses only the top-left corner of this rectangle.
    const QRect rect = MapDialogRect(QRect(c.x, c.y, c.w, c.h), baseUnits_);
    QWidget* widget = nullptr;
    switch (c.kind) {
    case ControlKind::Icon: {
        // An icon control takes the size of the system's icons, 32 pixels at
        // 96 dpi, drawn for the screen's pixel density.
        const int size = (32 * LogicalDpi() + 48) / 96;
        auto* icon = new QLabel(this);
        // The pixmap is asked for at the label's device pixel ratio, so a 2x screen gets the
        // 64-pixel image drawn at that size.
        icon->setPixmap(AppIcon().pixmap(QSize(size, size), icon->devicePixelRatioF()));
        widget = icon;
        // The icon control returns early: the template's width and height are ignored.
        widget->setGeometry(QRect(rect.topLeft(), QSize(size, size)));
        return widget;
    }
    case ControlKind::Static:
        widget = MakeStatic(c, this);
        break;
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(ControlText(c), this);
        // In a QDialog an autoDefault button becomes the one Enter presses while it has focus; the
        // DefPushButton is the one pressed otherwise.
        button->setAutoDefault(true);
        button->setDefault(c.kind == ControlKind::DefPushButton);
        widget = button;
        break;
    }
    case ControlKind::ListBox:
        widget = MakeListBox(c, this);
        break;
    case ControlKind::AutoCheckBox:
        widget = MakeCheckBox(c, this, rect);
        break;
    case ControlKind::GroupBox:
        widget = new QGroupBox(ControlText(c), this);
        break;
    case ControlKind::EtchedFrame:
        widget = MakeFrame(this);
        break;
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(this);
        edit->setFrame((c.style & Border) != 0);
        widget = edit;
        break;
    }
    case ControlKind::OwnerDrawButton:
        // An empty widget holds the owner-drawn button's place until ReplaceItem swaps in the
        // widget that paints it.
        widget = new QWidget(this);
        break;
    }
    widget->setGeometry(rect);
    return widget;
}

QWidget* CTemplateDialog::GetDlgItem(int id) const
{
    const auto it = items_.find(id);
    // Unknown ids and IDC_STATIC controls give nullptr.
    return it == items_.end() ? nullptr : it->second;
}

// Gives nullptr both for an unknown id and for a control that is not a QPushButton.
QPushButton* CTemplateDialog::Button(int id) const { return Item<QPushButton>(id); }

// Push buttons and check boxes are covered by QAbstractButton; lists, frames and unknown ids are
// ignored. A label's new text also becomes the accessible name of its buddy.
void CTemplateDialog::SetDlgItemText(int id, const QString& text)
{
    QWidget* w = GetDlgItem(id);
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
}

// Gives an empty string for unknown ids and for controls without text, such as lists and frames.
// Texts keep their & marks, and a wrapped check box gives its text with the newlines.
QString CTemplateDialog::GetDlgItemText(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    return {};
}

void CTemplateDialog::ShowItem(int id, bool show)
{
    if (QWidget* w = GetDlgItem(id))
        w->setVisible(show);
}

void CTemplateDialog::ReplaceItem(int id, QWidget* widget)
{
    QWidget* old = GetDlgItem(id);
    // With no control or no widget, nothing changes, and a widget passed in stays with the caller.
    if (!old || !widget)
        return;
    // Reparenting comes first: it makes the dialog the owner, and stackUnder and setTabOrder need
    // siblings in the same window.
    widget->setParent(this);
    widget->setGeometry(old->geometry());
    widget->setFocusPolicy(old->focusPolicy());
    // Right under the old control, so once that control is deleted the new widget holds its layer,
    // above the lowered backdrops.
    widget->stackUnder(old);
    if (old->focusPolicy() != Qt::NoFocus)
        QWidget::setTabOrder(old, widget);
    // isHidden rather than isVisible: before the dialog is shown, isVisible is false for every
    // control.
    widget->setVisible(!old->isHidden());
    // The name and the label stay with the place.
    widget->setAccessibleName(old->accessibleName());
    // Buddies that point at the old control are moved before it is deleted, so the label goes on
    // naming the control's place.
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == old)
            label->setBuddy(widget);
    }
    items_[id] = widget;
    // controls_ keeps template order, with the new widget in the old one's slot.
    std::replace(controls_.begin(), controls_.end(), old, widget);
    // The dialog was the old control's parent; deleting it also removes it from the dialog's
    // children.
    delete old;
}

} // namespace rekol
