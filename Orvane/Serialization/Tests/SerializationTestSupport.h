#pragma once

#include <Orvane/Serialization/StudyTypePolymorphism.h>
#include <Qv.Platform/DateTime.h>
#include <Qv.Platform/JsonReader.h>
#include <Qv.SwissEphemeris/Body.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QStringList>

#include <memory>
#include <string_view>

namespace Orvane::JsonConverters::Testing {

// A study alone, as the workspace file writes an element of "Studies".
inline QByteArray WriteStudyText(const Qv::RecordGenerators::Studies::Study &study)
{
    Qv::Platform::Json::JsonWriter writer(StudyTypePolymorphism::WorkspaceSerializerOptions());
    StudyTypePolymorphism::WriteStudy(writer, study);
    return writer.Bytes();
}

inline std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy>
ReadStudyText(std::string_view text, QStringList *warnings = nullptr)
{
    Qv::Platform::Json::JsonPullReader reader(text);
    auto study = StudyTypePolymorphism::ReadStudy(reader, [warnings](const QString &message) {
        if (warnings)
            warnings->append(message);
    });
    reader.ReadEnd();
    return study;
}

inline std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy>
ReadStudyText(const QByteArray &text, QStringList *warnings = nullptr)
{
    return ReadStudyText(std::string_view(text.constData(), std::size_t(text.size())), warnings);
}

// The member names of the root object, in file order.
inline QStringList MemberNames(const QByteArray &json)
{
    QStringList names;
    const auto value = Qv::Platform::Json::Parse(json);
    for (auto it = value.begin(); it != value.end(); ++it)
        names << QString::fromStdString(it.key());
    return names;
}

// A body of the geocentric table by number.
inline Qv::SwissEphemeris::Body B(int nbr)
{
    static const Qv::SwissEphemeris::GeoEphemerisBodies geo;
    return geo.GetBody(nbr);
}

template<typename Kind>
std::shared_ptr<Kind> MakeStudy(const QString &name = QStringLiteral("Study"),
                                std::shared_ptr<Qv::SwissEphemeris::Location> location = nullptr)
{
    return std::make_shared<Kind>(
        name, std::move(location), Qv::SwissEphemeris::ZodiacSystem::Tropical,
        Qv::SwissEphemeris::CoordinateOrigin::Geocentric,
        Qv::SwissEphemeris::ReferencePlane::Ecliptic, Qv::Platform::DateTime(2000, 1, 1),
        Qv::Platform::DateTime(2001, 1, 1));
}

} // namespace Orvane::JsonConverters::Testing
