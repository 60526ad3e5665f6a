#include "ControlResourceDictionary.h"

#include "ThemeResourceKeys.h"

#include <Qv.Platform.Widgets/ThemeRegistry.h>

namespace Qv::Controls::Core::ResourceDictionaries {

namespace {

// A colon: two dots 54 across, one above the other, each three cubic arcs.
const char *const TimeSeparatorPathData
    = "M256,179 c20.785,0 33.775,22.5 23.383,40.5 c-10.392,18 -36.373,18 -46.765,0 "
      "c-10.392,-18 2.598,-40.5 23.383,-40.5z "
      "M256,287 c20.785,0 33.775,22.5 23.383,40.5 c-10.392,18 -36.373,18 -46.765,0 "
      "c-10.392,-18 2.598,-40.5 23.383,-40.5z";

} // namespace

void ControlResourceDictionary::Register(Qv::Platform::Widgets::ThemeRegistry &registry)
{
    using namespace ThemeKeys;
    registry.DefineGeometry(ChevronPathDataRight, "M 1,0 10,10 l -9,10 -1,-1 L 8,10 -0,1 Z");
    registry.DefineGeometry(ChevronPathDataLeft,
                            "M -1 0 L -10 -10 l 9 -10 l 1 1 L -8 -10 L -0 -1 Z");
    registry.DefineGeometry(ChevronPathDataUp, "M -0 -1 L 10 -10 l 10 9 l -1 1 L 10 -8 L 1 -0 Z");
    registry.DefineGeometry(ChevronPathDataDown, "M 0 1 L -10 10 l -10 -9 l 1 -1 L -10 8 L -1 0 Z");
    registry.DefineGeometry(TimeSeparatorGeometry, QString::fromLatin1(TimeSeparatorPathData));
    registry.DefineNumber(ThemeKeys::ControlContentThemeFontSize,
                          ControlResourceDictionary::ControlContentThemeFontSize);
    registry.DefineNumber(ThemeKeys::DataEntryControlHeight,
                          ControlResourceDictionary::DataEntryControlHeight);
    // Focus never draws a rectangle; families show focus through their own looks.
    registry.DefineThickness(SystemControlFocusVisualMargin, QMarginsF());
    registry.DefineThickness(SystemControlFocusVisualPrimaryThickness, QMarginsF());
    registry.DefineThickness(SystemControlFocusVisualSecondaryThickness, QMarginsF());
}

} // namespace Qv::Controls::Core::ResourceDictionaries
