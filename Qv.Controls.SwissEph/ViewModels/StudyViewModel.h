#pragma once

#include "IStudyViewModel.h"

#include <Qv.Platform/ObservableObject.h>
#include <Qv.RecordGenerators/Studies/IStudy.h>

#include <QUuid>

#include <memory>

namespace Qv::Controls::SwissEph::ViewModels {

// The root of the study view models: a study model with its dirty, locked and
// parameters-defined state. The workspace holds, copies and selects study view models.
class StudyViewModel : public Platform::ObservableObject, public virtual IStudyViewModel
{
    Q_OBJECT
    Q_PROPERTY(QUuid Id READ Id)
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(bool IsDirty READ IsDirty WRITE SetIsDirty NOTIFY IsDirtyChanged)
    Q_PROPERTY(bool IsLocked READ IsLocked WRITE SetIsLocked NOTIFY IsLockedChanged)
    Q_PROPERTY(bool IsParametersDefined READ IsParametersDefined WRITE SetIsParametersDefined NOTIFY
                   IsParametersDefinedChanged)

public:
    static constexpr Platform::PropertyName NameProperty{u"Name"};
    static constexpr Platform::PropertyName IsDirtyProperty{u"IsDirty"};
    static constexpr Platform::PropertyName IsParametersDefinedProperty{u"IsParametersDefined"};

    ~StudyViewModel() override = default;

    // The study model; never replaced.
    const std::shared_ptr<RecordGenerators::Studies::IStudy> &Study() const { return m_Model; }

    QUuid Id() const { return m_Model->Id(); }
    QString Name() const { return m_Model->Name(); }
    // Writes a different name to the model; a rename makes a clean study dirty.
    void SetName(const QString &name);
    bool IsDirty() const override { return m_IsDirty; }
    void SetIsDirty(bool value);
    bool IsLocked() const override { return m_IsLocked; }
    void SetIsLocked(bool value);
    bool IsParametersDefined() const { return m_IsParametersDefined; }
    void SetIsParametersDefined(bool value);

    // Whether the settings are complete enough to run.
    virtual bool ParametersAreDefined() const = 0;
    // Lets go of what the study holds (results, subscriptions, a run): its owner calls it before
    // the study is deleted. Only the first call does anything.
    void Dispose();

signals:
    void NameChanged();
    void IsDirtyChanged();
    // On every SetIsDirty(true), also when the study was dirty already: an edit was made. The
    // workspace counts these to notice edits that arrive while it is being saved.
    void MarkedDirty();
    void IsLockedChanged();
    void IsParametersDefinedChanged();

protected:
    // The model must be present (ArgumentNullError "model").
    explicit StudyViewModel(std::shared_ptr<RecordGenerators::Studies::IStudy> model,
                            QObject *parent = nullptr);

    // The work of Dispose(), run once; overrides let go of their own part, then call their base.
    virtual void OnDispose() { }

    // For construction: the state of a study read with its results, before anyone listens.
    void SetIsLockedQuietly(bool value) { m_IsLocked = value; }
    void SetIsParametersDefinedQuietly(bool value) { m_IsParametersDefined = value; }

private:
    std::shared_ptr<RecordGenerators::Studies::IStudy> m_Model;
    bool m_IsDirty = false;
    bool m_IsLocked = false;
    bool m_IsParametersDefined = false;
    bool m_IsDisposed = false;
};

} // namespace Qv::Controls::SwissEph::ViewModels
