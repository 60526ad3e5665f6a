#pragma once

#include <Qv.ChartContracts/IMundaneChartSource.h>
#include <Qv.Controls.SwissEph/ViewModels/EphemeridesStudyViewModelBase.h>

namespace Orvane::ViewModels {

// The ephemeris table study: the chosen metrics of every chosen body over the range (Sign
// Position to start with).
class EphemeridesStudyViewModel final :
    public Qv::Controls::SwissEph::ViewModels::EphemeridesStudyViewModelBase,
    public Qv::ChartContracts::IMundaneChartSource
{
    Q_OBJECT

public:
    // With the program's bundle of services.
    explicit EphemeridesStudyViewModel(
        std::shared_ptr<Qv::RecordGenerators::Studies::EphemeridesStudy> model,
        QObject *parent = nullptr);
    EphemeridesStudyViewModel(
        std::shared_ptr<Qv::RecordGenerators::Studies::EphemeridesStudy> model,
        std::shared_ptr<Qv::Controls::SwissEph::ViewModels::ViewModelServices> services,
        QObject *parent = nullptr);

    Qv::ChartContracts::MundaneChartParams
    GetChartParams(const Qv::Platform::DateTime &localDateTime) const override;
    std::vector<Qv::SwissEphemeris::Body> GetChartBodies() const override;
};

} // namespace Orvane::ViewModels
