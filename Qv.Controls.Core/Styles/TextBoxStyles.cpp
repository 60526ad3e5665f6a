#include "FieldFramePainter.h"
#include "IStylePainter.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ControlResourceDictionary.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QLineEdit>
#include <QStyleOption>

#include <memory>

namespace Qv::Controls::Core::Styles {

using Qv::Platform::Widgets::StyleClasses;

namespace {

const QString RegularClass = QStringLiteral("regularTextBox");
const QString ReadOnlyClass = QStringLiteral("readOnlyTextBox");

// Inside the 1 px frame the padding is 7, 3, 7, 3: the text starts 8 px in and rests 4 px above
// the bottom. It sits at the bottom, so the top gives up what the 24 px height cannot spare.
const QMargins TextMargins = FieldFramePainter::LineEditTextMargins(QMargins(7, 1, 7, 3));

const FieldFramePainter::Table *TableOf(const QWidget *widget)
{
    if (!qobject_cast<const QLineEdit *>(widget))
        return nullptr;
    // The read-only kind wins where both classes stand: its frame never lights up.
    if (StyleClasses::Has(widget, ReadOnlyClass))
        return &FieldFramePainter::ReadOnlyField();
    if (StyleClasses::Has(widget, RegularClass))
        return &FieldFramePainter::RegularField();
    return nullptr;
}

// The frame of classed text boxes, drawn with a real 1.5 px stroke and eased between states.
class TextBoxPainter final : public IStylePainter
{
public:
    bool DrawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                       QPainter *painter, const QWidget *widget, const QStyle *) const override
    {
        const FieldFramePainter::Table *table = TableOf(widget);
        if (!table)
            return false;
        if (element == QStyle::PE_FrameLineEdit)
            return true;
        if (element != QStyle::PE_PanelLineEdit)
            return false;
        const FieldFramePainter::State state = FieldFramePainter::StateOf(*option, widget);
        FieldFramePainter::Paint(painter, option->rect, widget, *table, state);
        return true;
    }

    std::optional<int> PixelMetric(QStyle::PixelMetric metric, const QStyleOption *,
                                   const QWidget *widget) const override
    {
        if (metric == QStyle::PM_DefaultFrameWidth && TableOf(widget))
            return 1;
        return std::nullopt;
    }
};

void ApplyField(QWidget *widget)
{
    auto *edit = qobject_cast<QLineEdit *>(widget);
    if (!edit)
        return;
    edit->setFixedHeight(
        int(ResourceDictionaries::ControlResourceDictionary::DataEntryControlHeight));
    edit->setTextMargins(TextMargins);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    edit->setAttribute(Qt::WA_Hover);
    edit->setFocusPolicy(Qt::StrongFocus);
}

void RemoveField(QWidget *widget)
{
    auto *edit = qobject_cast<QLineEdit *>(widget);
    if (!edit)
        return;
    edit->setMinimumHeight(0);
    edit->setMaximumHeight(QWIDGETSIZE_MAX);
    edit->setTextMargins(QMargins());
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

// Data-entry text boxes: 24 high, text at the bottom, a frame that lights up under the pointer
// and takes the accent at 1.5 px with focus (100 ms each way); the read-only kind keeps its
// resting frame.
void RegisterTextBoxStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QLineEdit[styleClass~="regularTextBox"], QLineEdit[styleClass~="readOnlyTextBox"] {
    color: ${TextFillColorPrimary};
}
QLineEdit[styleClass~="regularTextBox"]:disabled, QLineEdit[styleClass~="readOnlyTextBox"]:disabled {
    color: ${TextFillColorLockedField};
}
)"));
    family.AddClass(RegularClass, &ApplyField, &RemoveField);
    family.AddClass(
        ReadOnlyClass,
        [](QWidget *widget) {
            ApplyField(widget);
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                edit->setReadOnly(true);
        },
        &RemoveField);
    family.AddPainter(std::make_shared<TextBoxPainter>());
}

} // namespace Qv::Controls::Core::Styles
