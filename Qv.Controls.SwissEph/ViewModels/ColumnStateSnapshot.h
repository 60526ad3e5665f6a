#pragma once

#include "GridColumns.h"

#include <optional>
#include <vector>

namespace Qv::Controls::SwissEph::ViewModels {

// The identifier, position and visibility of every column of a grid at one moment, so that the
// grid can tell whether the column chooser changed anything.
class ColumnStateSnapshot final
{
public:
    struct Entry
    {
        std::optional<QString> Identifier;
        int DisplayIndex = 0;
        bool Visible = false;

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    // The entries of all columns in collection order; the identifier is the tag as text.
    static std::vector<Entry> Read(const GridColumns &grid);

    explicit ColumnStateSnapshot(std::vector<Entry> entries);

    const std::vector<Entry> &Entries() const { return m_Entries; }
    // The grid's columns are as they were.
    bool Matches(const GridColumns &grid) const;

private:
    std::vector<Entry> m_Entries;
};

} // namespace Qv::Controls::SwissEph::ViewModels
