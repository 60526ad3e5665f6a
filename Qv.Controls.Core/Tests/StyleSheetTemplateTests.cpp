/*
 * Checks how a style sheet template with ${Key} and ${Key@opacity} tokens is turned into plain
 * style sheet text for one theme variant. One table gives texts with their exact results, the
 * other broken tokens with the exact message of the error thrown. Each test fills a registry of
 * its own, so the application's current theme plays no part.
 */
#include <Qv.Controls.Core/Styles/StyleSheetTemplate.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace Qv::Controls::Core::Styles;
using Qv::Platform::InvalidOperationError;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(StyleSheetTemplate, TokensBecomeTheVariantsValues)
{
    ThemeRegistry registry;
    registry.DefineColor("Text", QColor::fromRgba(0xFF14181E), QColor::fromRgba(0xFFD5DDE4));
    registry.DefineColor("Overlay", QColor::fromRgba(0x19000000), QColor::fromRgba(0x19FFFFFF));
    // A number has one value for both variants, while a colour is given a light and a dark one.
    registry.DefineNumber("FontSize", 12);
    struct Case
    {
        const char *Name;
        const char *Text;
        ThemeVariant Variant;
        const char *Expected;
    };
    // Opaque colours are written as #RRGGBB, others as rgba with an alpha from 0 to 255. Alpha
    // 0x19 is 25. An opacity multiplies the alpha: 255 * 0.6 = 153, and 25 * 0.5 = 12.5, which is
    // rounded up to 13.
    const Case cases[] = {
        {"opaque colour", "a { color: ${Text}; }", ThemeVariant::Light, "a { color: #14181E; }"},
        {"dark value", "a { color: ${Text}; }", ThemeVariant::Dark, "a { color: #D5DDE4; }"},
        {"translucent colour", "${Overlay}", ThemeVariant::Dark, "rgba(255, 255, 255, 25)"},
        {"opacity scales alpha", "${Text@0.6}", ThemeVariant::Light, "rgba(20, 24, 30, 153)"},
        {"opacity of a translucent colour", "${Overlay@0.5}", ThemeVariant::Light,
         "rgba(0, 0, 0, 13)"},
        {"number", "font-size: ${FontSize}px;", ThemeVariant::Light, "font-size: 12px;"},
        {"several tokens and spaces", "${ Text }/${Text}", ThemeVariant::Light, "#14181E/#14181E"},
        {"no tokens", "QWidget { }", ThemeVariant::Light, "QWidget { }"},
        {"a lone dollar stays", "$x", ThemeVariant::Light, "$x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(StyleSheetTemplate::Expand(c.Text, registry, c.Variant), c.Expected);
    }
}

TEST(StyleSheetTemplate, BadTokensAreClearErrors)
{
    ThemeRegistry registry;
    registry.DefineColor("Text", Qt::black, Qt::white);
    registry.DefineNumber("FontSize", 12);
    struct Case
    {
        const char *Text;
        const char *Message;
    };
    const Case cases[] = {
        {"a { color: ${Missing}; }", "The style sheet names the unknown theme key \"Missing\"."},
        {"a { color: ${Text; }", "The style sheet has an unclosed theme token at position 11."},
        {"${Text@1.5}", "The style sheet token \"Text@1.5\" has an opacity outside 0 to 1."},
        {"${Text@x}", "The style sheet token \"Text@x\" has an opacity outside 0 to 1."},
        {"${FontSize@0.5}", "The style sheet names the unknown theme key \"FontSize\"."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        // StrEq compares the whole message, so any change of wording has to be made here too.
        EXPECT_THAT([&] { StyleSheetTemplate::Expand(c.Text, registry, ThemeVariant::Light); },
                    ThrowsMessage<InvalidOperationError>(StrEq(c.Message)));
    }
}
