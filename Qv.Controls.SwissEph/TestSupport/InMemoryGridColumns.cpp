/*
 * Keeps a grid's columns in two lists: one owns them in the order they were added, the other
 * points to the same columns in display order. Adding and clearing change both lists, so they hold
 * the same columns. A column stores no display index; it finds and moves itself in the grid's
 * display list. Hiding a column only sets a flag, so it keeps its place.
 */
#include "InMemoryGridColumns.h"

#include <Qv.Platform/Exceptions.h>

#include <algorithm>

namespace Qv::TestSupport {

class InMemoryGridColumns::Column final : public GridColumn
{
public:
    Column(InMemoryGridColumns &grid, std::optional<QString> tag, std::optional<QString> header,
           bool visible)
        : m_Grid(grid)
        , m_Tag(std::move(tag))
        , m_Header(std::move(header))
        , m_IsVisible(visible)
    { }

    std::optional<QString> Tag() const override { return m_Tag; }
    std::optional<QString> Header() const override { return m_Header; }
    int DisplayIndex() const override
    {
        const auto &shown = m_Grid.m_Shown;
        return int(std::find(shown.begin(), shown.end(), this) - shown.begin());
    }
    void SetDisplayIndex(int index) override
    {
        // The range is checked before anything moves, so a refused index leaves the order as it
        // was. The index is the column's final position: in A B C D, setting A to 2 first leaves B
        // C D, then gives B C A D.
        auto &shown = m_Grid.m_Shown;
        if (index < 0 || index >= int(shown.size()))
            throw Qv::Platform::ArgumentOutOfRangeError(
                QStringLiteral("The display index is outside the grid's columns."),
                QStringLiteral("DisplayIndex"));
        shown.erase(std::find(shown.begin(), shown.end(), this));
        shown.insert(shown.begin() + index, this);
    }
    bool IsVisible() const override { return m_IsVisible; }
    void SetIsVisible(bool visible) override { m_IsVisible = visible; }
    bool IsAvailable() const override { return m_IsAvailable; }
    void SetIsAvailable(bool available) override { m_IsAvailable = available; }
    std::optional<bool> OverriddenVisibility() const override { return m_OverriddenVisibility; }
    void SetOverriddenVisibility(std::optional<bool> visibility) override
    {
        m_OverriddenVisibility = visibility;
    }

private:
    InMemoryGridColumns &m_Grid;
    std::optional<QString> m_Tag;
    std::optional<QString> m_Header;
    bool m_IsVisible;
    bool m_IsAvailable = true;
    std::optional<bool> m_OverriddenVisibility;
};

InMemoryGridColumns::InMemoryGridColumns() = default;

// Defined here, where Column is complete, as deleting the owned columns requires.
InMemoryGridColumns::~InMemoryGridColumns() = default;

InMemoryGridColumns::GridColumn *InMemoryGridColumns::AddColumn(std::optional<QString> tag,
                                                                std::optional<QString> header,
                                                                bool visible)
{
    m_Columns.push_back(
        std::make_unique<Column>(*this, std::move(tag), std::move(header), visible));
    m_Shown.push_back(m_Columns.back().get());
    // The pointer stays valid while more columns are added, until Clear or the grid's destruction.
    return m_Columns.back().get();
}

void InMemoryGridColumns::AddColumns(const QStringList &tags)
{
    for (const QString &tag : tags)
        AddColumn(tag, tag);
}

void InMemoryGridColumns::Clear()
{
    m_Shown.clear();
    m_Columns.clear();
}

InMemoryGridColumns::GridColumn *InMemoryGridColumns::At(int index) const
{
    // An index outside the collection throws std::out_of_range, a negative one too, as the cast
    // makes it huge.
    return m_Columns.at(std::size_t(index)).get();
}

InMemoryGridColumns::GridColumn *InMemoryGridColumns::Find(const QString &tag) const
{
    for (const auto &column : m_Columns) {
        if (column->Tag() == tag)
            return column.get();
    }
    return nullptr;
}

QStringList InMemoryGridColumns::DisplayOrder() const
{
    QStringList order;
    for (const Column *column : m_Shown) {
        const QString name = column->Tag().value_or(QStringLiteral("-"));
        order << (column->IsVisible() ? name : QStringLiteral("(") + name + QStringLiteral(")"));
    }
    return order;
}

} // namespace Qv::TestSupport
