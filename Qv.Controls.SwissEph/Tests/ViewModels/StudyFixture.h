#pragma once

#include "BodyNumbers.h"

#include <Qv.Controls.SwissEph/TestSupport/StudyServicesFakes.h>
#include <Qv.Controls.SwissEph/ViewModels/EphemeridesStudyViewModelBase.h>
#include <Qv.RecordGenerators/TestSupport/ScriptedEphemeridesStudy.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QStringList>

#include <memory>

namespace StudyTesting {

using namespace Qv::Controls::SwissEph::ViewModels;

// The ephemeris table study as the study screens will build it.
class TableStudy final : public EphemeridesStudyViewModelBase
{
    Q_OBJECT

public:
    TableStudy(std::shared_ptr<Qv::RecordGenerators::Studies::EphemeridesStudy> model,
               std::shared_ptr<ViewModelServices> services,
               std::optional<Qv::SwissEphemeris::CoordinateOrigin> fixedOrigin = std::nullopt,
               MetricOffer offer = MetricOffer::Default())
        : EphemeridesStudyViewModelBase(std::move(model), std::move(services), fixedOrigin,
                                        std::move(offer))
    { }
};

// A study over a scripted model and fake services; property announcements are recorded by name.
struct StudyFixture
{
    explicit StudyFixture(
        Qv::AppServices::SwissEph::Settings::RecordStudyCapabilities capabilities = {},
        std::optional<Qv::SwissEphemeris::CoordinateOrigin> fixedOrigin = std::nullopt,
        std::shared_ptr<Qv::TestSupport::ScriptedEphemeridesStudy> model = nullptr);
    ~StudyFixture();

    // Ticks the offered bodies with these numbers, through the checklist.
    void Tick(std::initializer_list<int> numbers);
    // The body numbers in the model's list.
    std::vector<int> ModelBodyNumbers() const;
    // The recorded announcements since the last call.
    QStringList TakeChanges();

    Qv::TestSupport::StudyServicesFakes Fakes;
    std::shared_ptr<Qv::TestSupport::ScriptedEphemeridesStudy> Model;
    std::unique_ptr<TableStudy> Study;
    QStringList Changes;
};

} // namespace StudyTesting
