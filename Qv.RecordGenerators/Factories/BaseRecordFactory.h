#pragma once

#include "BodyPositionEntry.h"

#include <Qv.Platform/Culture.h>
#include <Qv.RecordGenerators/Records/RecordMetric.h>
#include <Qv.RecordGenerators/Records/RecordValues.h>
#include <Qv.SwissEphemeris/MotionState.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>

#include <vector>

namespace Qv::RecordGenerators::Factories {

// Decides a study's columns and turns the positions of one step into value texts in a culture.
class BaseRecordFactory
{
public:
    // The values each body adds to a record.
    static constexpr std::size_t ValuesPerBody = 5;

    virtual ~BaseRecordFactory() = default;

    SwissEphemeris::ReferencePlane ReferencePlane() const { return m_ReferencePlane; }
    const Platform::Culture &Culture() const { return m_Culture; }
    // One description per value column; empty until set up.
    const std::vector<Records::RecordMetric> &RecordMetrics() const { return m_RecordMetrics; }

    // The five columns of a body: longitude (right ascension), sign, latitude (declination),
    // distance, speed.
    void AddBodyMetricHeaders(std::vector<Records::RecordMetric> &metrics,
                              const SwissEphemeris::Body &body) const;
    // The five value texts of a position, in the column order above. The sign text is empty in
    // the equatorial plane unless signMode is 1.
    void AddBodyMetricValues(Records::RecordValues::Builder &values,
                             const SwissEphemeris::BodyPosition &position, int signMode) const;

    // A number settled to 7 decimals, wrapped below 360 when asked, cut to 5 decimals and written
    // with the culture's separator and signs; an unsettleable value (NaN, infinities, 1e9 or
    // more) is written as it is.
    static void AppendNumber(QString &text, double value, bool wrapAt360,
                             const Platform::Culture &culture);
    static QString FormatNumber(double value, bool wrapAt360, const Platform::Culture &culture);
    // The text AppendNumber gives, written as one whole value of the list.
    static void WriteNumber(Records::RecordValues::Builder &values, double value, bool wrapAt360,
                            const Platform::Culture &culture);
    // Format::SignPosition of the longitude at 7 decimals, appended.
    static void AppendSignPosition(QString &text, double longitude,
                                   SwissEphemeris::MotionState motion);

protected:
    BaseRecordFactory(SwissEphemeris::ReferencePlane plane, Platform::Culture culture);
    BaseRecordFactory(const BaseRecordFactory &) = default;
    BaseRecordFactory &operator=(const BaseRecordFactory &) = default;

    std::vector<Records::RecordMetric> m_RecordMetrics;

private:
    SwissEphemeris::ReferencePlane m_ReferencePlane;
    Platform::Culture m_Culture;
};

} // namespace Qv::RecordGenerators::Factories
