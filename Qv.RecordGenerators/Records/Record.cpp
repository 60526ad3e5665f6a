#include "Record.h"

namespace Qv::RecordGenerators::Records {

Record::Record(const SwissEphemeris::DateTimeUTC &dateTimeUtc, const QString &timeZoneId,
               Records::RecordType recordType, RecordValues recordMetrics)
    : m_DateTimeUtc(dateTimeUtc)
    , m_DateTime(dateTimeUtc.ToDateTime(timeZoneId))
    , m_RecordType(recordType)
    , m_RecordTypeName(RecordTypeNames::For(recordType))
    , m_RecordMetrics(std::move(recordMetrics))
{ }

Record::Record(const SwissEphemeris::DateTimeUTC &dateTimeUtc, const Platform::DateTime &dateTime,
               Records::RecordType recordType, const QString &recordTypeName,
               RecordValues recordMetrics)
    : m_DateTimeUtc(dateTimeUtc)
    , m_DateTime(dateTime)
    , m_RecordType(recordType)
    , m_RecordTypeName(recordTypeName)
    , m_RecordMetrics(std::move(recordMetrics))
{ }

} // namespace Qv::RecordGenerators::Records
