#include "ViewTestSupport.h"

#include <Orvane/Views/StudyViewTemplates.h>
#include <Qv.AppShell/Views/StudyDataTemplateSelector.h>

namespace Orvane::Views::Tests {

HostedStudies::HostedStudies()
{
    Host.resize(1200, 700);
    // The main window's selection: the view registered under the study's template key.
    Qv::AppShell::Views::StudyDataTemplateSelector selector;
    selector.Templates() = StudyViewTemplates();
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

} // namespace Orvane::Views::Tests
