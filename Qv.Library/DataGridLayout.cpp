#include "DataGridLayout.h"

#include <Qv.Platform/JsonWarnings.h>

namespace Qv::Library {

namespace Json = Qv::Platform::Json;

DataGridLayout::DataGridLayout()
    : m_ColumnLayouts(std::make_shared<ColumnLayoutList>())
{ }

void DataGridLayout::SetColumnLayouts(std::shared_ptr<ColumnLayoutList> layouts)
{
    m_ColumnLayouts = layouts ? std::move(layouts) : std::make_shared<ColumnLayoutList>();
}

void DataGridLayout::WriteJson(Json::JsonWriter &writer) const
{
    writer.BeginObject();
    writer.Name("ColumnLayouts");
    writer.BeginArray();
    for (const auto &column : *m_ColumnLayouts) {
        if (!column) {
            writer.Null();
            continue;
        }
        writer.BeginObject();
        writer.Name("Identifier");
        writer.NullableString(column->Identifier());
        writer.Member("DisplayIndex", column->DisplayIndex());
        writer.Member("IsVisible", column->IsVisible());
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
}

DataGridLayout DataGridLayout::ReadJson(const Json::Value &value, std::string_view path,
                                        const Json::WarningSink &warn)
{
    // Told once per reason: a list can hold millions of such entries.
    Json::LeftOutEntries nulls("column layout", "column layouts");
    Json::LeftOutEntries unnamed("column layout", "column layouts");
    const auto leaveOut
        = [](Json::LeftOutEntries &leftOut, const std::string &entryPath, const char *why) {
              leftOut.Add([&] {
                  return QStringLiteral("The column layout at %1 %2 and was left out.")
                      .arg(QString::fromStdString(entryPath), QString::fromLatin1(why));
              });
          };
    Json::RequireObject(value, path);
    DataGridLayout layout;
    const auto *columns = Json::FindMember(value, "ColumnLayouts");
    if (!columns || columns->is_null())
        return layout;
    const auto columnsPath = Json::Member(path, "ColumnLayouts");
    Json::RequireArray(*columns, columnsPath);
    std::vector<std::shared_ptr<ColumnLayout>> items;
    for (std::size_t i = 0; i < columns->size(); ++i) {
        const auto &entry = (*columns)[i];
        const auto entryPath = Json::Index(columnsPath, i);
        if (entry.is_null()) {
            leaveOut(nulls, entryPath, "is null");
            continue;
        }
        Json::RequireObject(entry, entryPath);
        QString identifier;
        std::int32_t displayIndex = 0;
        bool isVisible = false;
        if (const auto *m = Json::FindMember(entry, "Identifier")) {
            if (auto text = Json::ReadNullableString(*m, Json::Member(entryPath, "Identifier")))
                identifier = *text;
        }
        if (const auto *m = Json::FindMember(entry, "DisplayIndex"))
            displayIndex = Json::ReadInt32(*m, Json::Member(entryPath, "DisplayIndex"));
        if (const auto *m = Json::FindMember(entry, "IsVisible"))
            isVisible = Json::ReadBool(*m, Json::Member(entryPath, "IsVisible"));
        if (identifier.isNull()) {
            leaveOut(unnamed, entryPath, "has no identifier");
            continue;
        }
        items.push_back(std::make_shared<ColumnLayout>(identifier, displayIndex, isVisible));
    }
    nulls.Report(warn);
    unnamed.Report(warn);
    layout.m_ColumnLayouts->ResetTo(std::move(items));
    return layout;
}

} // namespace Qv::Library
