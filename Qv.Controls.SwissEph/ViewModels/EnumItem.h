#pragma once

#include <Qv.Library/EnumExtensions.h>
#include <Qv.Library/Interfaces/INamedItem.h>

#include <vector>

namespace Qv::Controls::SwissEph::ViewModels {

// One entry of an enumeration's choice list: the value and its display text.
template<typename T>
class EnumItem final : public Library::Interfaces::INamedItem
{
public:
    explicit EnumItem(T value)
        : m_Value(value)
        , m_Name(Library::EnumExtensions::GetDescription(value))
    { }

    T Value() const { return m_Value; }
    QString Name() const override { return m_Name; }

private:
    T m_Value;
    QString m_Name;
};

class EnumItems
{
public:
    // Every value of the enumeration, in declaration order.
    template<typename T>
    static std::vector<T> GetValues()
    {
        std::vector<T> values;
        for (const auto &member : Library::EnumTraits<T>::Members)
            values.push_back(member.Value);
        return values;
    }

    // An item for every value of the enumeration, in declaration order.
    template<typename T>
    static std::vector<EnumItem<T>> GetItems()
    {
        std::vector<EnumItem<T>> items;
        for (T value : GetValues<T>())
            items.emplace_back(value);
        return items;
    }
};

} // namespace Qv::Controls::SwissEph::ViewModels
