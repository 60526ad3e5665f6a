#pragma once

#include "BodyType.h"

#include <Qv.Library/Interfaces/INamedItem.h>

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <functional>

namespace Qv::SwissEphemeris {

// The identity of a body or chart point; two bodies are the same body when their numbers match.
class Body final : public Library::Interfaces::INamedItem
{
public:
    Body() = default;
    // A null name stands for a body stored without one.
    Body(std::int32_t nbr, const QString &name, const QString &shortName,
         SwissEphemeris::BodyType bodyType, bool goesRetrograde);
    Body(const Body &) = default;
    Body &operator=(const Body &) = default;
    ~Body() override = default;

    std::int32_t Nbr() const { return m_Nbr; }
    QString Name() const override { return m_Name; }
    const QString &ShortName() const { return m_ShortName; }
    SwissEphemeris::BodyType BodyType() const { return m_BodyType; }
    bool GoesRetrograde() const { return m_GoesRetrograde; }

    friend bool operator==(const Body &a, const Body &b) { return a.m_Nbr == b.m_Nbr; }

private:
    std::int32_t m_Nbr = 0;
    QString m_Name;
    QString m_ShortName;
    SwissEphemeris::BodyType m_BodyType = SwissEphemeris::BodyType::DiurnalAngle;
    bool m_GoesRetrograde = false;
};

inline size_t qHash(const Body &body, size_t seed = 0) noexcept
{
    return ::qHash(body.Nbr(), seed);
}

} // namespace Qv::SwissEphemeris

template<>
struct std::hash<Qv::SwissEphemeris::Body>
{
    std::size_t operator()(const Qv::SwissEphemeris::Body &body) const noexcept
    {
        return std::hash<std::int32_t>()(body.Nbr());
    }
};
