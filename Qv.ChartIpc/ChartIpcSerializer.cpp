#include "ChartIpcSerializer.h"

#include "ChartIpcJsonSerializerContext.h"

namespace Qv::ChartIpc {

QString ChartIpcSerializer::Serialize(const ChartRequestEnvelope &envelope)
{
    Platform::Json::JsonWriter writer(ChartIpcJsonSerializerContext::WriterOptions());
    ChartIpcJsonSerializerContext::Write(writer, envelope);
    return QString::fromLatin1(writer.Bytes());
}

} // namespace Qv::ChartIpc
