#pragma once

#include <QString>

#include <utility>
#include <variant>
#include <vector>

namespace Qv::AppServices::SwissEph::ReferenceData {

// Why a row of a CSV file was left out, as a phrase that follows a count: "without a name".
struct CsvLeftOut
{
    QString Reason;
};

// A row read: its item, or why it was left out.
template<typename T>
using CsvRow = std::variant<T, CsvLeftOut>;

// The rows of a file that were left out, counted by reason in the order the reasons came up.
class CsvLeftOutRows
{
public:
    void Add(const QString &reason);
    int Count() const;
    const std::vector<std::pair<QString, int>> &ByReason() const { return m_ByReason; }
    // "2 rows were skipped (1 without a name, 1 with a height that is not a number)."; empty
    // when none were.
    QString Summary() const;

private:
    std::vector<std::pair<QString, int>> m_ByReason;
};

// What a CSV file gave: its items in file order, and the rows it left out.
template<typename T>
struct CsvReadResult
{
    std::vector<T> Items;
    CsvLeftOutRows LeftOut;
};

} // namespace Qv::AppServices::SwissEph::ReferenceData
