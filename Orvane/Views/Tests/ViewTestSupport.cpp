#include "ViewTestSupport.h"

#include <Orvane/Views/Internal/StudyViewFrame.h>
#include <Orvane/Views/StudyViewTemplates.h>
#include <Qv.AppShell/Views/StudyDataTemplateSelector.h>

#include <QTabWidget>

namespace Orvane::Views::Tests {

HostedStudies::HostedStudies(Qv::Controls::Core::ViewBuild build)
{
    Host.resize(1200, 700);
    // The main window's selection: the view registered under the study's template key.
    Qv::AppShell::Views::StudyDataTemplateSelector selector;
    selector.Templates() = StudyViewTemplates(build);
    Host.SetItemTemplate([selector](QObject *viewModel, QWidget *parent) -> QWidget * {
        return selector.Match(viewModel) ? selector.Build(viewModel, parent) : nullptr;
    });
    Host.SetItemsSource(&Studies);
}

HostedStudies::~HostedStudies()
{
    Host.SetSelectedItem(nullptr);
    Host.SetItemsSource<Qv::Controls::SwissEph::ViewModels::StudyViewModel>(nullptr);
}

QStringList ListHeaders(const QWidget *view)
{
    QStringList headers;
    for (const char *name : {"BodiesListBox", "MetricsListBox", "InnerBodiesListBox",
                             "OuterBodiesListBox", "BodyMetricsListBox", "AspectMetricsListBox"})
        if (auto *list = view->findChild<Qv::Controls::SwissEph::Views::SelectionListBox *>(name))
            headers << QStringLiteral("%1=%2").arg(QString::fromLatin1(name), list->Header());
    return headers;
}

QStringList TabTexts(const QWidget *view)
{
    QStringList texts;
    if (auto *tabs = view->findChild<QTabWidget *>(QStringLiteral("BodiesMetricsTabControl")))
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    return texts;
}

} // namespace Orvane::Views::Tests
