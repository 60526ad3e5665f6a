#include "GraphSettingsWindowManager.h"

#include "GraphSettingsWindow.h"

#include <Orvane/ViewModels/GraphSettingsViewModel.h>
#include <Qv.Platform.Widgets/DataContext.h>

#include <QPointer>

namespace Orvane::Views {

namespace {

QPointer<GraphSettingsWindow> s_CurrentWindow;

} // namespace

GraphSettingsWindow *GraphSettingsWindowManager::Show(
    std::shared_ptr<Qv::AppServices::SwissEph::Settings::IGraphSettingsService>
        graphSettingsService,
    std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> messageDialogs,
    Qv::Platform::Logger logger, QWidget *owner)
{
    if (s_CurrentWindow) {
        s_CurrentWindow->BringToFront();
        return s_CurrentWindow;
    }
    auto *window = new GraphSettingsWindow(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    Orvane::ViewModels::GraphSettingsViewModel *viewModel = nullptr;
    QMetaObject::Connection closed;
    try {
        viewModel = new Orvane::ViewModels::GraphSettingsViewModel(
            std::move(graphSettingsService), std::move(messageDialogs), window, std::move(logger),
            nullptr, window);
        Qv::Platform::Widgets::DataContext::Set(window, viewModel);
        closed = QObject::connect(window, &GraphSettingsWindow::Closed, window,
                                  [window] { Window_OnClosed(window); });
        window->show();
    } catch (...) {
        QObject::disconnect(closed);
        if (viewModel)
            viewModel->Dispose();
        delete window;
        throw;
    }
    s_CurrentWindow = window;
    return window;
}

GraphSettingsWindow *GraphSettingsWindowManager::CurrentWindow()
{
    return s_CurrentWindow;
}

void GraphSettingsWindowManager::Window_OnClosed(GraphSettingsWindow *window)
{
    if (window == s_CurrentWindow)
        s_CurrentWindow = nullptr;
}

} // namespace Orvane::Views
