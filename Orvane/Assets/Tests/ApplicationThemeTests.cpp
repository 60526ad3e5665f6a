// The application's look end to end: its resources in the registry, the root style set
// installed, and variant switches on shown widgets.
#include <Orvane/Assets/ApplicationResources.h>
#include <Qv.Controls.Core/Styles/RootStyleSet.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <gmock/gmock.h>

using Qv::Controls::Core::Styles::RootStyleSet;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;

namespace {

class ApplicationTheme : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static const bool s_Installed = [] {
            Orvane::Assets::ApplicationResources::Load(ThemeRegistry::Current());
            RootStyleSet::Install(ThemeRegistry::Current());
            return true;
        }();
        Q_UNUSED(s_Installed);
    }
    void TearDown() override { Registry().SetVariant(ThemeVariant::Light); }

    static ThemeRegistry &Registry() { return ThemeRegistry::Current(); }
};

QRgb Pixel(QWidget *widget, QPoint at)
{
    return widget->grab().toImage().pixel(at);
}

} // namespace

TEST_F(ApplicationTheme, EveryFamilyExpandsInBothVariants)
{
    for (ThemeVariant v : {ThemeVariant::Light, ThemeVariant::Dark}) {
        const QString sheet = RootStyleSet::StyleSheet(Registry(), v);
        EXPECT_FALSE(sheet.contains(u"${"));
        EXPECT_TRUE(sheet.contains(u"QToolTip"));
    }
}

TEST_F(ApplicationTheme, WindowBackgroundFollowsTheVariantOnTheSameWindow)
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    window.resize(120, 80);
    window.show();
    const auto background = [](ThemeVariant variant) {
        return Registry().Color(QStringLiteral("SolidBackgroundFillColorBase"), variant);
    };
    ASSERT_NE(background(ThemeVariant::Light), background(ThemeVariant::Dark));
    EXPECT_EQ(Pixel(&window, {60, 40}), background(ThemeVariant::Light).rgba());
    Registry().SetVariant(ThemeVariant::Dark);
    EXPECT_EQ(Pixel(&window, {60, 40}), background(ThemeVariant::Dark).rgba());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), background(ThemeVariant::Dark));
    Registry().SetVariant(ThemeVariant::Light);
    EXPECT_EQ(Pixel(&window, {60, 40}), background(ThemeVariant::Light).rgba());
}

TEST_F(ApplicationTheme, TextSelectionTakesTheLightAccentAndRepaintsOnASwitch)
{
    QMainWindow window;
    auto *edit = new QLineEdit(QStringLiteral("            ends here"));
    window.setCentralWidget(edit);
    window.resize(200, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->setSelection(0, 10);
    // A selected run of spaces: the selection colour with no glyph over it.
    const int fiveSpaces = QFontMetrics(edit->font()).horizontalAdvance(QString(5, u' '));
    const QPoint inSelection(edit->contentsRect().left() + 4 + fiveSpaces, edit->height() / 2);
    const QString accent = QStringLiteral("SystemAccentColorLight2");
    EXPECT_EQ(Pixel(edit, inSelection), Registry().Color(accent, ThemeVariant::Light).rgba());
    Registry().SetVariant(ThemeVariant::Dark);
    EXPECT_EQ(Pixel(edit, inSelection), Registry().Color(accent, ThemeVariant::Dark).rgba());
}

TEST_F(ApplicationTheme, UnstyledTextIsInterAtTwelvePixels)
{
    QLabel label(QStringLiteral("Orvane"));
    EXPECT_EQ(label.font().pixelSize(), 12);
    EXPECT_EQ(QFontInfo(label.font()).family(), QStringLiteral("Inter"));
    EXPECT_EQ(QFontInfo(label.font()).pixelSize(), 12);
}
