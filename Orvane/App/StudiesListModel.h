#pragma once

#include <Qv.AppShell/ViewModels/WorkspaceViewModelCore.h>
#include <Qv.Platform/ListChangeFollower.h>

#include <QAbstractListModel>

namespace Orvane::App {

// The rows of the main window's list of studies, one per study of the workspace's list: the
// study's name cut to a readable length, its kind's icon in the list's text colour, and the
// study itself (ItemRole). A rename reaches its row at once, wherever the study stands.
class StudiesListModel final : public Qv::Platform::ListChangeFollower<QAbstractListModel>
{
    Q_OBJECT

public:
    using StudyList = Qv::AppShell::ViewModels::WorkspaceViewModelCore::StudyList;

    explicit StudiesListModel(StudyList *studies, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void WatchNames();
    void OnStudyNameChanged();

    QPointer<StudyList> m_Studies;
};

} // namespace Orvane::App
