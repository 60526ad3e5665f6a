#pragma once

#include "EnumChoiceFacetBase.h"
#include "EnumItem.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/TypeName.h>

#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Qv::Controls::SwissEph::ViewModels {

// The view model behind a drop-down that chooses one value of an enumeration. It reads and
// writes the setting through its owner's two functions and keeps the selection within the
// values it offers.
template<typename TEnum>
class EnumChoiceFacet final : public EnumChoiceFacetBase
{
public:
    using Item = EnumItem<TEnum>;
    using ItemPtr = std::shared_ptr<const Item>;
    using ReadFunction = std::function<TEnum()>;
    using WriteFunction = std::function<void(TEnum)>;
    using ChangeCallback = std::function<void()>;

    // Without offered values every member is offered. An empty list fails with ArgumentError
    // ("offered"). Seeding may write the setting (it is forced into the offered range).
    EnumChoiceFacet(ReadFunction read, WriteFunction write, ChangeCallback changed = {},
                    std::optional<std::vector<TEnum>> offered = std::nullopt,
                    QObject *parent = nullptr)
        : EnumChoiceFacetBase(parent)
        , m_Read(std::move(read))
        , m_Write(std::move(write))
        , m_Changed(std::move(changed))
        , m_Items(BuildItems(offered))
    {
        SeedSelection();
    }

    const std::vector<ItemPtr> &Items() const { return m_Items; }
    const ItemPtr &SelectedItem() const { return m_SelectedItem; }
    // An item selects its value; none is ignored.
    void SetSelectedItem(const ItemPtr &item)
    {
        if (item)
            SetValue(item->Value());
    }

    TEnum Value() const { return m_Read(); }
    void SetValue(TEnum value)
    {
        const TEnum before = m_Read();
        if (value == before)
            return;
        m_Write(value);
        const TEnum after = m_Read();
        m_SelectedItem = FindItem(after);
        SetNameQuietly(Library::EnumExtensions::GetDescription(after));
        RaiseValueChanged();
        OnPropertyChanging(NameProperty);
        OnPropertyChanged(NameProperty, &EnumChoiceFacetBase::NameChanged);
        RaiseSelectedItemChanged();
        if (after != before && m_Changed)
            m_Changed();
    }

    // Replaces the offered values, then seeds the selection.
    void Offer(const std::vector<TEnum> &values)
    {
        m_Items = BuildItems(values);
        RaiseItemsChanged();
        SeedSelection();
    }

    // Selects an offered value; false, changing nothing, for one not offered.
    bool TrySelect(TEnum value)
    {
        if (!FindItem(value))
            return false;
        SetValue(value);
        return true;
    }

    // Follows a value changed elsewhere; always announces Value.
    void Refresh()
    {
        const TEnum current = m_Read();
        SetName(Library::EnumExtensions::GetDescription(current));
        SetSelection(FindItem(current));
        RaiseValueChanged();
    }

    ItemPtr FindItem(TEnum value) const
    {
        const auto it = std::find_if(m_Items.begin(), m_Items.end(), [value](const ItemPtr &item) {
            return item->Value() == value;
        });
        return it == m_Items.end() ? ItemPtr() : *it;
    }

    int ItemCount() const override { return int(m_Items.size()); }
    QVariant ValueVariant() const override { return QVariant::fromValue(m_Read()); }
    QList<const Library::Interfaces::INamedItem *> NamedItems() const override
    {
        QList<const Library::Interfaces::INamedItem *> items;
        for (const ItemPtr &item : m_Items)
            items.push_back(item.get());
        return items;
    }
    const Library::Interfaces::INamedItem *SelectedNamedItem() const override
    {
        return m_SelectedItem.get();
    }
    void SetSelectedNamedItem(const Library::Interfaces::INamedItem *item) override
    {
        for (const ItemPtr &candidate : m_Items) {
            if (candidate.get() == item) {
                SetSelectedItem(candidate);
                return;
            }
        }
    }

private:
    static std::vector<ItemPtr> BuildItems(const std::optional<std::vector<TEnum>> &offered)
    {
        const std::vector<TEnum> values = offered ? *offered : EnumItems::GetValues<TEnum>();
        std::vector<ItemPtr> items;
        for (TEnum value : values) {
            const bool seen = std::any_of(items.begin(), items.end(), [value](const ItemPtr &item) {
                return item->Value() == value;
            });
            if (!seen)
                items.push_back(std::make_shared<const Item>(value));
        }
        if (items.empty()) {
            QString typeName = Platform::TypeName<TEnum>();
            const qsizetype scope = typeName.lastIndexOf(QLatin1String("::"));
            if (scope >= 0)
                typeName = typeName.mid(scope + 2);
            throw Platform::ArgumentError(
                QStringLiteral("A ") + typeName
                    + QStringLiteral(" setting must offer at least one value; a dropdown with no "
                                     "items cannot present a choice."),
                QStringLiteral("offered"));
        }
        return items;
    }

    void SeedSelection()
    {
        TEnum value = m_Read();
        if (!FindItem(value)) {
            value = m_Items.front()->Value();
            m_Write(value);
        }
        SetName(Library::EnumExtensions::GetDescription(value));
        SetSelection(FindItem(value));
    }

    void SetSelection(const ItemPtr &item)
    {
        if (item == m_SelectedItem)
            return;
        m_SelectedItem = item;
        RaiseSelectedItemChanged();
    }

    void SetNameQuietly(const QString &name)
    {
        // Stored without a notification: SetValue announces it in its fixed order.
        if (Name() != name) {
            const QSignalBlocker blocker(this);
            SetName(name);
        }
    }

    ReadFunction m_Read;
    WriteFunction m_Write;
    ChangeCallback m_Changed;
    std::vector<ItemPtr> m_Items;
    ItemPtr m_SelectedItem;
};

} // namespace Qv::Controls::SwissEph::ViewModels
