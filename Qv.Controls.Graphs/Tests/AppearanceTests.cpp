#include <Qv.Controls.Graphs/Layout/GraphAppearance.h>
#include <Qv.Controls.Graphs/Layout/GraphThemePalette.h>

#include <QLinearGradient>

#include <gmock/gmock.h>

using namespace Qv::Controls::Graphs::Layout;

namespace {

class MapThemeSource final : public IThemeResourceSource
{
public:
    std::shared_ptr<const ThemeVariant> Variant = ThemeVariant::Light();
    QHash<QString, QVariant> Resources;

    std::shared_ptr<const ThemeVariant> ActualThemeVariant() const override { return Variant; }
    QVariant FindResource(const QString &key, const ThemeVariant *) const override
    {
        return Resources.value(key);
    }
};

QRgb Rgba(const QColor &c)
{
    return c.rgba();
}

} // namespace

TEST(GraphThemePalette, DefaultPalette)
{
    const GraphThemePalette &p = GraphThemePalette::Default();
    const std::pair<QColor, QRgb> expected[] = {
        {p.PlotBackground, 0xFFFFFFFF},
        {p.GridlineStroke, 0x8C747D8B},
        {p.GridlineEmphasisStroke, 0xCC747D8B},
        {p.GridlineMinorStroke, 0x4C747D8B},
        {p.AxisStroke, 0xD914181E},
        {p.AxisLabelText, 0xFF3A4250},
        {p.AxisTitleText, 0xFF14181E},
        {p.CrosshairStroke, 0xBF3A4250},
        {p.HoverBacking, 0xEBF1F3F6},
        {p.HoverBorder, 0x8C747D8B},
        {p.HoverText, 0xFF14181E},
        {p.LegendText, 0xFF3A4250},
        {p.ScrollBarTrack, 0x24747D8B},
        {p.ScrollBarThumb, 0x99747D8B},
        {p.ScrollBarThumbHot, 0xD9747D8B},
        {p.ScrollBarThumbPressed, 0xB814181E},
    };
    int index = 0;
    for (const auto &[colour, rgba] : expected) {
        SCOPED_TRACE(index++);
        EXPECT_EQ(Rgba(colour), rgba);
    }
    EXPECT_EQ(GraphThemePalette::Resolve(nullptr), p);
}

TEST(GraphThemePalette, ResolveReadsTheThemeAndItsVariant)
{
    MapThemeSource source;
    source.Variant = ThemeVariant::Dark();
    const GraphThemePalette dark = GraphThemePalette::Resolve(&source);
    EXPECT_EQ(Rgba(dark.GridlineStroke), 0x66747D8Bu);
    EXPECT_EQ(Rgba(dark.GridlineMinorStroke), 0x2E747D8Bu);
    EXPECT_EQ(Rgba(dark.ScrollBarThumbHot), 0xC7747D8Bu);

    // A custom variant inheriting the dark one gets the dark opacities.
    source.Variant
        = std::make_shared<const ThemeVariant>(ThemeVariant{"Dim", ThemeVariant::Dark()});
    EXPECT_EQ(GraphThemePalette::Resolve(&source), dark);
    source.Variant
        = std::make_shared<const ThemeVariant>(ThemeVariant{"Sepia", ThemeVariant::Light()});
    EXPECT_EQ(GraphThemePalette::Resolve(&source), GraphThemePalette::Default());

    source.Resources.insert("SystemChromeLowColor", QColor(0x10, 0x20, 0x30));
    source.Resources.insert("ControlStrokeColorDefault", QBrush(QColor(0x40, 0x50, 0x60, 0x80)));
    QLinearGradient gradient(0, 0, 1, 1);
    source.Resources.insert("TextFillColorPrimary", QBrush(gradient));
    source.Resources.insert("TextFillColorSecondary", QStringLiteral("not a colour"));
    const GraphThemePalette custom = GraphThemePalette::Resolve(&source);
    EXPECT_EQ(Rgba(custom.PlotBackground), 0xFF102030u);
    EXPECT_EQ(Rgba(custom.ScrollBarThumb), QColor(0x40, 0x50, 0x60, 0x4D).rgba())
        << "a solid brush gives its colour; 0x80 × 0.6 = 76.8";
    EXPECT_EQ(Rgba(custom.HoverText), 0xFF14181Eu) << "a gradient falls back";
    EXPECT_EQ(Rgba(custom.LegendText), 0xFF3A4250u) << "another kind falls back";
}

TEST(GraphThemePalette, OpacityRoundsTiesToEven)
{
    EXPECT_EQ(GraphThemePalette::WithOpacity(QColor::fromRgba(0xFF747D8B), 0.3).rgba(),
              0x4C747D8Bu);
    EXPECT_EQ(GraphThemePalette::WithOpacity(QColor::fromRgba(0xFF747D8B), 1.0).rgba(),
              0xFF747D8Bu);
    EXPECT_EQ(GraphThemePalette::WithOpacity(QColor::fromRgba(0xFF747D8B), 0.0).alpha(), 0);
}

TEST(GraphAppearance, EqualityByContent)
{
    const QHash<QString, QBrush> brushes1{{"0", QBrush(Qt::red)}, {"1", QBrush(Qt::blue)}};
    QHash<QString, QBrush> brushes2;
    brushes2.insert("1", QBrush(Qt::blue));
    brushes2.insert("0", QBrush(Qt::red));
    const QHash<QString, SeriesDashStyle> dashes1{{"Lat", GraphDashStyle{{1, 2}, 0}},
                                                  {"Lon", std::nullopt}};
    QHash<QString, SeriesDashStyle> dashes2{{"Lon", std::nullopt},
                                            {"Lat", GraphDashStyle{{1, 2}, 0}}};
    const auto a = GraphAppearance::Create(GraphThemePalette::Default(), "Inter", brushes1,
                                           QBrush(Qt::gray), dashes1);
    const auto b = GraphAppearance::Create(GraphThemePalette::Default(), "Inter", brushes2,
                                           QBrush(Qt::gray), dashes2);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->SeriesDashStyles.Hash(), b->SeriesDashStyles.Hash());
    dashes2["Lat"] = GraphDashStyle{{4, 2}, 0};
    const auto c = GraphAppearance::Create(GraphThemePalette::Default(), "Inter", brushes2,
                                           QBrush(Qt::gray), dashes2);
    EXPECT_FALSE(*a == *c);

    const auto &d = *GraphAppearance::Default();
    EXPECT_EQ(d.SeriesBrushFor("anything").color().rgba(), 0xFF4A90D9u);
    EXPECT_FALSE(d.DashStyleFor("anything"));
    EXPECT_EQ(d.GridlineEmphasisStroke.widthF(), 1.5);
    EXPECT_EQ(d.GridlineStroke.capStyle(), Qt::FlatCap);
}
