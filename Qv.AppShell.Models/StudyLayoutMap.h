#pragma once

#include <Qv.Library/DataGridLayout.h>

#include <QUuid>

#include <memory>
#include <utility>
#include <vector>

namespace Qv::AppShell::Models {

// The grid layouts of a workspace file's studies, by study id, in the order they were added;
// storing under an id already present replaces that entry where it stands.
class StudyLayoutMap
{
public:
    using Entry = std::pair<QUuid, std::shared_ptr<Library::DataGridLayout>>;
    using const_iterator = std::vector<Entry>::const_iterator;

    // The layout stored under the id, or nullptr.
    std::shared_ptr<Library::DataGridLayout> Find(const QUuid &id) const
    {
        for (const Entry &entry : m_Entries) {
            if (entry.first == id)
                return entry.second;
        }
        return nullptr;
    }
    bool Contains(const QUuid &id) const
    {
        for (const Entry &entry : m_Entries) {
            if (entry.first == id)
                return true;
        }
        return false;
    }
    void Set(const QUuid &id, std::shared_ptr<Library::DataGridLayout> layout)
    {
        for (Entry &entry : m_Entries) {
            if (entry.first == id) {
                entry.second = std::move(layout);
                return;
            }
        }
        m_Entries.emplace_back(id, std::move(layout));
    }

    int Count() const { return int(m_Entries.size()); }
    bool IsEmpty() const { return m_Entries.empty(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }

private:
    std::vector<Entry> m_Entries;
};

} // namespace Qv::AppShell::Models
