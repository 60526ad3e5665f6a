#pragma once

#include <Qv.Library/Interfaces/INamedItem.h>
#include <Qv.Platform/ObservableObject.h>

#include <cstdint>

namespace Qv::Controls::SwissEph::ViewModels {

// The header of a group of bodies in the grouped checklist.
class SelectableBodyGroup final :
    public Platform::ObservableObject,
    public Library::Interfaces::INamedItem
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name CONSTANT)
    Q_PROPERTY(bool IsExpanded READ IsExpanded WRITE SetIsExpanded NOTIFY IsExpandedChanged)

public:
    static constexpr Platform::PropertyName IsExpandedProperty{u"IsExpanded"};

    SelectableBodyGroup(std::int32_t groupType, const QString &name, bool isExpanded,
                        QObject *parent = nullptr);

    // A BodyType value, or OtherGroupType.
    std::int32_t GroupType() const { return m_GroupType; }
    QString Name() const override { return m_Name; }
    // The header without blanks, then "BodyGroup": the header row's automation id.
    QString AutomationId() const;
    bool IsExpanded() const { return m_IsExpanded; }
    void SetIsExpanded(bool value);

    // The group of bodies of no listed type.
    static constexpr std::int32_t OtherGroupType = -1;

signals:
    void IsExpandedChanged();

private:
    std::int32_t m_GroupType;
    QString m_Name;
    bool m_IsExpanded;
};

} // namespace Qv::Controls::SwissEph::ViewModels
