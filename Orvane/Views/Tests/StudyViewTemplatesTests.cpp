#include "ViewTestSupport.h"

#include <Orvane/ViewModels/AspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/EphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/GraphicAspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/GraphicEphemeridesStudyViewModel.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace Orvane::Views::Tests;
using Orvane::ViewModels::Tests::NewModel;
using Qv::Controls::Core::ViewBuild;
using Qv::Controls::SwissEph::ViewModels::StudyViewModel;

using Studies = std::vector<std::unique_ptr<StudyViewModel>>;

// One study of each kind.
Studies OneOfEachKind(ViewFixture &fixture)
{
    Studies studies;
    studies.push_back(std::make_unique<Orvane::ViewModels::EphemeridesStudyViewModel>(
        NewModel<Qv::RecordGenerators::Studies::EphemeridesStudy>(), fixture.Fakes.Bundle()));
    studies.push_back(std::make_unique<Orvane::ViewModels::AspectEphemeridesStudyViewModel>(
        NewModel<Orvane::Models::AspectEphemeridesStudy>(), fixture.Fakes.Bundle()));
    studies.push_back(std::make_unique<Orvane::ViewModels::GraphicEphemeridesStudyViewModel>(
        NewModel<Orvane::Models::GraphicEphemeridesStudy>(), fixture.Fakes.Bundle()));
    studies.push_back(std::make_unique<Orvane::ViewModels::GraphicAspectEphemeridesStudyViewModel>(
        NewModel<Orvane::Models::GraphicAspectEphemeridesStudy>(), fixture.Fakes.Bundle()));
    return studies;
}

// The view's widgets depth first, each as its class, name, place, text and whether it shows.
QStringList WidgetTree(const QWidget *view)
{
    QStringList lines;
    const std::function<void(const QWidget *, int)> walk = [&](const QWidget *widget, int depth) {
        QString line = QString(depth, QLatin1Char(' '))
                       + QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ')
                       + widget->objectName()
                       + QStringLiteral(" %1,%2 %3x%4")
                             .arg(widget->x())
                             .arg(widget->y())
                             .arg(widget->width())
                             .arg(widget->height());
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            line += QStringLiteral(" '%1'").arg(edit->text());
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            line += QStringLiteral(" '%1'").arg(label->text());
        if (!widget->isVisibleTo(view))
            line += QStringLiteral(" hidden");
        lines << line;
        for (const QObject *child : widget->children())
            if (child->isWidgetType())
                walk(static_cast<const QWidget *>(child), depth + 1);
    };
    walk(view, 0);
    return lines;
}

TEST(StudyViewTemplates, AScreenBuiltInPartsEndsAsTheOneBuiltWhole)
{
    ViewFixture fixture;
    const Studies wholeStudies = OneOfEachKind(fixture);
    const Studies partStudies = OneOfEachKind(fixture);
    HostedStudies whole(ViewBuild::Whole);
    HostedStudies inParts(ViewBuild::InParts);
    for (std::size_t i = 0; i < wholeStudies.size(); ++i) {
        whole.Studies.Add(wholeStudies[i].get());
        inParts.Studies.Add(partStudies[i].get());
    }
    whole.Host.show();
    inParts.Host.show();

    for (std::size_t i = 0; i < wholeStudies.size(); ++i) {
        SCOPED_TRACE(wholeStudies[i]->metaObject()->className());
        whole.Select(wholeStudies[i].get());
        inParts.Select(partStudies[i].get());
        QWidget *built = inParts.Host.ViewOf(partStudies[i].get());
        ASSERT_NE(built, nullptr);
        EXPECT_NE(inParts.Host.ShownView(), built) << "not shown before it is whole";
        for (int turn = 0; turn < 20 && inParts.Host.ShownView() != built; ++turn) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(inParts.Host.ShownView(), built);
        Qv::TestSupport::ProcessPendingEvents();
        EXPECT_EQ(WidgetTree(built), WidgetTree(whole.Host.ShownView()));
    }
}

} // namespace
