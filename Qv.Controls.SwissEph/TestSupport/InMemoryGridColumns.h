#pragma once

#include <Qv.Controls.SwissEph/ViewModels/GridColumns.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace Qv::TestSupport {

// Records-grid columns held in memory, with the grid's rules: the display indices are the
// positions in the shown order, and setting one moves the column there, shifting the others.
class InMemoryGridColumns final : public Qv::Controls::SwissEph::ViewModels::GridColumns
{
    Q_OBJECT

public:
    using GridColumn = Qv::Controls::SwissEph::ViewModels::GridColumn;

    InMemoryGridColumns();
    ~InMemoryGridColumns() override;

    // Appends a column to the collection and shows it last.
    GridColumn *AddColumn(std::optional<QString> tag, std::optional<QString> header = std::nullopt,
                          bool visible = true);
    // Columns named by their tags, headers alike.
    void AddColumns(const QStringList &tags);
    void Clear();

    int Count() const override { return int(m_Columns.size()); }
    GridColumn *At(int index) const override;
    // The first column with that tag, or nullptr.
    GridColumn *Find(const QString &tag) const;

    // The tags in display order ("-" for a column without one), hidden ones in brackets.
    QStringList DisplayOrder() const;

private:
    class Column;
    friend class Column;

    std::vector<std::unique_ptr<Column>> m_Columns;
    std::vector<Column *> m_Shown;
};

} // namespace Qv::TestSupport
