// "main-window": the program's main window over a temporary data folder, with one study of each
// kind in its list (stand-in study views until the study screens are in) and the second one
// selected.
#include "GalleryPage.h"
#include "GalleryProgram.h"

#include <Orvane/App/App.h>
#include <Orvane/App/MainWindow.h>
#include <Orvane/ViewModels/MainViewModel.h>
#include <Qv.Controls.Core/StatusIndicator.h>

#include <QApplication>
#include <QElapsedTimer>

namespace Qv::Tools::Gallery {

namespace {

QWidget *Create()
{
    auto viewModel = GalleryProgram::MainViewModelWithStudies();
    auto *window = new Orvane::App::MainWindow(*viewModel);
    window->setWindowFlags(Qt::Widget);
    window->resize(1200, 640);
    return window;
}

// The status lamps blend into their state over 300 ms.
void LetTheLampsSettle(QWidget *)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2 * Controls::Core::StatusIndicator::TransitionMs)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

const GalleryPageRegistration registration({QStringLiteral("main-window"),
                                            QStringLiteral("The main window with four studies."),
                                            &Create, &LetTheLampsSettle});

} // namespace

} // namespace Qv::Tools::Gallery
