/*
 * Checks how style families, held by slot in a registry, combine into one look. The order of the
 * slots and not that of registration decides: sheets are joined in slot order, the painter of the
 * later slot answers a metric, and class hooks run from the earlier slot to the later. The tests
 * therefore register families out of order on purpose. Two more tests check that QvStyle paints no
 * focus rectangle and that the real root set attaches and removes its entrance fade.
 */
#include <Qv.Controls.Core/Styles/QvStyle.h>
#include <Qv.Controls.Core/Styles/RootStyleSet.h>
#include <Qv.Controls.Core/Styles/StyleFamilyRegistry.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QImage>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include <gmock/gmock.h>

using namespace Qv::Controls::Core::Styles;

// Names the slots from 0 to StyleSetSlotCount - 1 and compares the whole list, so an added,
// dropped or moved slot fails. The list isn't alphabetical throughout: RegularListBoxStyles
// follows StatusIndicatorStyles. Sorting it would change which family overrides which.
TEST(StyleFamilyRegistry, SlotsStandInTheFixedOrderOfTheRootSet)
{
    const QStringList expected = {
        "Baseline",
        "Styles/CalendarDatePickerStyles",
        "Styles/CheckBoxStyles",
        "Styles/ComboBoxStyles",
        "Styles/DataGridCellStyles",
        "Styles/DataGridStyles",
        "Styles/DisplayDataGridStyles",
        "Styles/DropdownStyles",
        "Styles/DropDownToolbarButtonStyles",
        "Styles/EditButtonStyles",
        "Styles/EditorDataGridStyles",
        "Styles/GroupedListBoxStyles",
        "Styles/InlineButtonStyles",
        "Styles/LabelStyles",
        "Styles/LayoutButtonStyles",
        "Styles/ListBoxStyles",
        "Styles/MaskedDatePickerStyles",
        "Styles/MaskedTimePickerStyles",
        "Styles/MenuItemButtonStyles",
        "Styles/MenuItemStyles",
        "Styles/NumericDataGridStyles",
        "Styles/PanelListBoxStyles",
        "Styles/PathIconStyles",
        "Styles/PresetButtonStyles",
        "Styles/RegularButtonStyles",
        "Styles/RepeatButtonStyles",
        "Styles/RunButtonStyles",
        "Styles/StatusIndicatorStyles",
        "Styles/RegularListBoxStyles",
        "Styles/TabControlStyles",
        "Styles/TextBoxButtonStyles",
        "Styles/TextBoxStyles",
        "Styles/ThemeSwitchStyles",
        "Styles/TitleLabelStyles",
        "Styles/ToggleSwitchStyles",
        "Styles/ToolbarButtonStyles",
        "Styles/Qv.Controls.Core",
    };
    QStringList names;
    for (int i = 0; i < StyleSetSlotCount; ++i)
        names << StyleSetSlotName(static_cast<StyleSetSlot>(i));
    EXPECT_EQ(names, expected);
}

namespace {

// Answers one pixel metric with a fixed value, to show which family is asked first.
class MetricPainter final : public IStylePainter
{
public:
    explicit MetricPainter(int value)
        : m_Value(value)
    { }
    std::optional<int> PixelMetric(QStyle::PixelMetric metric, const QStyleOption *,
                                   const QWidget *) const override
    {
        // An empty optional means this painter has no answer, which leaves the question to others.
        if (metric == QStyle::PM_SmallIconSize)
            return m_Value;
        return std::nullopt;
    }

private:
    int m_Value;
};

} // namespace

TEST(StyleFamilyRegistry, LaterFamiliesWinInSheetPaintersAndClassHooks)
{
    StyleFamilyRegistry families;
    // The sheets go in as buttons, baseline, root, yet come out as baseline, buttons, root. In a
    // style sheet the later of two equally specific rules wins, so this order lets a family
    // override the baseline.
    families.Family(StyleSetSlot::RegularButtonStyles).AddSheet("QPushButton { color: ${B}; }");
    families.Family(StyleSetSlot::Baseline).AddSheet("QWidget { color: ${A}; }");
    families.Family(StyleSetSlot::RootStyles).AddSheet("QLineEdit { color: ${C}; }");
    // Families without a sheet leave no heading behind, and the ${...} tokens stay unexpanded at
    // this stage.
    EXPECT_EQ(families.SheetTemplate(), "/* Baseline */\nQWidget { color: ${A}; }\n"
                                        "/* Styles/RegularButtonStyles */\n"
                                        "QPushButton { color: ${B}; }\n"
                                        "/* Styles/Qv.Controls.Core */\n"
                                        "QLineEdit { color: ${C}; }\n");

    // Both painters answer the same metric. MenuItemStyles has the later slot, so its 14 has to
    // beat the 11 of LabelStyles.
    families.Family(StyleSetSlot::LabelStyles).AddPainter(std::make_shared<MetricPainter>(11));
    families.Family(StyleSetSlot::MenuItemStyles).AddPainter(std::make_shared<MetricPainter>(14));
    QvStyle style(families);
    EXPECT_EQ(style.pixelMetric(QStyle::PM_SmallIconSize), 14);

    QStringList order;
    // Registered first, but in a later slot than RegularButtonStyles, so its hook has to run
    // second.
    families.Family(StyleSetSlot::ToolbarButtonStyles).AddClass("toolbarButton", [&](QWidget *) {
        order << "toolbar";
    });
    // The second function runs when the class is taken away. The toolbar family gave none, so
    // removal adds only "regular off" to the log.
    families.Family(StyleSetSlot::RegularButtonStyles)
        .AddClass(
            "toolbarButton", [&](QWidget *) { order << "regular"; },
            [&](QWidget *) { order << "regular off"; });
    QWidget widget;
    families.ClassChanged(&widget, "toolbarButton", true);
    families.ClassChanged(&widget, "toolbarButton", false);
    // A class that no family knows is passed over without an error and without a hook being run.
    families.ClassChanged(&widget, "unknown", true);
    EXPECT_EQ(order, (QStringList{"regular", "toolbar", "regular off"}));
}

TEST(QvStyle, DrawsNoFocusRectangle)
{
    StyleFamilyRegistry families;
    QvStyle style(families);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionFocusRect option;
    option.rect = QRect(2, 2, 16, 16);
    // The option asks for the rectangle as plainly as it can, with keyboard focus and a blue
    // highlight on a white ground, so anything drawn would show up as a pixel that isn't white.
    option.state = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    option.palette.setColor(QPalette::Highlight, Qt::blue);
    option.backgroundColor = Qt::white;
    style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
    // The painter has to let go of the image before its pixels are read.
    painter.end();
    // ASSERT stops at the first wrong pixel and names its place, where EXPECT could report up to
    // 400 failures.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(image.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
}

TEST(RootStyleSet, EntranceClassesAttachTheirFades)
{
    // The root's own class hooks: a widget that takes the class gets the fade, one that loses
    // it does not fade any more.
    const StyleFamilyRegistry &families = RootStyleSet::Families();
    QWidget window;
    auto *content = new QWidget(&window);
    // The fade is found as a child object of the widget, by its object name.
    families.ClassChanged(content, "dialogEntrance", true);
    EXPECT_NE(content->findChild<QObject *>("qv_entrance"), nullptr);
    families.ClassChanged(content, "dialogEntrance", false);
    // No event loop turn lies between the call and this check, so the fade has to be gone from the
    // widget at once and not merely be marked for later deletion.
    EXPECT_EQ(content->findChild<QObject *>("qv_entrance"), nullptr);
}
