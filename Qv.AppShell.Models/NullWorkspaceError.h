#pragma once

#include <Qv.Platform/Exceptions.h>

namespace Qv::AppShell::Models {

// The error of a workspace file that holds nothing but the JSON literal null: an argument-null
// error naming the reader's parameter ("document", or "workspaceViewModel" for the legacy form),
// with a message that tells the user what is wrong with the file.
inline Platform::ArgumentNullError NullWorkspaceError(const QString &paramName)
{
    return Platform::ArgumentNullError(
        paramName, QStringLiteral("The file holds no workspace: its content is null."));
}

} // namespace Qv::AppShell::Models
