#include "StudyViewTemplates.h"

#include "AspectEphemeridesStudyView.h"
#include "EphemeridesStudyView.h"
#include "GraphicAspectEphemeridesStudyView.h"
#include "GraphicEphemeridesStudyView.h"

namespace Orvane::Views {

namespace {

using Qv::Controls::Core::ViewBuild;

template<typename View>
Qv::Controls::Core::ViewFactory Template(ViewBuild build)
{
    return [build](QObject *viewModel, QWidget *parent) -> QWidget * {
        auto *view = new View(nullptr, build);
        view->SetDataContext(viewModel);
        // The host puts a view built in parts under itself in a turn of its own.
        if (build == ViewBuild::Whole)
            view->setParent(parent);
        return view;
    };
}

} // namespace

QHash<QString, Qv::Controls::Core::ViewFactory> StudyViewTemplates(ViewBuild build)
{
    return {
        {QStringLiteral("EphemeridesDataTemplate"), Template<EphemeridesStudyView>(build)},
        {QStringLiteral("AspectEphemeridesDataTemplate"),
         Template<AspectEphemeridesStudyView>(build)},
        {QStringLiteral("GraphicEphemeridesDataTemplate"),
         Template<GraphicEphemeridesStudyView>(build)},
        {QStringLiteral("GraphicAspectEphemeridesDataTemplate"),
         Template<GraphicAspectEphemeridesStudyView>(build)},
    };
}

} // namespace Orvane::Views
