#include "StudyViewTemplates.h"

#include "AspectEphemeridesStudyView.h"
#include "EphemeridesStudyView.h"
#include "GraphicAspectEphemeridesStudyView.h"
#include "GraphicEphemeridesStudyView.h"

namespace Orvane::Views {

namespace {

template<typename View>
Qv::Controls::Core::ViewFactory Template()
{
    return [](QObject *viewModel, QWidget *parent) -> QWidget * {
        auto *view = new View;
        view->SetDataContext(viewModel);
        view->setParent(parent);
        return view;
    };
}

} // namespace

QHash<QString, Qv::Controls::Core::ViewFactory> StudyViewTemplates()
{
    return {
        {QStringLiteral("EphemeridesDataTemplate"), Template<EphemeridesStudyView>()},
        {QStringLiteral("AspectEphemeridesDataTemplate"), Template<AspectEphemeridesStudyView>()},
        {QStringLiteral("GraphicEphemeridesDataTemplate"), Template<GraphicEphemeridesStudyView>()},
        {QStringLiteral("GraphicAspectEphemeridesDataTemplate"),
         Template<GraphicAspectEphemeridesStudyView>()},
    };
}

} // namespace Orvane::Views
