#pragma once

#include "ChartAspectsPreset.h"
#include "EphemerisPreset.h"
#include "SelectableBodiesPreset.h"

#include <Qv.Infrastructure/JsonContract.h>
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
class SharedPresetSerialization final
{
public:
    SharedPresetSerialization() = delete;

    static Platform::Json::WriterOptions Options();

    static Platform::Json::Value Write(const EphemerisPreset *preset);
    static Platform::Json::Value Write(const SelectableBodiesPreset *preset);
    static Platform::Json::Value Write(const ChartAspectsPreset *preset);

    static std::shared_ptr<EphemerisPreset> ReadEphemerisPreset(const Platform::Json::Value &value,
                                                                std::string_view path = "$");
    static std::shared_ptr<SelectableBodiesPreset>
    ReadSelectableBodiesPreset(const Platform::Json::Value &value, std::string_view path = "$");
    static std::shared_ptr<ChartAspectsPreset>
    ReadChartAspectsPreset(const Platform::Json::Value &value, std::string_view path = "$");

    template<typename T>
    static Platform::Json::Value WriteList(const std::vector<std::shared_ptr<T>> &presets)
    {
        Platform::Json::Value array = Platform::Json::Value::array();
        for (const auto &preset : presets)
            array.push_back(Write(preset.get()));
        return array;
    }

    template<typename T>
    static std::vector<std::shared_ptr<T>> ReadList(const Platform::Json::Value &value,
                                                    std::string_view path = "$")
    {
        Platform::Json::RequireArray(value, path);
        std::vector<std::shared_ptr<T>> presets;
        presets.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            presets.push_back(ReadOne<T>(value[i], Platform::Json::Index(path, i)));
        return presets;
    }

    // The bytes of a preset file holding the list.
    template<typename T>
    static QByteArray Serialize(const std::vector<std::shared_ptr<T>> &presets)
    {
        return Platform::Json::Serialize(WriteList(presets), Options());
    }

    // The contract of a preset file of T, for the preset storage and the JSON file store.
    template<typename T>
    static Infrastructure::JsonContract<std::vector<std::shared_ptr<T>>> ListContract()
    {
        Infrastructure::JsonContract<std::vector<std::shared_ptr<T>>> contract;
        contract.Write = [](Platform::Json::JsonWriter &writer,
                            const std::vector<std::shared_ptr<T>> &presets) {
            writer.Write(WriteList(presets));
        };
        contract.Read = [](const Platform::Json::Value &value) {
            return ReadList<T>(value);
        };
        contract.Options = Options();
        return contract;
    }

private:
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
