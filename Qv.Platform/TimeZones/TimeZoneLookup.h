#pragma once

#include "ITimeZoneLookup.h"

#include <Qv.Platform/Logger.h>

#include <QString>

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>

namespace Qv::Platform {

// The zone polygons of the committed boundary file, read on first use. Thread-safe.
class TimeZoneLookup final : public ITimeZoneLookup
{
public:
    // An empty path reads DefaultDataFilePath(); warnings about odd input go to logger.
    explicit TimeZoneLookup(QString dataFilePath = {}, Logger logger = {});
    ~TimeZoneLookup() override;
    TimeZoneLookup(const TimeZoneLookup &) = delete;
    TimeZoneLookup &operator=(const TimeZoneLookup &) = delete;

    std::optional<QString> FindTimeZoneId(double latitude,
                                          double longitude) const noexcept override;
    QString TimeZoneIdAt(double latitude, double longitude) const noexcept override;

    // "TimeZones/zone-boundaries.qvtz" beside the program, where the build puts it.
    static QString DefaultDataFilePath();
    // The nautical zone of a longitude: "Etc/GMT-1" for 7.5° to 22.5° east and so on; the band
    // edges belong to the eastern zone, ±180° to "Etc/GMT+12".
    static QString NauticalZoneId(double longitude);

    // Reads the data now unless done already; false when it could not be read (every lookup then
    // finds no zone, and TimeZoneIdAt answers the nautical zone).
    bool Load() const noexcept override;
    // Whether the data has been read (or found unreadable), without reading it.
    bool IsLoaded() const noexcept { return m_Loaded.load(std::memory_order_acquire); }
    // Memory held by the loaded data, in bytes.
    std::size_t DataMemoryBytes() const noexcept;

private:
    struct Answer
    {
        QString Id;
        // False for the nautical stand-in of a place the data could not answer.
        bool FromData;
    };
    Answer AnswerAt(double latitude, double longitude) const;

    struct Data;
    const Data *EnsureData() const noexcept;

    QString m_DataFilePath;
    Logger m_Logger;
    mutable std::shared_ptr<const Data> m_Data;
    mutable std::atomic<bool> m_Loaded = false;
    struct Once;
    std::unique_ptr<Once> m_Once;
};

} // namespace Qv::Platform
