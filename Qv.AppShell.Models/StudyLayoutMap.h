#pragma once

#include <Qv.Library/DataGridLayout.h>

#include <QHash>
#include <QUuid>

#include <memory>
#include <utility>
#include <vector>

namespace Qv::AppShell::Models {

// The grid layouts of a workspace file's studies, by study id, in the order they were added;
// storing under an id already present replaces that entry where it stands. Ids are indexed, so
// that a file of many layouts reads in linear time.
class StudyLayoutMap
{
public:
    using Entry = std::pair<QUuid, std::shared_ptr<Library::DataGridLayout>>;
    using const_iterator = std::vector<Entry>::const_iterator;

    // The layout stored under the id, or nullptr.
    std::shared_ptr<Library::DataGridLayout> Find(const QUuid &id) const
    {
        const auto found = m_Index.constFind(id);
        return found == m_Index.cend() ? nullptr : m_Entries[std::size_t(*found)].second;
    }
    bool Contains(const QUuid &id) const { return m_Index.contains(id); }
    void Set(const QUuid &id, std::shared_ptr<Library::DataGridLayout> layout)
    {
        const auto found = m_Index.constFind(id);
        if (found != m_Index.cend()) {
            m_Entries[std::size_t(*found)].second = std::move(layout);
            return;
        }
        m_Index.insert(id, qsizetype(m_Entries.size()));
        m_Entries.emplace_back(id, std::move(layout));
    }

    int Count() const { return int(m_Entries.size()); }
    bool IsEmpty() const { return m_Entries.empty(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }

private:
    std::vector<Entry> m_Entries;
    // Where each id's entry stands in m_Entries.
    QHash<QUuid, qsizetype> m_Index;
};

} // namespace Qv::AppShell::Models
