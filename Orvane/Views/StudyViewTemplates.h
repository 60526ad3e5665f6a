#pragma once

#include <Qv.Controls.Core/ConventionDataTemplateSelector.h>

#include <QHash>
#include <QString>

namespace Orvane::Views {

// The views of the four study kinds by template key ("EphemeridesDataTemplate" …). Each factory
// builds the view, gives it the study view model as its data context, then puts it under the
// host, which attaches it.
QHash<QString, Qv::Controls::Core::ViewFactory> StudyViewTemplates();

} // namespace Orvane::Views
