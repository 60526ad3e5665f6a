#include "SharedPresetSerialization.h"

#include <Qv.AppServices.SwissEph/ReferenceData/LocationsSerializationContext.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/HeapBytes.h>

#include <QLocale>

#include <optional>

namespace Qv::AppServices::SwissEph::Presets {

namespace Json = Platform::Json;
using ReferenceData::LocationsSerializationContext;

namespace {

void WriteBase(Json::JsonWriter &writer, const Core::Presets::PresetBase &preset)
{
    writer.Name("Name");
    writer.NullableString(preset.Name());
    writer.Member("IsDefault", preset.IsDefault());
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

[[noreturn]] void OutOfRange(const std::string &path, const QString &value, const char *range)
{
    throw Platform::ArgumentOutOfRangeError(
        QStringLiteral("%1 is %2, outside %3")
            .arg(QString::fromStdString(path), value, QString::fromLatin1(range)),
        QString::fromStdString(path));
}

// An enumeration value the program knows: 0 to the last member.
template<typename E>
E ReadEnum(const Json::Value &value, const std::string &path, E last, const char *range)
{
    const std::int32_t number = Json::ReadInt32(value, path);
    if (number < 0 || number > static_cast<std::int32_t>(last))
        OutOfRange(path, QString::number(number), range);
    return static_cast<E>(number);
}

// A place on the globe (JSON holds no number that is not finite, so any height is one).
void RequireLocatable(const SwissEphemeris::Location &location, const std::string &path)
{
    const auto text = [](double v) {
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    };
    if (!(location.Latitude() >= -90 && location.Latitude() <= 90))
        OutOfRange(Json::Member(path, "Latitude"), text(location.Latitude()), "-90 to 90");
    if (!(location.Longitude() >= -180 && location.Longitude() <= 180))
        OutOfRange(Json::Member(path, "Longitude"), text(location.Longitude()), "-180 to 180");
}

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

void SharedPresetSerialization::LeaveOut(Json::LeftOutEntries &leftOut, const Json::Value &element,
                                         const std::exception &why)
{
    leftOut.Add([&] {
        const Json::Value *name = Json::FindMember(element, "Name");
        const QString shown
            = name && name->is_string()
                  ? Json::AbbreviateForMessage(QString::fromStdString(name->get<std::string>()))
                  : QStringLiteral("(no name)");
        return QStringLiteral("The preset '%1' is left out of the list: %2.")
            .arg(shown, Platform::MessageOf(why));
    });
}

namespace {

// Every preset is an object with a private part of its own and a name.
std::size_t KeptBytesOfPreset(std::size_t objectBytes, const Core::Presets::PresetBase *preset)
{
    if (!preset)
        return 0;
    return objectBytes + Platform::HeapBytes::QObjectPrivate
           + Platform::HeapBytes::Of(preset->Name());
}

} // namespace

std::size_t SharedPresetSerialization::KeptBytesOf(const EphemerisPreset *preset)
{
    std::size_t bytes
        = KeptBytesOfPreset(Platform::HeapBytes::SharedObject<EphemerisPreset>(), preset);
    if (preset && preset->Location())
        bytes += LocationsSerializationContext::KeptBytesOf(preset->Location().get());
    return bytes;
}

std::size_t SharedPresetSerialization::KeptBytesOf(const SelectableBodiesPreset *preset)
{
    std::size_t bytes
        = KeptBytesOfPreset(Platform::HeapBytes::SharedObject<SelectableBodiesPreset>(), preset);
    if (preset && !preset->BodyNumbers().empty())
        bytes
            += Platform::HeapBytes::Block(preset->BodyNumbers().capacity() * sizeof(std::int32_t));
    return bytes;
}

std::size_t SharedPresetSerialization::KeptBytesOf(const ChartAspectsPreset *preset)
{
    std::size_t bytes
        = KeptBytesOfPreset(Platform::HeapBytes::SharedObject<ChartAspectsPreset>(), preset);
    if (preset && !preset->Items().empty())
        bytes += Platform::HeapBytes::Block(preset->Items().capacity() * sizeof(double));
    return bytes;
}

Json::WriterOptions SharedPresetSerialization::Options()
{
    Json::WriterOptions options;
    options.Indented = true;
    options.LineEnd = Json::NewLine::CrLf;
    return options;
}

void SharedPresetSerialization::Write(Json::JsonWriter &writer, const EphemerisPreset *preset)
{
    if (!preset) {
        writer.Null();
        return;
    }
    writer.BeginObject();
    writer.Name("Location");
    if (const auto &location = preset->Location())
        LocationsSerializationContext::WriteLocation(writer, *location);
    else
        writer.Null();
    writer.Member("ZodiacSystem", static_cast<std::int32_t>(preset->ZodiacSystem()));
    writer.Member("CoordinateOrigin", static_cast<std::int32_t>(preset->CoordinateOrigin()));
    writer.Member("ReferencePlane", static_cast<std::int32_t>(preset->ReferencePlane()));
    WriteBase(writer, *preset);
    writer.EndObject();
}

void SharedPresetSerialization::Write(Json::JsonWriter &writer,
                                      const SelectableBodiesPreset *preset)
{
    if (!preset) {
        writer.Null();
        return;
    }
    writer.BeginObject();
    writer.Name("BodyNumbers");
    writer.BeginArray();
    for (const std::int32_t number : preset->BodyNumbers())
        writer.Int32(number);
    writer.EndArray();
    writer.Member("Category", preset->CategoryId());
    WriteBase(writer, *preset);
    writer.EndObject();
}

void SharedPresetSerialization::Write(Json::JsonWriter &writer, const ChartAspectsPreset *preset)
{
    if (!preset) {
        writer.Null();
        return;
    }
    writer.BeginObject();
    writer.Name("Items");
    writer.BeginArray();
    for (const double item : preset->Items())
        writer.Double(item);
    writer.EndArray();
    writer.Member("Category", preset->CategoryId());
    WriteBase(writer, *preset);
    writer.EndObject();
}

std::shared_ptr<EphemerisPreset>
SharedPresetSerialization::ReadEphemerisPreset(const Json::Value &value, std::string_view path)
{
    if (value.is_null())
        return nullptr;
    Json::RequireObject(value, path);
    BaseMembers base;
    std::shared_ptr<SwissEphemeris::Location> location;
    auto zodiac = SwissEphemeris::ZodiacSystem::Tropical;
    auto origin = SwissEphemeris::CoordinateOrigin::Geocentric;
    auto plane = SwissEphemeris::ReferencePlane::Ecliptic;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string &key = it.key();
        const std::string memberPath = Json::Member(path, key);
        if (base.TryRead(key, it.value(), memberPath))
            continue;
        if (key == "Location") {
            location = it.value().is_null()
                           ? nullptr
                           : LocationsSerializationContext::ReadLocation(it.value(), memberPath);
            if (location)
                RequireLocatable(*location, memberPath);
        } else if (key == "ZodiacSystem") {
            zodiac = ReadEnum(it.value(), memberPath, SwissEphemeris::ZodiacSystem::Sidereal,
                              "0 to 1");
        } else if (key == "CoordinateOrigin") {
            origin = ReadEnum(it.value(), memberPath,
                              SwissEphemeris::CoordinateOrigin::Heliocentric, "0 to 2");
        } else if (key == "ReferencePlane") {
            plane = ReadEnum(it.value(), memberPath, SwissEphemeris::ReferencePlane::Equatorial,
                             "0 to 1");
        }
    }
    auto preset
        = std::make_shared<EphemerisPreset>(base.Name, std::move(location), zodiac, origin, plane);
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
