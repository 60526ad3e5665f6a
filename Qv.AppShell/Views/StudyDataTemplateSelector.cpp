#include "StudyDataTemplateSelector.h"

#include <Qv.Controls.SwissEph/ViewModels/StudyViewModel.h>

namespace Qv::AppShell::Views {

StudyDataTemplateSelector::StudyDataTemplateSelector()
{
    SetViewModelSuffix(QStringLiteral("StudyViewModel"));
}

bool StudyDataTemplateSelector::Match(const QObject *data) const
{
    return qobject_cast<const Controls::SwissEph::ViewModels::StudyViewModel *>(data) != nullptr;
}

} // namespace Qv::AppShell::Views
