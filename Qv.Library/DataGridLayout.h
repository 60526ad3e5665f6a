#pragma once

#include "ColumnLayout.h"

#include <Qv.Platform/JsonReader.h>
#include <Qv.Platform/JsonWriter.h>
#include <Qv.Platform/ObservableList.h>

#include <memory>
#include <string_view>

namespace Qv::Library {

using ColumnLayoutList = Qv::Platform::ObservableList<std::shared_ptr<ColumnLayout>>;

// The saved arrangement of a records grid: its columns' layouts, never missing.
class DataGridLayout
{
public:
    DataGridLayout();

    const std::shared_ptr<ColumnLayoutList> &ColumnLayouts() const { return m_ColumnLayouts; }
    // Storing nothing stores a new empty list.
    void SetColumnLayouts(std::shared_ptr<ColumnLayoutList> layouts);

    // {"ColumnLayouts": [{"Identifier", "DisplayIndex", "IsVisible"}, ...]}
    void WriteJson(Qv::Platform::Json::JsonWriter &writer) const;
    // Missing members take their empty values; a missing or null "ColumnLayouts" gives an
    // empty list. A null entry and a column without identifier, which no grid can place, are
    // left out with a warning. Kinds are checked strictly (JsonError).
    static DataGridLayout ReadJson(const Qv::Platform::Json::Value &value,
                                   std::string_view path = "$",
                                   const Qv::Platform::Json::WarningSink &warn = {});

private:
    std::shared_ptr<ColumnLayoutList> m_ColumnLayouts;
};

} // namespace Qv::Library
