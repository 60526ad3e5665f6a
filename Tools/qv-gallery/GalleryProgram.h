#pragma once

#include <QCoreApplication>

#include <memory>

namespace Orvane::App {
class App;
}
namespace Orvane::ViewModels {
class MainViewModel;
}
namespace Qv::Platform {
class ServiceContainer;
}

namespace Qv::Tools::Gallery {

// A value made on first use and ended while the application still stands (its destructor calls
// the post routines first): one torn down among the statics, after the application and after
// statics it uses, crashes on the way out.
template<typename T>
T &UntilTheApplicationEnds()
{
    static std::unique_ptr<T> s_Value;
    if (!s_Value) {
        s_Value = std::make_unique<T>();
        qAddPostRoutine([] { s_Value.reset(); });
    }
    return *s_Value;
}

// The program's own application object and services over a temporary data folder, made once
// and shared by the pages that show the program's windows.
class GalleryProgram final
{
public:
    static Orvane::App::App &Application();
    static Platform::ServiceContainer &Services();
    // The program's main view model with one study of each kind, the second one selected: the
    // same state for every page that shows it, whichever pages came before.
    static std::shared_ptr<Orvane::ViewModels::MainViewModel> MainViewModelWithStudies();
};

} // namespace Qv::Tools::Gallery
