#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace Qv::Controls::SwissEph::ViewModels {

// One column of a records grid as layouts, the arrangement and the plane gate see it. The
// records grid supplies the real columns; tests use columns held in memory.
class GridColumn
{
public:
    virtual ~GridColumn() = default;

    // The tag as text ("DateTime", "RecordMetrics[n]"), or none.
    virtual std::optional<QString> Tag() const = 0;
    // The header as text, or none.
    virtual std::optional<QString> Header() const = 0;
    // The position among the columns as shown, 0 first.
    virtual int DisplayIndex() const = 0;
    // Moves the column to that position (0 to the column count - 1); the columns in between
    // shift by one, as when the user drags it there.
    virtual void SetDisplayIndex(int index) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetIsVisible(bool visible) = 0;

    // The plane gate's values: whether the column's metric can be shown in the study's plane
    // (starts true), and the visibility the user wants while the gate overrides it (starts
    // none).
    virtual bool IsAvailable() const = 0;
    virtual void SetIsAvailable(bool available) = 0;
    virtual std::optional<bool> OverriddenVisibility() const = 0;
    virtual void SetOverriddenVisibility(std::optional<bool> visibility) = 0;

    // The identifier layouts know the column by: the tag, unless it is missing or empty.
    std::optional<QString> Identifier() const
    {
        const std::optional<QString> tag = Tag();
        return tag && !tag->isEmpty() ? tag : std::nullopt;
    }
};

// The columns of a records grid, in the order of the grid's column collection (which display
// indices do not change). Pointers stay valid until the columns are regenerated.
class GridColumns : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual int Count() const = 0;
    virtual GridColumn *At(int index) const = 0;

    // In collection order.
    std::vector<GridColumn *> Columns() const;
    // Ordered by display index; columns with equal indices keep collection order.
    std::vector<GridColumn *> InDisplayOrder() const;
};

} // namespace Qv::Controls::SwissEph::ViewModels
