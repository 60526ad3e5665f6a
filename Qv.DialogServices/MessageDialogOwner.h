#pragma once

#include "MessageDialogType.h"

class QObject;

namespace Qv::DialogServices {

// Refuses an owner that a message dialog of the type cannot have: every type but Error needs one,
// and an owner must be a window (a widget, passed as its QObject). The dialog service and the
// test doubles that stand in for it keep to this one rule.
void RequireMessageDialogOwner(MessageDialogType type, QObject *owner);

} // namespace Qv::DialogServices
