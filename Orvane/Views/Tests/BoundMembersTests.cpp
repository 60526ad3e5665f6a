#include <Orvane/ViewModels/GraphDevHarnessViewModel.h>
#include <Orvane/ViewModels/GraphicAspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/GraphicEphemeridesStudyViewModel.h>
#include <Qv.Controls.SwissEph/ViewModels/RecordGeneratorStudyViewModel.h>

#include <QMetaObject>
#include <QMetaProperty>

#include <gmock/gmock.h>

namespace {

using Qv::Controls::SwissEph::ViewModels::EphemerisGeneratorStudyViewModel;
using Qv::Controls::SwissEph::ViewModels::RecordGeneratorStudyViewModel;
using Qv::Controls::SwissEph::ViewModels::StudyViewModel;

enum class Access { Read, ReadWrite };

// The members the views bind as properties with change notification: a view writes back only
// what is read-write (a name, a selection, the graph's window), never the graph's data or look.
TEST(BoundMembers, AreReadOrReadWriteAsTheViewsUseThem)
{
    const struct
    {
        const QMetaObject *Type;
        const char *Member;
        Access Expected;
    } cases[] = {
        {&StudyViewModel::staticMetaObject, "Name", Access::ReadWrite},
        {&StudyViewModel::staticMetaObject, "IsLocked", Access::ReadWrite},
        {&EphemerisGeneratorStudyViewModel::staticMetaObject, "IsRunComplete", Access::ReadWrite},
        {&RecordGeneratorStudyViewModel::staticMetaObject, "RecordCount", Access::ReadWrite},
        {&Orvane::ViewModels::GraphicEphemeridesStudyViewModel::staticMetaObject, "GraphData",
         Access::Read},
        {&Orvane::ViewModels::GraphicEphemeridesStudyViewModel::staticMetaObject, "GraphAppearance",
         Access::Read},
        {&Orvane::ViewModels::GraphicEphemeridesStudyViewModel::staticMetaObject, "GraphViewport",
         Access::ReadWrite},
        {&Orvane::ViewModels::GraphicAspectEphemeridesStudyViewModel::staticMetaObject, "GraphData",
         Access::Read},
        {&Orvane::ViewModels::GraphicAspectEphemeridesStudyViewModel::staticMetaObject,
         "GraphAppearance", Access::Read},
        {&Orvane::ViewModels::GraphicAspectEphemeridesStudyViewModel::staticMetaObject,
         "GraphViewport", Access::ReadWrite},
        {&Orvane::ViewModels::GraphDevHarnessViewModel::staticMetaObject, "Scenarios",
         Access::Read},
        {&Orvane::ViewModels::GraphDevHarnessViewModel::staticMetaObject, "SelectedScenarioIndex",
         Access::ReadWrite},
        {&Orvane::ViewModels::GraphDevHarnessViewModel::staticMetaObject, "Data", Access::Read},
        {&Orvane::ViewModels::GraphDevHarnessViewModel::staticMetaObject, "Appearance",
         Access::Read},
        {&Orvane::ViewModels::GraphDevHarnessViewModel::staticMetaObject, "Viewport",
         Access::ReadWrite},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Type->className()) + "." + c.Member);
        const int index = c.Type->indexOfProperty(c.Member);
        ASSERT_GE(index, 0);
        const QMetaProperty property = c.Type->property(index);
        EXPECT_EQ(property.isWritable(), c.Expected == Access::ReadWrite);
        EXPECT_TRUE(property.hasNotifySignal() || property.isConstant());
    }
}

} // namespace
