#pragma once

namespace Qv::SwissEphemeris {

// A place the engine can compute for: degrees north and east positive, height in feet.
class ILocation
{
public:
    virtual ~ILocation() = default;
    virtual double Latitude() const = 0;
    virtual double Longitude() const = 0;
    virtual double Height() const = 0;

protected:
    ILocation() = default;
    ILocation(const ILocation &) = default;
    ILocation &operator=(const ILocation &) = default;
};

} // namespace Qv::SwissEphemeris
