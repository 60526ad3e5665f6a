#pragma once

#include "ChartAspectsPreset.h"
#include "EphemerisPreset.h"
#include "SelectableBodiesPreset.h"

#include <Qv.Infrastructure/JsonContract.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonReader.h>
#include <Qv.Platform/JsonWriter.h>

#include <memory>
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

    template<typename T>
    static std::vector<std::shared_ptr<T>> ReadList(const Platform::Json::Value &value,
                                                    std::string_view path = "$",
                                                    const Platform::Json::WarningSink &warn = {})
    {
        Platform::Json::RequireArray(value, path);
        std::vector<std::shared_ptr<T>> presets;
        presets.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                presets.push_back(ReadOne<T>(value[i], Platform::Json::Index(path, i)));
            } catch (const Platform::ArgumentOutOfRangeError &error) {
                ReportLeftOut(value[i], error, warn);
            }
        }
        return presets;
    }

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
        contract.Options = Options();
        return contract;
    }

private:
    static void ReportLeftOut(const Platform::Json::Value &element, const std::exception &why,
                              const Platform::Json::WarningSink &warn);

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
