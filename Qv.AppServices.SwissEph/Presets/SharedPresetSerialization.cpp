#include "SharedPresetSerialization.h"

#include <Qv.SwissEphemeris/JsonConverters/LocationJsonConverter.h>

#include <optional>

namespace Qv::AppServices::SwissEph::Presets {

namespace Json = Platform::Json;
using SwissEphemeris::JsonConverters::LocationJsonConverter;

namespace {

Json::Value TextOrNull(const QString &text)
{
    if (text.isNull())
        return nullptr;
    return text.toStdString();
}

void WriteBase(Json::Value &object, const Core::Presets::PresetBase &preset)
{
    object["Name"] = TextOrNull(preset.Name());
    object["IsDefault"] = preset.IsDefault();
}

// The two members every preset has; the rest is the kind's.
struct BaseMembers
{
    QString Name;
    std::optional<bool> IsDefault;

    bool TryRead(const std::string &key, const Json::Value &value, const std::string &path)
    {
        if (key == "Name") {
            Name = Json::ReadNullableString(value, path).value_or(QString());
            return true;
        }
        if (key == "IsDefault") {
            IsDefault = Json::ReadBool(value, path);
            return true;
        }
        return false;
    }

    void ApplyTo(Core::Presets::PresetBase &preset) const
    {
        if (IsDefault)
            preset.SetIsDefault(*IsDefault);
    }
};

template<typename Number, typename ReadFn>
std::vector<Number> ReadNumbers(const Json::Value &value, const std::string &path, ReadFn read)
{
    std::vector<Number> numbers;
    if (value.is_null())
        return numbers;
    Json::RequireArray(value, path);
    numbers.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        numbers.push_back(read(value[i], Json::Index(path, i)));
    return numbers;
}

} // namespace

Json::WriterOptions SharedPresetSerialization::Options()
{
    Json::WriterOptions options;
    options.Indented = true;
    options.LineEnd = Json::NewLine::CrLf;
    return options;
}

Json::Value SharedPresetSerialization::Write(const EphemerisPreset *preset)
{
    if (!preset)
        return nullptr;
    Json::Value object = Json::Value::object();
    object["Location"] = LocationJsonConverter::Write(preset->Location().get());
    object["ZodiacSystem"] = static_cast<std::int32_t>(preset->ZodiacSystem());
    object["CoordinateOrigin"] = static_cast<std::int32_t>(preset->CoordinateOrigin());
    object["ReferencePlane"] = static_cast<std::int32_t>(preset->ReferencePlane());
    WriteBase(object, *preset);
    return object;
}

Json::Value SharedPresetSerialization::Write(const SelectableBodiesPreset *preset)
{
    if (!preset)
        return nullptr;
    Json::Value object = Json::Value::object();
    Json::Value numbers = Json::Value::array();
    for (const std::int32_t number : preset->BodyNumbers())
        numbers.push_back(number);
    object["BodyNumbers"] = std::move(numbers);
    object["Category"] = preset->CategoryId();
    WriteBase(object, *preset);
    return object;
}

Json::Value SharedPresetSerialization::Write(const ChartAspectsPreset *preset)
{
    if (!preset)
        return nullptr;
    Json::Value object = Json::Value::object();
    Json::Value items = Json::Value::array();
    for (const double item : preset->Items())
        items.push_back(item);
    object["Items"] = std::move(items);
    object["Category"] = preset->CategoryId();
    WriteBase(object, *preset);
    return object;
}

std::shared_ptr<EphemerisPreset>
SharedPresetSerialization::ReadEphemerisPreset(const Json::Value &value, std::string_view path)
{
    if (value.is_null())
        return nullptr;
    Json::RequireObject(value, path);
    BaseMembers base;
    std::shared_ptr<SwissEphemeris::Location> location;
    std::int32_t zodiac = 0;
    std::int32_t origin = 0;
    std::int32_t plane = 0;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string &key = it.key();
        const std::string memberPath = Json::Member(path, key);
        if (base.TryRead(key, it.value(), memberPath))
            continue;
        if (key == "Location")
            location = LocationJsonConverter::Read(it.value(), memberPath);
        else if (key == "ZodiacSystem")
            zodiac = Json::ReadInt32(it.value(), memberPath);
        else if (key == "CoordinateOrigin")
            origin = Json::ReadInt32(it.value(), memberPath);
        else if (key == "ReferencePlane")
            plane = Json::ReadInt32(it.value(), memberPath);
    }
    auto preset = std::make_shared<EphemerisPreset>(
        base.Name, std::move(location), static_cast<SwissEphemeris::ZodiacSystem>(zodiac),
        static_cast<SwissEphemeris::CoordinateOrigin>(origin),
        static_cast<SwissEphemeris::ReferencePlane>(plane));
    base.ApplyTo(*preset);
    return preset;
}

std::shared_ptr<SelectableBodiesPreset>
SharedPresetSerialization::ReadSelectableBodiesPreset(const Json::Value &value,
                                                      std::string_view path)
{
    if (value.is_null())
        return nullptr;
    Json::RequireObject(value, path);
    BaseMembers base;
    std::vector<std::int32_t> numbers;
    std::int32_t category = 0;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string &key = it.key();
        const std::string memberPath = Json::Member(path, key);
        if (base.TryRead(key, it.value(), memberPath))
            continue;
        if (key == "BodyNumbers")
            numbers = ReadNumbers<std::int32_t>(it.value(), memberPath, &Json::ReadInt32);
        else if (key == "Category")
            category = Json::ReadInt32(it.value(), memberPath);
    }
    auto preset = std::make_shared<SelectableBodiesPreset>(base.Name, std::move(numbers),
                                                           static_cast<BodyListCategory>(category));
    base.ApplyTo(*preset);
    return preset;
}

std::shared_ptr<ChartAspectsPreset>
SharedPresetSerialization::ReadChartAspectsPreset(const Json::Value &value, std::string_view path)
{
    if (value.is_null())
        return nullptr;
    Json::RequireObject(value, path);
    BaseMembers base;
    std::vector<double> items;
    std::int32_t category = 0;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string &key = it.key();
        const std::string memberPath = Json::Member(path, key);
        if (base.TryRead(key, it.value(), memberPath))
            continue;
        if (key == "Items")
            items = ReadNumbers<double>(it.value(), memberPath, &Json::ReadDouble);
        else if (key == "Category")
            category = Json::ReadInt32(it.value(), memberPath);
    }
    auto preset = std::make_shared<ChartAspectsPreset>(base.Name, std::move(items),
                                                       static_cast<AspectListCategory>(category));
    base.ApplyTo(*preset);
    return preset;
}

} // namespace Qv::AppServices::SwissEph::Presets
