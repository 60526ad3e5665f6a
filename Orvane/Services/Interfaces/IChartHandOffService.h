#pragma once

#include <Qv.ChartIpc/ChartRequestEnvelope.h>

#include <QFuture>

namespace Orvane::Services::Interfaces {

// Gets a chart request to Veltram, whatever state Veltram is in.
class IChartHandOffService
{
public:
    virtual ~IChartHandOffService() = default;

    // Call on the UI thread: the request is turned into text before this returns, so the
    // envelope may hold a study's own lists. Completes with true when the request went over the
    // pipe or Veltram was launched with it, false when it was dropped; never with an error
    // (failures are logged).
    virtual QFuture<bool> TryForwardAsync(const Qv::ChartIpc::ChartRequestEnvelope &envelope) = 0;

protected:
    IChartHandOffService() = default;
    IChartHandOffService(const IChartHandOffService &) = default;
    IChartHandOffService &operator=(const IChartHandOffService &) = default;
};

} // namespace Orvane::Services::Interfaces
