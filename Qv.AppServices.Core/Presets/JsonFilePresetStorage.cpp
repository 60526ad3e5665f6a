/*
 * Turns a serialized one-element preset list into bytes fit for comparison, by parsing it and
 * rewriting its object without the default flag.
 */
#include "JsonFilePresetStorage.h"

#include <Qv.Platform/JsonWriter.h>

namespace Qv::AppServices::Core::Presets {

namespace Json = Platform::Json;

QByteArray ContentWithoutDefaultFlag(const QByteArray &oneElementList)
{
    const Json::Value list = Json::Parse(oneElementList);
    if (!list.is_array() || list.empty() || !list[0].is_object())
        throw Platform::JsonError(
            QStringLiteral("A preset must be written as a JSON object inside its list."));
    Json::JsonWriter writer(Json::WriterOptions{false, Json::NewLine::CrLf});
    writer.BeginObject();
    const Json::Value &object = list[0];
    // Only a top-level "IsDefault" is skipped, not one nested in a value:
    // {"Name":"A","IsDefault":true} becomes {"Name":"A"}.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "IsDefault")
            continue;
        writer.Name(QString::fromStdString(it.key()));
        writer.Write(it.value());
    }
    writer.EndObject();
    return writer.Bytes();
}

} // namespace Qv::AppServices::Core::Presets
