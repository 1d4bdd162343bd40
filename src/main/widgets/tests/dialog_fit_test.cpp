// The four dialogs realised from templates at the screen this test runs on
// (ctest runs it at 1x, at twice the pixel density and with a 192-dpi font)
// in every language of the program: every text fits its control, measured
// with the control's own font and style, and the controls keep the places
// the template gives them. A picture of each dialog is left in the build
// folder (pictures/SCALE/LANGUAGE-DIALOG.png).
#include "main/widgets/tests/dialog_tour.h"
#include "res/widgets/dialog_font.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace rekol;
using namespace rekol::test;

namespace {

// What a text needs against the room its control gives it.
struct Room {
    QRect available;
    QRect needed;
};

// The room of the text of `widget`, nothing for a control without text.
std::optional<Room> TextRoom(QWidget* widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    QStyle* style = widget->style();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty())
            return std::nullopt;
        const QRect area = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return Room{area, metrics.boundingRect(area, flags, label->text())};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->text().isEmpty())
            return std::nullopt;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool isCheckBox = qobject_cast<QCheckBox*>(button) != nullptr;
        if (auto* push = qobject_cast<QPushButton*>(button); push && push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        // A check box's text has the room beside its box.
        const QRect area = style->subElementRect(
            isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
        const QSize size = metrics.size(Qt::TextShowMnemonic, button->text());
        return Room{area, QRect(area.topLeft(), size)};
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        // The edit's own margins inside its contents: 2 pixels across, 1 down.
        const QRect area = style->subElementRect(QStyle::SE_LineEditContents, &option, edit).adjusted(2, 1, -2, -1);
        const QSize size(metrics.horizontalAdvance(edit->text()), metrics.height());
        return Room{area, QRect(area.topLeft(), size)};
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        if (group->title().isEmpty())
            return std::nullopt;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        return Room{group->rect(), title};
    }
    return std::nullopt;
}

// The template's rectangle of control `k`, in dialog units.
QRect UnitsOf(const CTemplateDialog& dialog, std::size_t k)
{
    const ControlTemplate& c = dialog.Template().controls[k];
    return QRect(c.x, c.y, c.w, c.h);
}

std::string Where(const DialogState& s, const QString& language, const ControlTemplate& c)
{
    return QStringLiteral("%1 (%2, %3): control %4 \"%5\"")
        .arg(s.dialogName, s.state, language)
        .arg(c.id)
        .arg(QString::fromUtf8(c.text))
        .toStdString();
}

// The screen this run draws on: "2x-96dpi" at twice the pixel density.
QString ScaleName(const QWidget& widget)
{
    return QStringLiteral("%1x-%2dpi").arg(widget.devicePixelRatioF()).arg(LogicalDpi());
}

} // namespace

TEST(DialogFit, EveryTextFitsItsControl)
{
    TourInEveryLanguage([](const DialogState& s, const QString& language) {
        const std::vector<QWidget*>& controls = s.dialog.Controls();
        for (std::size_t k = 0; k < controls.size(); ++k) {
            if (!controls[k]->isVisibleTo(&s.dialog))
                continue;
            const std::optional<Room> room = TextRoom(controls[k]);
            if (!room)
                continue;
            EXPECT_TRUE(room->available.contains(room->needed))
                << Where(s, language, s.dialog.Template().controls[k]) << " needs " << room->needed.width() << "x"
                << room->needed.height() << " at " << room->needed.x() << "," << room->needed.y() << ", has "
                << room->available.width() << "x" << room->available.height() << " at " << room->available.x()
                << "," << room->available.y();
        }
        if (s.pictured) {
            // Two screens that come to the same (2x, and a 192-dpi font) write
            // the same picture, each whole.
            const QString folder = QStringLiteral(REKOL_BINARY_DIR "/pictures/") + ScaleName(s.dialog);
            ASSERT_TRUE(QDir().mkpath(folder));
            QSaveFile picture(QStringLiteral("%1/%2-%3.png").arg(folder, language, s.dialogName));
            ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
            EXPECT_TRUE(s.dialog.grab().save(&picture, "PNG") && picture.commit());
        }
    });
}

// The dialog has its template's size (a window with a menu bar: at least,
// with the bar's height above it), and every control stays inside it, below
// the menu bar, and overlaps only the controls its template rectangle
// overlaps (a group box and what it holds).
TEST(DialogFit, ControlsKeepTheirPlaces)
{
    TourInEveryLanguage([](const DialogState& s, const QString& language) {
        const DialogTemplate& t = s.dialog.Template();
        const QSize templateSize = MapDialogRect(QRect(0, 0, t.width, t.height), s.dialog.BaseUnits()).size();
        const auto* bar = s.dialog.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (bar) {
            EXPECT_EQ(bar->geometry(), QRect(0, 0, s.dialog.width(), bar->sizeHint().height()));
            EXPECT_EQ(s.dialog.minimumSize(), templateSize + QSize(0, bar->height()));
            EXPECT_TRUE(s.dialog.width() >= s.dialog.minimumWidth() && s.dialog.height() >= s.dialog.minimumHeight());
        } else {
            EXPECT_EQ(s.dialog.size(), templateSize);
        }
        const std::vector<QWidget*>& controls = s.dialog.Controls();
        for (std::size_t a = 0; a < controls.size(); ++a) {
            if (!controls[a]->isVisibleTo(&s.dialog))
                continue;
            EXPECT_TRUE(s.dialog.rect().contains(controls[a]->geometry())) << Where(s, language, t.controls[a]);
            if (bar) {
                EXPECT_FALSE(controls[a]->geometry().intersects(bar->geometry())) << Where(s, language, t.controls[a]);
            }
            for (std::size_t b = a + 1; b < controls.size(); ++b) {
                if (!controls[b]->isVisibleTo(&s.dialog) || UnitsOf(s.dialog, a).intersects(UnitsOf(s.dialog, b)))
                    continue;
                EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                    << Where(s, language, t.controls[a]) << " overlaps " << Where(s, language, t.controls[b]);
            }
        }
    });
}
