#pragma once

#include <QString>

#include <cstdint>

namespace Qv::RecordGenerators::Records {

// Which generator made a record; stored in files as its number.
enum class RecordType : std::int32_t {
    GeocentricEphemeris = 0,
    HeliocentricEphemeris = 1,
    TopocentricEphemeris = 2,
    GeocentricAspectEphemeris = 3,
    TopocentricAspectEphemeris = 4,
    HeliocentricAspectEphemeris = 5,
};

// Display texts of record types.
class RecordTypeNames final
{
public:
    RecordTypeNames() = delete;

    // The type's display text; a value that names no member gives its number.
    static QString For(RecordType type);
};

} // namespace Qv::RecordGenerators::Records
