#include <Qv.Controls.Graphs.Widgets/GraphThemeResourceSource.h>
#include <Qv.Controls.Graphs/Layout/GraphThemePalette.h>

#include <QSignalSpy>

#include <gmock/gmock.h>

using Qv::Controls::Graphs::GraphThemeResourceSource;
namespace Graph = Qv::Controls::Graphs::Layout;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;

TEST(GraphThemeResourceSource, GraphReadsTheRegistryAndFollowsASwitch)
{
    ThemeRegistry registry;
    registry.DefineColor("SystemChromeLowColor", QColor::fromRgba(0xFFFFFFFF),
                         QColor::fromRgba(0xFF181C22));
    registry.DefineColor("TextFillColorPrimary", QColor::fromRgba(0xFF14181E),
                         QColor::fromRgba(0xFFD5DDE4));
    GraphThemeResourceSource source(registry);
    QSignalSpy changed(&source, &GraphThemeResourceSource::Changed);

    EXPECT_EQ(source.ActualThemeVariant(), Graph::ThemeVariant::Light());
    EXPECT_EQ(Graph::GraphThemePalette::Resolve(&source).PlotBackground, QColor(Qt::white));
    registry.SetVariant(ThemeVariant::Dark);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(source.ActualThemeVariant(), Graph::ThemeVariant::Dark());
    const auto palette = Graph::GraphThemePalette::Resolve(&source);
    EXPECT_EQ(palette.PlotBackground, QColor::fromRgba(0xFF181C22));
    EXPECT_EQ(palette.AxisTitleText, QColor::fromRgba(0xFFD5DDE4));

    // An explicit variant wins over the current one; one that inherits from dark reads dark.
    EXPECT_EQ(source.FindResource("TextFillColorPrimary", Graph::ThemeVariant::Light().get())
                  .value<QColor>(),
              QColor::fromRgba(0xFF14181E));
    const Graph::ThemeVariant custom{"Dusk", Graph::ThemeVariant::Dark()};
    EXPECT_EQ(source.FindResource("TextFillColorPrimary", &custom).value<QColor>(),
              QColor::fromRgba(0xFFD5DDE4));
    EXPECT_FALSE(source.FindResource("Missing", nullptr).isValid());
}
