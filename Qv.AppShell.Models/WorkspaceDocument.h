#pragma once

#include "StudyLayoutMap.h"
#include "Workspace.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Qv::AppShell::Models {

// The root of a current workspace file: its schema version, the workspace record, the
// workspace's default study settings, the study models and their grid layouts by study id.
// A file can hold JSON null where a member is expected: Workspace and DefaultSettings are then
// nullptr and Studies and StudyLayouts have no value (the repository refuses such files with a
// clear error).
template<typename TSettings, typename TStudy>
class WorkspaceDocument
{
public:
    using StudyList = std::vector<std::shared_ptr<TStudy>>;

    // The current schema version, and the highest one this code reads.
    static constexpr std::int32_t CurrentSchemaVersion = 2;
    // The largest workspace file that is read: the whole file is held as one byte array, and
    // its models take as much again.
    static constexpr std::int64_t MaxFileBytes = (std::int64_t(1) << 31) - 1;

    virtual ~WorkspaceDocument() = default;

    std::int32_t SchemaVersion() const { return m_SchemaVersion; }
    void SetSchemaVersion(std::int32_t value) { m_SchemaVersion = value; }

    const std::shared_ptr<Models::Workspace> &Workspace() const { return m_Workspace; }
    void SetWorkspace(std::shared_ptr<Models::Workspace> workspace)
    {
        m_Workspace = std::move(workspace);
    }

    // Absent after construction.
    const std::shared_ptr<TSettings> &DefaultSettings() const { return m_DefaultSettings; }
    void SetDefaultSettings(std::shared_ptr<TSettings> settings)
    {
        m_DefaultSettings = std::move(settings);
    }

    const std::optional<StudyList> &Studies() const { return m_Studies; }
    std::optional<StudyList> &Studies() { return m_Studies; }
    void SetStudies(std::optional<StudyList> studies) { m_Studies = std::move(studies); }

    const std::optional<StudyLayoutMap> &StudyLayouts() const { return m_StudyLayouts; }
    std::optional<StudyLayoutMap> &StudyLayouts() { return m_StudyLayouts; }
    void SetStudyLayouts(std::optional<StudyLayoutMap> layouts)
    {
        m_StudyLayouts = std::move(layouts);
    }

protected:
    // Schema version 2, a workspace with the empty name, no default settings, no studies and
    // no layouts.
    WorkspaceDocument()
        : m_Workspace(std::make_shared<Models::Workspace>())
    { }
    WorkspaceDocument(const WorkspaceDocument &) = default;
    WorkspaceDocument &operator=(const WorkspaceDocument &) = default;

private:
    std::int32_t m_SchemaVersion = CurrentSchemaVersion;
    std::shared_ptr<Models::Workspace> m_Workspace;
    std::shared_ptr<TSettings> m_DefaultSettings;
    std::optional<StudyList> m_Studies = StudyList{};
    std::optional<StudyLayoutMap> m_StudyLayouts = StudyLayoutMap{};
};

} // namespace Qv::AppShell::Models
