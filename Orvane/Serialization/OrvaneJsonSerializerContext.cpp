#include "OrvaneJsonSerializerContext.h"

#include "Internal/DocumentContracts.h"

namespace Orvane::JsonConverters {

Qv::Platform::Json::WriterOptions OrvaneJsonSerializerContext::GeneratedSerializerOptions()
{
    Qv::Platform::Json::WriterOptions options;
    options.Indented = true;
    options.LineEnd = Qv::Platform::Json::NewLine::CrLf;
    return options;
}

Qv::Infrastructure::JsonContract<Orvane::Models::DefaultSettingsModel>
OrvaneJsonSerializerContext::DefaultSettingsModel()
{
    Qv::Infrastructure::JsonContract<Orvane::Models::DefaultSettingsModel> contract;
    contract.Write = [](Qv::Platform::Json::JsonWriter &writer,
                        const Orvane::Models::DefaultSettingsModel &settings) {
        Internal::WriteDefaultSettings(writer, &settings);
    };
    contract.Read = [](const Qv::Platform::Json::Value &value) {
        return Internal::ReadDefaultSettings(value, "$");
    };
    contract.Options = GeneratedSerializerOptions();
    return contract;
}

} // namespace Orvane::JsonConverters
