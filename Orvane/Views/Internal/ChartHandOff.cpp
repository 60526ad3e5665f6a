#include "ChartHandOff.h"

#include <Orvane/Services/Interfaces/IChartHandOffService.h>
#include <Orvane/ViewModels/StudyChartRequests.h>
#include <Qv.Platform/Logger.h>
#include <Qv.PresentationServices/AmbientServices.h>

namespace Orvane::Views::Internal {

namespace {

Qv::Platform::Logger ViewLogger()
{
    auto factory
        = Qv::PresentationServices::AmbientServices::Provider()
              ? Qv::PresentationServices::AmbientServices::GetService<Qv::Platform::LoggerFactory>()
              : nullptr;
    return factory ? factory->CreateLogger(QStringLiteral("Orvane.Views.StudyView"))
                   : Qv::Platform::Logger();
}

} // namespace

void HandOffMundaneChart(const QObject *studyViewModel,
                         const Qv::SwissEphemeris::DateTimeUTC &moment)
{
    try {
        const auto request
            = Orvane::ViewModels::StudyChartRequests::TryBuild(studyViewModel, moment);
        if (!request)
            return;
        auto handOff = Qv::PresentationServices::AmbientServices::GetRequiredService<
            Orvane::Services::Interfaces::IChartHandOffService>();
        // Not awaited: the hand-off reports its own outcome.
        handOff->TryForwardAsync(*request);
    } catch (...) {
        ViewLogger().LogError(QStringLiteral("Opening a chart of the study failed"),
                              std::current_exception());
    }
}

} // namespace Orvane::Views::Internal
