#include "StudiesListModel.h"

#include <Qv.AppShell/Views/ValueConverters/StudyTypeToGeometryConverter.h>
#include <Qv.Controls.Core/ItemRole.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform/DisplayText.h>

namespace Orvane::App {

using StudyViewModel = Qv::Controls::SwissEph::ViewModels::StudyViewModel;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

StudiesListModel::StudiesListModel(StudyList *studies, QObject *parent)
    : ListChangeFollower(parent)
    , m_Studies(studies)
{
    Follow(studies);
    connect(studies, &Qv::Platform::ObservableListBase::changed, this,
            &StudiesListModel::WatchNames);
    WatchNames();
}

int StudiesListModel::rowCount(const QModelIndex &parent) const
{
    return FollowedRowCount(parent);
}

QVariant StudiesListModel::data(const QModelIndex &index, int role) const
{
    if (!IsFollowedCell(index))
        return {};
    StudyViewModel *study = m_Studies->At(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Qv::Platform::Abbreviate(study->Name());
    case Qt::DecorationRole:
        return Qv::Platform::Widgets::PathIconEngine::Icon(
            Qv::AppShell::Views::ValueConverters::StudyTypeToGeometryConverter::KeyOf(study),
            {Keys::TextFillColorPrimary, Keys::TextFillColorDisabled});
    case Qv::Controls::Core::ItemRole:
        return QVariant::fromValue<QObject *>(study);
    default:
        return {};
    }
}

void StudiesListModel::WatchNames()
{
    for (StudyViewModel *study : std::as_const(*m_Studies))
        connect(study, &StudyViewModel::NameChanged, this, &StudiesListModel::OnStudyNameChanged,
                Qt::UniqueConnection);
}

void StudiesListModel::OnStudyNameChanged()
{
    auto *study = qobject_cast<StudyViewModel *>(sender());
    if (study && m_Studies)
        RowChanged(m_Studies->IndexOf(study));
}

} // namespace Orvane::App
