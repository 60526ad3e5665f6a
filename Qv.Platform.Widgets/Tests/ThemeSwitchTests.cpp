#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QApplication>
#include <QFrame>
#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace Qv::Platform::Widgets;

// The switch regenerates the sheet from the registry and the same, shown widget takes the new
// colour: nothing is rebuilt.
TEST(ThemeSwitch, ShownWidgetTakesTheNewVariantsColourInPlace)
{
    ThemeRegistry registry;
    registry.DefineColor("Fill", QColor(0xF7, 0xF8, 0xFA), QColor(0x2A, 0x35, 0x42));
    registry.SetApplicationLook({[](const ThemeRegistry &r, ThemeVariant v) {
                                     return QStringLiteral("QFrame#probe { background-color: %1; }")
                                         .arg(r.Color("Fill", v).name());
                                 },
                                 [](const ThemeRegistry &r, ThemeVariant v) {
                                     QPalette palette;
                                     palette.setColor(QPalette::Window, r.Color("Fill", v));
                                     return palette;
                                 }});
    const QPalette paletteBefore = QApplication::palette();
    registry.ApplyLook();

    QFrame frame;
    frame.setObjectName("probe");
    frame.setAutoFillBackground(true);
    frame.resize(30, 30);
    frame.show();
    QFrame *const same = &frame;
    EXPECT_EQ(frame.grab().toImage().pixel(15, 15), 0xFFF7F8FAu);

    QSignalSpy changed(&registry, &ThemeRegistry::ThemeChanged);
    registry.SetVariant(ThemeVariant::Dark);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(same->grab().toImage().pixel(15, 15), 0xFF2A3542u);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x2A, 0x35, 0x42));

    qApp->setStyleSheet(QString());
    QApplication::setPalette(paletteBefore);
}
