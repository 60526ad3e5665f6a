#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <vector>

namespace Qv::RecordGenerators::Export {

// One column of a CSV export, made from a visible grid column.
class ExportColumn final
{
public:
    ExportColumn() = default;
    ExportColumn(const QString &columnId, const QString &header, std::int32_t displayIndex)
        : ColumnId(columnId)
        , Header(header)
        , DisplayIndex(displayIndex)
    { }

    // The record column identifier the cells are read through.
    QString ColumnId;
    QString Header;
    std::int32_t DisplayIndex = 0;
    // Carried for the grid; the export does not read it.
    std::int32_t SortIndex = -1;
};

} // namespace Qv::RecordGenerators::Export

// The columns of an export travel as the export command's parameter.
Q_DECLARE_METATYPE(std::vector<Qv::RecordGenerators::Export::ExportColumn>)
