#pragma once

#include <Qv.Platform/JsonReader.h>

#include <functional>
#include <string>
#include <string_view>

namespace Qv::SwissEphemeris::JsonConverters::Internal {

// Reads one JSON object from text as a converter reading a stream does: each member the
// converter knows is handed over as soon as its value has been read, in the order the members
// stand; any other member is skipped however deep. Text that ends inside a skipped value fails
// with JsonError "The unknown <type> member "<name>" has an incomplete value."; other malformed
// text, text that is not one object, or nesting deeper than Json::DefaultMaxDepth fail with
// JsonError too.
class MemberTokenReader final
{
public:
    using Knows = std::function<bool(std::string_view name)>;
    // A member the converter knows, with its value.
    using ReadMember = std::function<void(const std::string &name, const Platform::Json::Value &)>;

    MemberTokenReader() = delete;

    static void ReadObject(std::string_view utf8, const char *typeName, const Knows &knows,
                           const ReadMember &read);
};

} // namespace Qv::SwissEphemeris::JsonConverters::Internal
