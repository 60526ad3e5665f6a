#pragma once

#include <Qv.Controls.SwissEph/ViewModels/StudyViewModel.h>
#include <Qv.RecordGenerators/Studies/GeneratorStudy.h>

#include <memory>

namespace AppTests {

// Gives the study's model a run's records, one a day, as a finished run leaves them; false for
// a study that holds none.
inline bool GiveRecords(const Qv::Controls::SwissEph::ViewModels::StudyViewModel &study, int days)
{
    using Qv::RecordGenerators::Records::Record;
    const auto model
        = std::dynamic_pointer_cast<Qv::RecordGenerators::Studies::GeneratorStudy>(study.Study());
    if (!model)
        return false;
    Qv::RecordGenerators::Records::RecordList records;
    for (int day = 0; day < days; ++day)
        records.push_back(std::make_shared<Record>(
            Qv::SwissEphemeris::DateTimeUTC(2451545.0 + day),
            Qv::Platform::DateTime(2000, 1, 1)
                .AddTicks(std::int64_t(day) * Qv::Platform::DateTime::TicksPerDay),
            Qv::RecordGenerators::Records::RecordType::GeocentricEphemeris,
            QStringLiteral("Geocentric Ephemeris"),
            Qv::RecordGenerators::Records::RecordValues::FromList(
                {QStringLiteral("%1\u00b0").arg(day), QStringLiteral("Ari")})));
    model->SetRecords(std::move(records));
    return true;
}

} // namespace AppTests
