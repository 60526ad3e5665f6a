#include "IStylePainter.h"
#include "RoundedFrame.h"
#include "StyleSetRegistrations.h"
#include "VisualTransitions.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QFrame>
#include <QListView>
#include <QStyleOption>

#include <memory>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Qv::Platform::Widgets::StyleClasses;

namespace {

const QString PanelClass = QStringLiteral("applicationPanel");
constexpr int BorderWidth = 2;
constexpr double Radius = 7;
constexpr int BorderFadeMs = 120;

bool IsPanel(const QWidget *widget)
{
    return qobject_cast<const QFrame *>(widget) && StyleClasses::Has(widget, PanelClass);
}

// A panel's 2 px rounded border: secondary under the pointer, the accent with the class
// `selected` (even under the pointer), each change fading over 120 ms.
class PanelPainter final : public IStylePainter
{
public:
    bool DrawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget, const QStyle *) const override
    {
        if (element != QStyle::CE_ShapedFrame || !IsPanel(widget))
            return false;
        QString border = Keys::ControlStrokeColorDefault;
        if (option->state.testFlag(QStyle::State_MouseOver) || widget->underMouse())
            border = Keys::ControlStrokeColorSecondary;
        if (StyleClasses::Has(widget, QStringLiteral("selected")))
            border = Keys::SystemAccentColor;
        const QColor stroke = VisualTransitions::Of(widget).Color(QStringLiteral("panelBorder"),
                                                                  border, Transition{BorderFadeMs});
        RoundedFrame::Paint(painter, option->rect, Radius,
                            VisualTransitions::ResolveColor(Keys::ContentBackgroundColor), stroke,
                            BorderWidth);
        return true;
    }
};

} // namespace

void RegisterPanelListBoxStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QListView[styleClass~="panelListBox"] {
    background-color: rgba(255, 255, 255, 0);
    color: ${TextFillColorPrimary};
    border: none;
}
QLabel[styleClass~="panelTitle"] {
    color: ${TextFillColorPrimary};
    font-size: 16px;
    font-weight: 500;
}
QLabel[styleClass~="panelDescription"] {
    color: ${TextFillColorSecondary};
    font-size: 12px;
}
)"));
    family.AddClass(QStringLiteral("panelListBox"), [](QWidget *widget) {
        if (auto *list = qobject_cast<QListView *>(widget)) {
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->setSpacing(3);
        }
    });
    family.AddClass(PanelClass, [](QWidget *widget) {
        auto *frame = qobject_cast<QFrame *>(widget);
        if (!frame)
            return;
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(BorderWidth);
        frame->setContentsMargins(10, 7, 10, 7);
        frame->setMinimumHeight(110);
        frame->setAttribute(Qt::WA_Hover);
    });
    family.AddClass(
        QStringLiteral("selected"), [](QWidget *widget) { widget->update(); },
        [](QWidget *widget) { widget->update(); });
    family.AddPainter(std::make_shared<PanelPainter>());
}

} // namespace Qv::Controls::Core::Styles
