#include "StudyViewModel.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::Controls::SwissEph::ViewModels {

StudyViewModel::StudyViewModel(std::shared_ptr<RecordGenerators::Studies::IStudy> model,
                               QObject *parent)
    : ObservableObject(parent)
    , m_Model(std::move(model))
{
    if (!m_Model)
        throw Platform::ArgumentNullError(QStringLiteral("model"));
}

void StudyViewModel::Dispose()
{
    if (m_IsDisposed)
        return;
    m_IsDisposed = true;
    OnDispose();
}

void StudyViewModel::SetName(const QString &name)
{
    if (m_Model->Name() == name)
        return;
    OnPropertyChanging(NameProperty);
    m_Model->SetName(name);
    OnPropertyChanged(NameProperty, &StudyViewModel::NameChanged);
    SetIsDirty(true);
}

void StudyViewModel::SetIsDirty(bool value)
{
    SetProperty(m_IsDirty, value, IsDirtyProperty, &StudyViewModel::IsDirtyChanged);
    if (value)
        emit MarkedDirty();
}

void StudyViewModel::SetIsLocked(bool value)
{
    SetProperty(m_IsLocked, value, IsLockedProperty, &StudyViewModel::IsLockedChanged);
}

void StudyViewModel::SetIsParametersDefined(bool value)
{
    SetProperty(m_IsParametersDefined, value, IsParametersDefinedProperty,
                &StudyViewModel::IsParametersDefinedChanged);
}

} // namespace Qv::Controls::SwissEph::ViewModels
