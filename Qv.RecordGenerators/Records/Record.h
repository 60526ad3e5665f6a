#pragma once

#include "RecordType.h"
#include "RecordValues.h"

#include <Qv.Platform/DateTime.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>

#include <QMetaType>
#include <QString>

#include <memory>
#include <vector>

namespace Qv::RecordGenerators::Records {

// One row of a table study: the step's moment and the ready-made texts of its values, one per
// column of the study's metric list. Immutable; shared by the study, its view models and the
// grid through RecordPtr.
class Record final
{
public:
    // The wall-clock time is the instant in the zone; fails as DateTimeUTC::ToDateTime does.
    Record(const SwissEphemeris::DateTimeUTC &dateTimeUtc, const QString &timeZoneId,
           RecordType recordType, RecordValues recordMetrics);
    // All five stored as given (records read from a file).
    Record(const SwissEphemeris::DateTimeUTC &dateTimeUtc, const Platform::DateTime &dateTime,
           RecordType recordType, const QString &recordTypeName, RecordValues recordMetrics);

    // A record of a run, built as by the first constructor. Its memory comes, like that of its
    // values, from the calling thread's current block (Platform::MemoryBlock): a run makes
    // records by the million, and a heap allocation and fresh heap pages for each cost more than
    // its texts do.
    static std::shared_ptr<const Record> MakeInBlock(const SwissEphemeris::DateTimeUTC &dateTimeUtc,
                                                     const QString &timeZoneId,
                                                     RecordType recordType,
                                                     RecordValues recordMetrics);

    const SwissEphemeris::DateTimeUTC &DateTimeUtc() const { return m_DateTimeUtc; }
    // The same moment as wall-clock time in the study location's zone.
    const Platform::DateTime &DateTime() const { return m_DateTime; }
    Records::RecordType RecordType() const { return m_RecordType; }
    const QString &RecordTypeName() const { return m_RecordTypeName; }
    const RecordValues &RecordMetrics() const { return m_RecordMetrics; }

private:
    SwissEphemeris::DateTimeUTC m_DateTimeUtc;
    Platform::DateTime m_DateTime;
    Records::RecordType m_RecordType;
    QString m_RecordTypeName;
    RecordValues m_RecordMetrics;
};

using RecordPtr = std::shared_ptr<const Record>;
using RecordList = std::vector<RecordPtr>;

} // namespace Qv::RecordGenerators::Records

// Records travel as command parameters (copy commands, the grid's selection).
Q_DECLARE_METATYPE(Qv::RecordGenerators::Records::RecordPtr)
