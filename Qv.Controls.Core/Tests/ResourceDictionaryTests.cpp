/*
 * Checks what two resource dictionaries put into a theme registry. The tests that need one create
 * a fresh ThemeRegistry, pass it to a dictionary's static Register, then read the values back by
 * string key as numbers, margins, painter paths or colours. One test compares the check box brush
 * key list directly, without a registry. The colour test defines its own palette first, so it
 * depends on which palette key a brush points to and not on real theme colours.
 */
#include <Qv.Controls.Core/ResourceDictionaries/CheckBoxResourceDictionary.h>
#include <Qv.Controls.Core/ResourceDictionaries/ControlResourceDictionary.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace Qv::Controls::Core::ResourceDictionaries;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;

TEST(ControlResourceDictionary, SizesAndGeometries)
{
    ThemeRegistry registry;
    ControlResourceDictionary::Register(registry);
    EXPECT_EQ(registry.Number("DataEntryControlHeight"), 24.0);
    EXPECT_EQ(registry.Number("ControlContentThemeFontSize"), 12.0);
    for (const char *key :
         {"SystemControlFocusVisualMargin", "SystemControlFocusVisualPrimaryThickness",
          "SystemControlFocusVisualSecondaryThickness"})
        EXPECT_EQ(registry.Thickness(key), QMarginsF()) << key;

    // Each chevron lies in its own quadrant: the signs of its coordinates tell its direction.
    struct Case
    {
        const char *Key;
        QRectF Bounds;
    };
    // Bounds are x, y, width and height. The left chevron starts at (-10, -20) and is 10 by 20, so
    // it spans -10 to 0 across and -20 to 0 down; the up chevron spans 0 to 20 and -10 to 0.
    const Case cases[] = {
        {"ChevronPathDataRight", {0, 0, 10, 20}},
        {"ChevronPathDataLeft", {-10, -20, 10, 20}},
        {"ChevronPathDataUp", {0, -10, 20, 10}},
        {"ChevronPathDataDown", {-20, 0, 20, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(registry.Geometry(c.Key)->boundingRect(), c.Bounds);
    }

    // The time separator: two closed dots of three cubic arcs each, one above the other.
    const QPainterPath colon = *registry.Geometry("TimeSeparatorGeometry");
    // Both dots are centred on x = 256 with a radius of about 27: 256 - 27 = 229 and 256 + 27 =
    // 283 across, 206 - 27 = 179 and 314 + 27 = 341 down. The tolerance leaves room for cubic
    // arcs, which only approximate a circle.
    const QRectF bounds = colon.boundingRect();
    EXPECT_NEAR(bounds.left(), 229, 1.5);
    EXPECT_NEAR(bounds.right(), 283, 1.5);
    EXPECT_NEAR(bounds.top(), 179, 1.5);
    EXPECT_NEAR(bounds.bottom(), 341, 1.5);
    int moves = 0;
    int curves = 0;
    for (int i = 0; i < colon.elementCount(); ++i) {
        // A painter path stores a cubic as one CurveToElement followed by two CurveToDataElement
        // entries, so testing for the first type counts each arc once.
        moves += colon.elementAt(i).type == QPainterPath::MoveToElement;
        curves += colon.elementAt(i).type == QPainterPath::CurveToElement;
    }
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(curves, 6);
    EXPECT_TRUE(colon.contains(QPointF(256, 206)));
    EXPECT_TRUE(colon.contains(QPointF(256, 314)));
    // The upper dot ends near y = 233 and the lower one begins near 287, so 260 lies in the gap
    // and must stay unfilled.
    EXPECT_FALSE(colon.contains(QPointF(256, 260)));
}

TEST(CheckBoxResourceDictionary, FortyEightBrushKeysInDictionaryOrder)
{
    // Four painted parts, three check states and four interaction states give 4 * 3 * 4 = 48 keys.
    // The part changes slowest and the interaction fastest.
    const QStringList expected = {
        "CheckBoxForegroundUnchecked",
        "CheckBoxForegroundUncheckedPointerOver",
        "CheckBoxForegroundUncheckedPressed",
        "CheckBoxForegroundUncheckedDisabled",
        "CheckBoxForegroundChecked",
        "CheckBoxForegroundCheckedPointerOver",
        "CheckBoxForegroundCheckedPressed",
        "CheckBoxForegroundCheckedDisabled",
        "CheckBoxForegroundIndeterminate",
        "CheckBoxForegroundIndeterminatePointerOver",
        "CheckBoxForegroundIndeterminatePressed",
        "CheckBoxForegroundIndeterminateDisabled",
        "CheckBoxCheckBackgroundStrokeUnchecked",
        "CheckBoxCheckBackgroundStrokeUncheckedPointerOver",
        "CheckBoxCheckBackgroundStrokeUncheckedPressed",
        "CheckBoxCheckBackgroundStrokeUncheckedDisabled",
        "CheckBoxCheckBackgroundStrokeChecked",
        "CheckBoxCheckBackgroundStrokeCheckedPointerOver",
        "CheckBoxCheckBackgroundStrokeCheckedPressed",
        "CheckBoxCheckBackgroundStrokeCheckedDisabled",
        "CheckBoxCheckBackgroundStrokeIndeterminate",
        "CheckBoxCheckBackgroundStrokeIndeterminatePointerOver",
        "CheckBoxCheckBackgroundStrokeIndeterminatePressed",
        "CheckBoxCheckBackgroundStrokeIndeterminateDisabled",
        "CheckBoxCheckBackgroundFillUnchecked",
        "CheckBoxCheckBackgroundFillUncheckedPointerOver",
        "CheckBoxCheckBackgroundFillUncheckedPressed",
        "CheckBoxCheckBackgroundFillUncheckedDisabled",
        "CheckBoxCheckBackgroundFillChecked",
        "CheckBoxCheckBackgroundFillCheckedPointerOver",
        "CheckBoxCheckBackgroundFillCheckedPressed",
        "CheckBoxCheckBackgroundFillCheckedDisabled",
        "CheckBoxCheckBackgroundFillIndeterminate",
        "CheckBoxCheckBackgroundFillIndeterminatePointerOver",
        "CheckBoxCheckBackgroundFillIndeterminatePressed",
        "CheckBoxCheckBackgroundFillIndeterminateDisabled",
        "CheckBoxCheckGlyphForegroundUnchecked",
        "CheckBoxCheckGlyphForegroundUncheckedPointerOver",
        "CheckBoxCheckGlyphForegroundUncheckedPressed",
        "CheckBoxCheckGlyphForegroundUncheckedDisabled",
        "CheckBoxCheckGlyphForegroundChecked",
        "CheckBoxCheckGlyphForegroundCheckedPointerOver",
        "CheckBoxCheckGlyphForegroundCheckedPressed",
        "CheckBoxCheckGlyphForegroundCheckedDisabled",
        "CheckBoxCheckGlyphForegroundIndeterminate",
        "CheckBoxCheckGlyphForegroundIndeterminatePointerOver",
        "CheckBoxCheckGlyphForegroundIndeterminatePressed",
        "CheckBoxCheckGlyphForegroundIndeterminateDisabled",
    };
    // List equality compares position by position, so a reordered key fails just like a missing
    // one.
    EXPECT_EQ(CheckBoxResourceDictionary::BrushKeys(), expected);
}

TEST(CheckBoxResourceDictionary, ColoursByPartAndInteractionFollowTheVariant)
{
    ThemeRegistry registry;
    // Each colour key gets a colour of its own, so the table below is checked through lookups.
    const QStringList colourKeys
        = {"TextFillColorPrimary",      "TextFillColorSecondary",      "TextFillColorTertiary",
           "ControlStrokeColorDefault", "ControlStrokeColorSecondary", "ControlStrokeColorDisabled",
           "ControlFillColorDefault",   "ControlFillColorSecondary",   "ControlFillColorDisabled"};
    // Red holds the key's index and green tells the variants apart: TextFillColorTertiary, at
    // index 2, is (2, 0, 0) in one and (2, 100, 0) in the other. A brush tied to another key or
    // stuck on one variant therefore gives a different colour.
    for (int i = 0; i < colourKeys.size(); ++i)
        registry.DefineColor(colourKeys[i], QColor(i, 0, 0), QColor(i, 100, 0));
    CheckBoxResourceDictionary::Register(registry);
    EXPECT_EQ(registry.Number("CheckBoxMinHeight"), 24.0);

    // Rows: painted part; columns: rest, pointer over, pressed, disabled.
    const std::map<QString, QStringList> table = {
        {"Foreground",
         {"TextFillColorPrimary", "TextFillColorPrimary", "TextFillColorPrimary",
          "TextFillColorPrimary"}},
        {"CheckBackgroundStroke",
         {"ControlStrokeColorDefault", "ControlStrokeColorSecondary", "ControlStrokeColorSecondary",
          "ControlStrokeColorDisabled"}},
        {"CheckBackgroundFill",
         {"ControlFillColorDefault", "ControlFillColorSecondary", "ControlFillColorSecondary",
          "ControlFillColorDisabled"}},
        {"CheckGlyphForeground",
         {"TextFillColorTertiary", "TextFillColorSecondary", "TextFillColorSecondary",
          "ControlStrokeColorSecondary"}},
    };
    // Keep this in the order of the table's columns, since one index picks from both.
    const QStringList suffixes = {"", "PointerOver", "Pressed", "Disabled"};
    // Register ran once, before either SetVariant call, so the brushes have to follow a later
    // change of variant.
    for (ThemeVariant variant : {ThemeVariant::Light, ThemeVariant::Dark}) {
        registry.SetVariant(variant);
        for (const auto &[part, keys] : table)
            for (const char *state : {"Unchecked", "Checked", "Indeterminate"})
                for (int column = 0; column < 4; ++column) {
                    // The check state is part of the key but not of the table, because all three
                    // states share a row: CheckBoxCheckGlyphForegroundCheckedDisabled must match
                    // ControlStrokeColorSecondary, and so must its Unchecked and Indeterminate
                    // forms.
                    const QString brush = "CheckBox" + part + state + suffixes[column];
                    SCOPED_TRACE(brush.toStdString());
                    EXPECT_EQ(registry.Color(brush), registry.Color(keys[column]));
                }
    }
}
