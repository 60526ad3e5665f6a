#pragma once

// A large workspace for the benchmarks: 10 ephemeris studies of a century of daily records of
// 55 values each.

#include <Orvane.Core/WorkspaceDocument.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>

#include <QStringList>

namespace Orvane::JsonConverters::Benchmarks {

using namespace Qv::SwissEphemeris;
using Qv::Platform::DateTime;
using Qv::RecordGenerators::Records::Record;
using Qv::RecordGenerators::Records::RecordList;
using Qv::RecordGenerators::Records::RecordType;
using Qv::RecordGenerators::Records::RecordValues;
using Qv::RecordGenerators::Studies::EphemeridesStudy;

constexpr int StudyCount = 10;
constexpr int DaysPerCentury = 36525;
constexpr int ValuesPerRecord = 55;

// Value texts as the record factories make them: degrees with minutes and seconds, signs,
// distances and speeds.
inline QString ValueText(int day, int column)
{
    const int n = (day * 131 + column * 977) % 360000;
    switch (column % 5) {
    case 0:
        return QStringLiteral("%1\u00b0%2'%3\"")
            .arg(n / 1000)
            .arg(n % 60, 2, 10, QLatin1Char('0'))
            .arg(n / 7 % 60, 2, 10, QLatin1Char('0'));
    case 1:
        return QStringLiteral("%1 Ari %2'")
            .arg(n % 30, 2, 10, QLatin1Char('0'))
            .arg(n % 60, 2, 10, QLatin1Char('0'));
    case 2:
        return QStringLiteral("-%1\u00b0%2'").arg(n % 7).arg(n % 60, 2, 10, QLatin1Char('0'));
    case 3:
        return QString::number(1.0 + n / 360000.0, 'f', 7);
    default:
        return QString::number(n / 300000.0 - 0.5, 'f', 6);
    }
}

inline Orvane::Models::WorkspaceDocument MakeDocument()
{
    Orvane::Models::WorkspaceDocument::StudyList studies;
    const GeoEphemerisBodies bodies;
    for (int s = 0; s < StudyCount; ++s) {
        auto study = std::make_shared<EphemeridesStudy>(
            QStringLiteral("Century %1").arg(s + 1),
            std::make_shared<Location>(QStringLiteral("Greenwich"), QStringLiteral("Europe/London"),
                                       51.48, 0.0, 150.0),
            ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic,
            DateTime(1950, 1, 1), DateTime(2050, 1, 1));
        for (int nbr = 0; nbr < ValuesPerRecord / 5; ++nbr)
            study->Bodies().push_back(bodies.GetBody(nbr));
        RecordList records;
        records.reserve(DaysPerCentury);
        const DateTimeUTC first(1950, 1, 1, 0, 0, 0);
        for (int day = 0; day < DaysPerCentury; ++day) {
            QStringList values;
            for (int column = 0; column < ValuesPerRecord; ++column)
                values << ValueText(day, column);
            const DateTimeUTC moment(first.JulianDayNbr() + day);
            records.push_back(std::make_shared<Record>(
                moment, DateTime(1950, 1, 1).AddTicks(std::int64_t(day) * DateTime::TicksPerDay),
                RecordType::GeocentricEphemeris, QStringLiteral("Geocentric Ephemeris"),
                RecordValues::FromList(values)));
        }
        study->SetRecords(std::move(records));
        studies.push_back(std::move(study));
    }
    Orvane::Models::WorkspaceDocument document;
    document.Workspace()->SetName(QStringLiteral("Ten Centuries"));
    document.SetStudies(std::move(studies));
    return document;
}

} // namespace Orvane::JsonConverters::Benchmarks
