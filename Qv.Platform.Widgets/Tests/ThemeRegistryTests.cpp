#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace Qv::Platform::Widgets;

TEST(ThemeRegistry, ColoursAnswerForEachVariantAndAliasesFollowTheirTarget)
{
    ThemeRegistry registry;
    registry.DefineColor("Text", QColor(0x11, 0x11, 0x11), QColor(0xEE, 0xEE, 0xEE));
    registry.DefineColorAlias("CheckText", "Text");
    registry.DefineColorAlias("Nested", "CheckText");

    EXPECT_EQ(registry.Color("Text"), QColor(0x11, 0x11, 0x11));
    EXPECT_EQ(registry.Color("Nested", ThemeVariant::Dark), QColor(0xEE, 0xEE, 0xEE));
    registry.SetVariant(ThemeVariant::Dark);
    EXPECT_EQ(registry.Color("CheckText"), QColor(0xEE, 0xEE, 0xEE));
    // A redefinition is seen through the alias at the next lookup.
    registry.DefineColor("Text", QColor(1, 2, 3), QColor(4, 5, 6));
    EXPECT_EQ(registry.Color("CheckText"), QColor(4, 5, 6));

    EXPECT_FALSE(registry.Color("Missing").isValid());
    EXPECT_FALSE(registry.HasColor("Missing"));
    registry.DefineColorAlias("Loop", "Loop");
    EXPECT_FALSE(registry.HasColor("Loop"));
    EXPECT_EQ(registry.ColorKeys(), (QStringList{"Text", "CheckText", "Nested", "Loop"}));
}

TEST(ThemeRegistry, SwitchingTheVariantSignalsOnlyARealChange)
{
    ThemeRegistry registry;
    QSignalSpy spy(&registry, &ThemeRegistry::ThemeChanged);
    registry.SetVariant(ThemeVariant::Light);
    EXPECT_EQ(spy.count(), 0);
    registry.SetVariant(ThemeVariant::Dark);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<ThemeVariant>(), ThemeVariant::Dark);
    EXPECT_EQ(registry.Variant(), ThemeVariant::Dark);
}

TEST(ThemeRegistry, GeometriesParseOnFirstLookupAndKeepTheirPath)
{
    ThemeRegistry registry;
    registry.DefineGeometry("Box", "M0 0 H10 V10 H0 Z");
    registry.DefineGeometry("Broken", "M0 0 L");
    EXPECT_TRUE(registry.HasGeometry("Broken"));
    EXPECT_EQ(registry.Geometry("Box")->boundingRect(), QRectF(0, 0, 10, 10));
    EXPECT_FALSE(registry.Geometry("Missing").has_value());
    EXPECT_THROW(registry.Geometry("Broken"), Qv::Platform::FormatError);
    EXPECT_EQ(registry.GeometryKeys(), (QStringList{"Box", "Broken"}));
}

TEST(ThemeRegistry, FindAnswersEveryKindOfResource)
{
    ThemeRegistry registry;
    registry.DefineColor("Accent", Qt::blue, Qt::red);
    registry.DefineNumber("Height", 24);
    registry.DefineThickness("Margin", QMarginsF(0, 0, 10, 0));
    registry.DefineGeometry("Line", "M0 0 L5 5");

    EXPECT_EQ(registry.Find("Accent", ThemeVariant::Dark).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(registry.Find("Height", ThemeVariant::Light).toDouble(), 24.0);
    EXPECT_EQ(registry.Find("Margin", ThemeVariant::Light).value<QMarginsF>(),
              QMarginsF(0, 0, 10, 0));
    EXPECT_EQ(registry.Find("Line", ThemeVariant::Light).value<QPainterPath>().elementCount(), 2);
    EXPECT_FALSE(registry.Find("Nothing", ThemeVariant::Light).isValid());
}

TEST(ThemeVariant, NamesReadBack)
{
    EXPECT_EQ(ThemeVariantName(ThemeVariant::Dark), "Dark");
    EXPECT_EQ(ParseThemeVariant("light"), ThemeVariant::Light);
    EXPECT_EQ(ParseThemeVariant("DARK"), ThemeVariant::Dark);
    EXPECT_FALSE(ParseThemeVariant("Sepia").has_value());
}
