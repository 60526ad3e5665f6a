#pragma once

#include "ISelectableMetric.h"

#include <Qv.Platform/ObservableObject.h>
#include <Qv.SwissEphemeris/AspectMetric.h>

namespace Qv::Controls::SwissEph::ViewModels {

// An aspect metric in an aspect study's checklist: always available, never held.
class SelectableAspectMetric final : public Platform::ObservableObject, public ISelectableMetric
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name CONSTANT)
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)
    Q_PROPERTY(bool IsAvailable READ IsAvailable CONSTANT)

public:
    SelectableAspectMetric(SwissEphemeris::AspectMetric metric, const QString &name,
                           QObject *parent = nullptr);

    // "Cycle Angle", "Phase", "Separation"; any other value its member name.
    static QString GetDisplayName(SwissEphemeris::AspectMetric metric);

    SwissEphemeris::AspectMetric Metric() const { return m_Metric; }
    QString Name() const override { return m_Name; }
    bool IsSelected() const override { return m_IsSelected; }
    void SetIsSelected(bool value) override;
    bool IsAvailable() const override { return true; }
    std::optional<bool> OverriddenSelection() const override { return std::nullopt; }

signals:
    void IsSelectedChanged();

private:
    SwissEphemeris::AspectMetric m_Metric;
    QString m_Name;
    bool m_IsSelected = false;
};

} // namespace Qv::Controls::SwissEph::ViewModels
