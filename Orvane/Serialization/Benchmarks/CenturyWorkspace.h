#pragma once

// A large workspace for the benchmarks: 10 ephemeris studies of a century of daily records of
// 55 values each (about 45 MB each in the file); and the bare write the saves are measured
// against.

#include <Orvane.Core/WorkspaceDocument.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>

#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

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

inline Orvane::Models::WorkspaceDocument MakeDocument(int studyCount = StudyCount)
{
    Orvane::Models::WorkspaceDocument::StudyList studies;
    const GeoEphemerisBodies bodies;
    for (int s = 0; s < studyCount; ++s) {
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

// Seconds to write the bytes bare into a new file at path: a write call per mebibyte, then forced
// to the disk.
inline double BareWriteSeconds(const QByteArray &bytes, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    ::unlink(native.constData());
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(native.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    for (qsizetype at = 0; fd >= 0 && at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at,
                                  std::size_t(std::min<qsizetype>(bytes.size() - at, 1 << 20)));
        if (n <= 0)
            break;
        at += n;
    }
    ::fsync(fd);
    ::close(fd);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace Orvane::JsonConverters::Benchmarks
