#pragma once

#include <QWidget>

namespace Qv::TestSupport {

// Gives the dialogs that view models open an owner window for as long as it lives, as the
// program's main window does; the dialog services refuse most dialogs without one.
class DialogOwnerScope
{
public:
    DialogOwnerScope();
    ~DialogOwnerScope();
    DialogOwnerScope(const DialogOwnerScope &) = delete;
    DialogOwnerScope &operator=(const DialogOwnerScope &) = delete;

    QWidget Window;
};

} // namespace Qv::TestSupport
