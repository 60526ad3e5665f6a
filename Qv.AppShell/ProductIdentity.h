#pragma once

#include <QHashFunctions>
#include <QString>

namespace Qv::AppShell {

// An application's name and workspace file extension (with its point), from which the shell
// takes its file-dialog texts, file patterns and messages. Two identities are equal when both
// texts are, with case.
class ProductIdentity
{
public:
    ProductIdentity(QString name, QString workspaceFileExtension)
        : m_Name(std::move(name))
        , m_WorkspaceFileExtension(std::move(workspaceFileExtension))
    { }

    const QString &Name() const { return m_Name; }
    const QString &WorkspaceFileExtension() const { return m_WorkspaceFileExtension; }
    // Name + " Workspace Files": the file-type label of open and save dialogs.
    QString WorkspaceFileTypeName() const { return m_Name + QStringLiteral(" Workspace Files"); }
    // "*" + the extension: the file-dialog pattern.
    QString WorkspaceFilePattern() const { return QStringLiteral("*") + m_WorkspaceFileExtension; }

    // For diagnostics: the type and its four values.
    QString ToString() const;

    friend bool operator==(const ProductIdentity &, const ProductIdentity &) = default;

private:
    QString m_Name;
    QString m_WorkspaceFileExtension;
};

inline size_t qHash(const ProductIdentity &identity, size_t seed = 0)
{
    return qHashMulti(seed, identity.Name(), identity.WorkspaceFileExtension());
}

} // namespace Qv::AppShell
