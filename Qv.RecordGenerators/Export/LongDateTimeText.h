#pragma once

#include <Qv.Platform/Culture.h>
#include <Qv.RecordGenerators/Records/Record.h>

#include <QString>

namespace Qv::RecordGenerators::Export {

// A record's wall-clock time in the long date-time pattern of the culture's family
// ("Jan 01, 2000 00:00:00", "01 Jan 2000 00:00:00" or "2000 Jan 01 00:00:00") with English month
// names: the text the records grid shows and the CSV export writes.
class LongDateTimeText final
{
public:
    // The culture decides only the order of the date's parts.
    explicit LongDateTimeText(const Platform::Culture &culture);

    QString operator()(const Records::Record &record) const;

private:
    QString m_Pattern;
};

} // namespace Qv::RecordGenerators::Export
