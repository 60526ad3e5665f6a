#include "ProductIdentity.h"

namespace Qv::AppShell {

QString ProductIdentity::ToString() const
{
    return QStringLiteral("ProductIdentity { Name = %1, WorkspaceFileExtension = %2, "
                          "WorkspaceFileTypeName = %3, WorkspaceFilePattern = %4 }")
        .arg(m_Name, m_WorkspaceFileExtension, WorkspaceFileTypeName(), WorkspaceFilePattern());
}

} // namespace Qv::AppShell
