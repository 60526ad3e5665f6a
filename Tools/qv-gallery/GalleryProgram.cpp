#include "GalleryProgram.h"

#include <Orvane/App/App.h>

#include <QTemporaryDir>

#include <memory>

namespace Qv::Tools::Gallery {

namespace {

struct Program
{
    QTemporaryDir Root;
    std::unique_ptr<Orvane::App::App> Application
        = std::make_unique<Orvane::App::App>(Orvane::App::App::BuildServices({Root.path()}));
};

Program &TheProgram()
{
    static Program program;
    return program;
}

} // namespace

Orvane::App::App &GalleryProgram::Application()
{
    return *TheProgram().Application;
}

Platform::ServiceContainer &GalleryProgram::Services()
{
    return TheProgram().Application->Services();
}

} // namespace Qv::Tools::Gallery
