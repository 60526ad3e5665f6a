/*
 * Makes the scope's own window the dialogs' owner, and clears the provider before the window it
 * points to is destroyed.
 */
#include "DialogOwnerScope.h"

#include <Qv.Controls.SwissEph/ViewModels/DialogOwner.h>

namespace Qv::TestSupport {

using Qv::Controls::SwissEph::ViewModels::DialogOwner;

DialogOwnerScope::DialogOwnerScope()
{
    DialogOwner::SetProvider([this] { return static_cast<QObject *>(&Window); });
}

DialogOwnerScope::~DialogOwnerScope()
{
    DialogOwner::SetProvider({});
}

} // namespace Qv::TestSupport
