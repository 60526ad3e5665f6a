#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

namespace Orvane::ViewModels {
class WorkspaceViewModel;
struct StudyTypeDescriptor;
} // namespace Orvane::ViewModels

namespace Orvane::App {

// Menu entries and buttons whose commands belong to the workspace shown ("CopyStudyCmd",
// "DeleteStudyCmd", "NewStudyCmd" with a study kind): marked once when built, and bound again
// whenever the window shows another workspace.
class WorkspaceCommands final
{
public:
    static void Mark(QObject *control, const QString &command,
                     const Orvane::ViewModels::StudyTypeDescriptor *kind = nullptr);
    // Binds every marked control at or below the root to the workspace's commands; without a
    // workspace they are disabled.
    static void Bind(QObject *root, Orvane::ViewModels::WorkspaceViewModel *workspace);
};

} // namespace Orvane::App
