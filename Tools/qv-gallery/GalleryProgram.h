#pragma once

namespace Orvane::App {
class App;
}
namespace Qv::Platform {
class ServiceContainer;
}

namespace Qv::Tools::Gallery {

// The program's own application object and services over a temporary data folder, made once
// and shared by the pages that show the program's windows.
class GalleryProgram final
{
public:
    static Orvane::App::App &Application();
    static Platform::ServiceContainer &Services();
};

} // namespace Qv::Tools::Gallery
