#pragma once

#include <functional>

class QObject;

namespace Qv::Controls::SwissEph::ViewModels {

// The window that owns the dialogs opened by view models: the program's main window (a QWidget,
// handed on as its QObject). The application sets the provider when it has built its main
// window; without one there is none.
class DialogOwner
{
public:
    using Provider = std::function<QObject *()>;

    static QObject *MainWindow();
    static void SetProvider(Provider provider);
};

} // namespace Qv::Controls::SwissEph::ViewModels
