#pragma once

#include "ChartAspectsPreset.h"
#include "EphemerisPreset.h"
#include "SelectableBodiesPreset.h"

#include <Qv.Infrastructure/JsonContract.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonPullReader.h>
#include <Qv.Platform/JsonReader.h>
#include <Qv.Platform/JsonWarnings.h>
#include <Qv.Platform/JsonWriter.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Qv::AppServices::SwissEph::Presets {

// The JSON forms of the preset kinds and of preset files (an array of presets, written
// indented with CR LF). Each kind's own members come first, then "Name" and "IsDefault";
// enumerations are integers; CategoryId is neither written nor read. Reading matches names
// exactly, skips unknown members, and fails with JsonError on any value of the wrong kind; a
// null element reads as no preset, a missing or null list inside a preset as an empty list.
// A preset that the program could not compute with (a zodiac, origin or plane it does not know,
// a location off the globe) fails with ArgumentOutOfRangeError naming the member; a list leaves
// such a preset out, with a warning naming it, and keeps the rest.
class SharedPresetSerialization final
{
public:
    SharedPresetSerialization() = delete;

    static Platform::Json::WriterOptions Options();

    // A missing preset is written as null.
    static void Write(Platform::Json::JsonWriter &writer, const EphemerisPreset *preset);
    static void Write(Platform::Json::JsonWriter &writer, const SelectableBodiesPreset *preset);
    static void Write(Platform::Json::JsonWriter &writer, const ChartAspectsPreset *preset);

    static std::shared_ptr<EphemerisPreset> ReadEphemerisPreset(const Platform::Json::Value &value,
                                                                std::string_view path = "$");
    static std::shared_ptr<SelectableBodiesPreset>
    ReadSelectableBodiesPreset(const Platform::Json::Value &value, std::string_view path = "$");
    static std::shared_ptr<ChartAspectsPreset>
    ReadChartAspectsPreset(const Platform::Json::Value &value, std::string_view path = "$");

    template<typename T>
    static void WriteList(Platform::Json::JsonWriter &writer,
                          const std::vector<std::shared_ptr<T>> &presets)
    {
        writer.BeginArray();
        for (const auto &preset : presets)
            Write(writer, preset.get());
        writer.EndArray();
    }

    // A list of presets; presets the program cannot compute with are left out, and the sink is
    // told of the first of them by name and of the rest by their count.
    template<typename T>
    static std::vector<std::shared_ptr<T>> ReadList(const Platform::Json::Value &value,
                                                    std::string_view path = "$",
                                                    const Platform::Json::WarningSink &warn = {})
    {
        Platform::Json::RequireArray(value, path);
        std::vector<std::shared_ptr<T>> presets;
        presets.reserve(value.size());
        Platform::Json::LeftOutEntries leftOut = LeftOutPresets();
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (auto preset = ReadOne<T>(value[i], Platform::Json::Index(path, i), leftOut))
                presets.push_back(std::move(*preset));
        }
        leftOut.Report(warn);
        return presets;
    }

    // The same list read element by element, each charged to the reader as it is kept.
    template<typename T>
    static std::vector<std::shared_ptr<T>> ReadList(Platform::Json::JsonPullReader &reader,
                                                    const Platform::Json::WarningSink &warn = {})
    {
        std::vector<std::shared_ptr<T>> presets;
        Platform::Json::LeftOutEntries leftOut = LeftOutPresets();
        Platform::Json::ForEachElementValue(
            reader, [&](const Platform::Json::Value &element, const std::string &path) {
                if (auto preset = ReadOne<T>(element, path, leftOut)) {
                    reader.Charge(KeptBytesOf(preset->get()));
                    Platform::Json::AppendCharged(reader, presets, std::move(*preset));
                }
            });
        leftOut.Report(warn);
        return presets;
    }

    // What a preset keeps on the heap; none for a null one.
    static std::size_t KeptBytesOf(const EphemerisPreset *preset);
    static std::size_t KeptBytesOf(const SelectableBodiesPreset *preset);
    static std::size_t KeptBytesOf(const ChartAspectsPreset *preset);

    // The bytes of a preset file holding the list.
    template<typename T>
    static QByteArray Serialize(const std::vector<std::shared_ptr<T>> &presets)
    {
        Platform::Json::JsonWriter writer(Options());
        WriteList(writer, presets);
        return writer.Bytes();
    }

    // The contract of a preset file of T, for the preset storage and the JSON file store.
    template<typename T>
    static Infrastructure::JsonContract<std::vector<std::shared_ptr<T>>> ListContract()
    {
        Infrastructure::JsonContract<std::vector<std::shared_ptr<T>>> contract;
        contract.Write = [](Platform::Json::JsonWriter &writer,
                            const std::vector<std::shared_ptr<T>> &presets) {
            WriteList(writer, presets);
        };
        contract.Read = [](const Platform::Json::Value &value) {
            return ReadList<T>(value);
        };
        contract.ReadReporting
            = [](const Platform::Json::Value &value, const Platform::Json::WarningSink &warn) {
                  return ReadList<T>(value, "$", warn);
              };
        contract.ReadPull
            = [](Platform::Json::JsonPullReader &reader, const Platform::Json::WarningSink &warn) {
                  return ReadList<T>(reader, warn);
              };
        contract.Options = Options();
        return contract;
    }

private:
    // A list leaves out the presets the program cannot compute with, telling of the first by
    // name and of the others by their count.
    static Platform::Json::LeftOutEntries LeftOutPresets() { return {"preset", "presets"}; }
    static void LeaveOut(Platform::Json::LeftOutEntries &leftOut,
                         const Platform::Json::Value &element, const std::exception &why);

    // One element of a list, which may be null; nothing when it is left out.
    template<typename T>
    static std::optional<std::shared_ptr<T>> ReadOne(const Platform::Json::Value &element,
                                                     std::string_view path,
                                                     Platform::Json::LeftOutEntries &leftOut)
    {
        try {
            return ReadOne<T>(element, path);
        } catch (const Platform::ArgumentOutOfRangeError &error) {
            LeaveOut(leftOut, element, error);
            return std::nullopt;
        }
    }

    template<typename T>
    static std::shared_ptr<T> ReadOne(const Platform::Json::Value &value, std::string_view path)
    {
        if constexpr (std::is_same_v<T, EphemerisPreset>)
            return ReadEphemerisPreset(value, path);
        else if constexpr (std::is_same_v<T, SelectableBodiesPreset>)
            return ReadSelectableBodiesPreset(value, path);
        else
            return ReadChartAspectsPreset(value, path);
    }
};

} // namespace Qv::AppServices::SwissEph::Presets
