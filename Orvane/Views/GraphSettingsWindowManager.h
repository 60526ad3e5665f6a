#pragma once

#include <Qv.AppServices.SwissEph/Settings/IGraphSettingsService.h>
#include <Qv.DialogServices/IShowMessageDialogService.h>
#include <Qv.Platform/Logger.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Orvane::Views {

class GraphSettingsWindow;

// Keeps at most one Graph Settings window: the first request opens one (with a new editor over
// the current document), later ones bring it to the front until it has closed.
class GraphSettingsWindowManager final
{
public:
    // Opens the window owned by owner (none: without owner), or brings the open one forward;
    // returns it. When opening fails the editor is disposed, no window is kept and the error
    // goes to the caller.
    static GraphSettingsWindow *
    Show(std::shared_ptr<Qv::AppServices::SwissEph::Settings::IGraphSettingsService>
             graphSettingsService,
         std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> messageDialogs,
         Qv::Platform::Logger logger = {}, QWidget *owner = nullptr);

    // The open window, or none.
    static GraphSettingsWindow *CurrentWindow();

private:
    static void Window_OnClosed(GraphSettingsWindow *window);
};

} // namespace Orvane::Views
