#pragma once

#include <Qv.Controls.Core/ConventionDataTemplateSelector.h>

namespace Qv::AppShell::Views {

// Picks the view of a study from its view model's type name: the name less "StudyViewModel",
// then "DataTemplate" ("EphemeridesStudyViewModel" gives "EphemeridesDataTemplate"). The
// application registers the study views.
class StudyDataTemplateSelector final : public Controls::Core::ConventionDataTemplateSelector
{
public:
    StudyDataTemplateSelector();

    // Only study view models.
    bool Match(const QObject *data) const override;
};

} // namespace Qv::AppShell::Views
