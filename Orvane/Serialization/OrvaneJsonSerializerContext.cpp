#include "OrvaneJsonSerializerContext.h"

namespace Orvane::JsonConverters {

Qv::Platform::Json::WriterOptions OrvaneJsonSerializerContext::GeneratedSerializerOptions()
{
    Qv::Platform::Json::WriterOptions options;
    options.Indented = true;
    options.LineEnd = Qv::Platform::Json::NewLine::CrLf;
    return options;
}

} // namespace Orvane::JsonConverters
