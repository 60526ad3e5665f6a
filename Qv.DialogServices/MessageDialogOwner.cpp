/*
 * Checks a dialog's owner and throws when it does not suit the dialog type.
 */
#include "MessageDialogOwner.h"

#include <Qv.Platform/Exceptions.h>

#include <QObject>

namespace Qv::DialogServices {

void RequireMessageDialogOwner(MessageDialogType type, QObject *owner)
{
    if (owner && !owner->isWidgetType())
        throw Platform::ArgumentError(QStringLiteral("The owner of a dialog must be a window."),
                                      QStringLiteral("owner"));
    // Only an error dialog may lack an owner: null with Error passes, null with any other type
    // throws.
    if (!owner && type != MessageDialogType::Error)
        throw Platform::ArgumentNullError(QStringLiteral("owner"),
                                          QStringLiteral("This dialog needs an owner window."));
}

} // namespace Qv::DialogServices
