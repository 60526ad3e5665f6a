#pragma once

#include <QString>

namespace Qv::AppShell::Models {

// The workspace record: its name, which follows the file it was last saved to.
class Workspace
{
public:
    explicit Workspace(QString name = {})
        : m_Name(std::move(name))
    { }

    const QString &Name() const { return m_Name; }
    void SetName(const QString &name) { m_Name = name; }

private:
    QString m_Name;
};

} // namespace Qv::AppShell::Models
