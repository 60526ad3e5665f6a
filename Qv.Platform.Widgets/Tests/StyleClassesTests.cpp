#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/WidgetStates.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QApplication>
#include <QFrame>

#include <gmock/gmock.h>

#include <tuple>
#include <vector>

using namespace Qv::Platform::Widgets;

namespace {

// The application sheet colours a frame by class and by state; restored after each test.
class StyleClassesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qApp->setStyleSheet("QFrame[styleClass~=\"warm\"] { background-color: #C04000; }"
                            "QFrame[styleClass~=\"cool\"] { background-color: #0040C0; }"
                            "QFrame[dropDownOpen=\"true\"] { background-color: #00A000; }");
        frame.setAutoFillBackground(true);
        frame.resize(40, 20);
    }
    void TearDown() override
    {
        StyleClasses::SetObserver({});
        qApp->setStyleSheet(QString());
    }

    QRgb Sample() { return frame.grab().toImage().pixel(20, 10) & 0xFFFFFF; }

    QFrame frame;
};

} // namespace

TEST_F(StyleClassesFixture, AddingAndRemovingAClassRepolishesTheWidget)
{
    StyleClasses::Add(&frame, "warm");
    EXPECT_EQ(Sample(), 0xC04000u);
    StyleClasses::Set(&frame, {"cool"});
    EXPECT_EQ(Sample(), 0x0040C0u);
    EXPECT_EQ(frame.property("styleClass").toString(), "cool");
    StyleClasses::Add(&frame, "warm");
    EXPECT_EQ(StyleClasses::Of(&frame), (QStringList{"cool", "warm"}));
    StyleClasses::Remove(&frame, "cool");
    EXPECT_EQ(Sample(), 0xC04000u);
    EXPECT_TRUE(StyleClasses::Has(&frame, "warm"));
    EXPECT_FALSE(StyleClasses::Has(&frame, "cool"));
}

TEST_F(StyleClassesFixture, ObserverHearsEachClassThatArrivesOrLeavesOnce)
{
    std::vector<std::tuple<QString, bool>> heard;
    StyleClasses::SetObserver([&](QWidget *w, const QString &cls, bool added) {
        EXPECT_EQ(w, &frame);
        heard.emplace_back(cls, added);
    });
    StyleClasses::Set(&frame, {"warm", "cool", "warm"});
    StyleClasses::Add(&frame, "warm");
    StyleClasses::Set(&frame, {"cool", "narrow"});
    StyleClasses::Toggle(&frame, "narrow", false);
    using H = std::tuple<QString, bool>;
    EXPECT_EQ(heard, (std::vector<H>{H{"warm", true}, H{"cool", true}, H{"warm", false},
                                     H{"narrow", true}, H{"narrow", false}}));
}

TEST_F(StyleClassesFixture, StatePropertiesRepolishWhenTheyChange)
{
    StyleClasses::Add(&frame, "warm");
    WidgetStates::Set(&frame, WidgetStates::DropDownOpen, true);
    EXPECT_TRUE(WidgetStates::Get(&frame, WidgetStates::DropDownOpen));
    EXPECT_EQ(Sample(), 0x00A000u);
    WidgetStates::Set(&frame, WidgetStates::DropDownOpen, false);
    EXPECT_EQ(Sample(), 0xC04000u);
}
