// "main-window": the program's main window over a temporary data folder, with one study of each
// kind in its list (stand-in study views until the study screens are in) and the second one
// selected.
#include "GalleryPage.h"
#include "GalleryProgram.h"

#include <Orvane/App/App.h>
#include <Orvane/App/MainWindow.h>
#include <Orvane/ViewModels/MainViewModel.h>
#include <Qv.AppServices.Core/ActivityReportingService.h>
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

// The status strip says "Study Created" until its pause ends, and the lamps blend into their
// state over 300 ms: the page is taken at rest, so that it looks the same whether its studies were
// made just now or pages ago in a run.
void LetTheWindowSettle(QWidget *)
{
    using AppServices::Core::ActivityReportingService;
    using Controls::Core::StatusIndicator;
    const qint64 rest = std::chrono::milliseconds(ActivityReportingService::ResetDelay).count()
                        + 2 * StatusIndicator::TransitionMs;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < rest)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

const GalleryPageRegistration registration({QStringLiteral("main-window"),
                                            QStringLiteral("The main window with four studies."),
                                            &Create, &LetTheWindowSettle});

} // namespace

} // namespace Qv::Tools::Gallery
