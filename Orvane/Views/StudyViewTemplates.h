#pragma once

#include <Qv.Controls.Core/ConventionDataTemplateSelector.h>
#include <Qv.Controls.Core/PartBuiltView.h>

#include <QHash>
#include <QString>

namespace Orvane::Views {

// The views of the four study kinds by template key ("EphemeridesDataTemplate" …). Each factory
// builds the view, gives it the study view model as its data context, then puts it under the
// host, which attaches it. Views built in parts are left unparented, for the host to place and
// finish.
QHash<QString, Qv::Controls::Core::ViewFactory>
StudyViewTemplates(Qv::Controls::Core::ViewBuild build = Qv::Controls::Core::ViewBuild::Whole);

} // namespace Orvane::Views
