#pragma once

#include "JsonReader.h"

#include <QString>

#include <cstddef>

// Warnings of readers that keep what they can of a file: a file can hold millions of entries
// worth one, and a log or a screen takes only so many.
namespace Qv::Platform::Json {

// The entries one list leaves out, told once: the first as its own message says, the others by
// their count ("The record at $.Records[3] is null and was left out, as were 12 more records of
// the same list.").
class LeftOutEntries
{
public:
    // The entry's noun, one and many ("record", "records").
    LeftOutEntries(const char *noun, const char *nouns)
        : m_Noun(noun)
        , m_Nouns(nouns)
    { }

    // Counts an entry left out; describe() gives its message, and is called for the first only.
    template<typename Describe>
    void Add(Describe &&describe)
    {
        if (m_Count++ == 0)
            m_First = describe();
    }
    std::size_t Count() const { return m_Count; }
    // Hands the one warning to the sink, when an entry was left out.
    void Report(const WarningSink &warn) const;

private:
    const char *m_Noun;
    const char *m_Nouns;
    QString m_First;
    std::size_t m_Count = 0;
};

// Passes the first warnings of one reading on to a sink and counts the rest.
class WarningLimit
{
public:
    WarningLimit(WarningSink sink, std::size_t maxWarnings);
    WarningLimit(const WarningLimit &) = delete;
    WarningLimit &operator=(const WarningLimit &) = delete;

    // The sink to read with; it refers to this object, which must outlive its use.
    WarningSink Sink();
    std::size_t LeftOut() const { return m_LeftOut; }
    // Tells the sink how many warnings were left out, when any were.
    void Finish();

private:
    WarningSink m_Sink;
    std::size_t m_MaxWarnings;
    std::size_t m_Passed = 0;
    std::size_t m_LeftOut = 0;
};

} // namespace Qv::Platform::Json
