#pragma once

#include <Qv.Controls.Contracts/ISelectableItem.h>
#include <Qv.Library/Interfaces/INamedItem.h>
#include <Qv.Platform/ObservableObject.h>
#include <Qv.SwissEphemeris/Body.h>

namespace Qv::Controls::SwissEph::ViewModels {

// A body in a study's checklist: ticked when the study computes it.
class SelectableBody final :
    public Platform::ObservableObject,
    public Library::Interfaces::INamedItem,
    public Contracts::ISelectableItem
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name CONSTANT)
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)

public:
    explicit SelectableBody(const SwissEphemeris::Body &body, bool isSelected = false,
                            QObject *parent = nullptr);

    const SwissEphemeris::Body &Body() const { return m_Body; }
    QString Name() const override { return m_Body.Name(); }
    bool IsSelected() const override { return m_IsSelected; }
    void SetIsSelected(bool value) override;

signals:
    void IsSelectedChanged();

private:
    SwissEphemeris::Body m_Body;
    bool m_IsSelected;
};

} // namespace Qv::Controls::SwissEph::ViewModels
