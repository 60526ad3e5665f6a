#pragma once

#include <Qv.Platform/JsonPullReader.h>
#include <Qv.Platform/JsonReader.h>
#include <Qv.Platform/JsonWriter.h>

#include <functional>

namespace Qv::Infrastructure {

// How one document type is written and read: its members, their order and forms, and the
// writer's layout (indented or compact, line ends). Read is given a value that is not null.
template<typename T>
struct JsonContract
{
    std::function<void(Qv::Platform::Json::JsonWriter &, const T &)> Write;
    std::function<T(const Qv::Platform::Json::Value &)> Read;
    // Where a document may lose parts that cannot be used and keep the rest: a Read that tells
    // the sink what it left out. A store uses it, when set, in place of Read, with its logger.
    std::function<T(const Qv::Platform::Json::Value &, const Qv::Platform::Json::WarningSink &)>
        ReadReporting;
    // Optional, for documents that can be large (long lists): reads the value at the reader's
    // position without a tree of the whole, charging the reader what it keeps; fails as Read
    // does. The value is not null.
    std::function<T(Qv::Platform::Json::JsonPullReader &, const Qv::Platform::Json::WarningSink &)>
        ReadPull;
    Qv::Platform::Json::WriterOptions Options;

    T ReadWith(const Qv::Platform::Json::Value &value,
               const Qv::Platform::Json::WarningSink &warn) const
    {
        return ReadReporting ? ReadReporting(value, warn) : Read(value);
    }

    // The value at the reader's position, which is not null: through ReadPull when there is one,
    // else as a tree, which the reader refuses when it could not fit in what may be kept.
    T ReadFrom(Qv::Platform::Json::JsonPullReader &reader,
               const Qv::Platform::Json::WarningSink &warn) const
    {
        if (ReadPull)
            return ReadPull(reader, warn);
        return ReadWith(reader.ReadValue(), warn);
    }

    QByteArray Serialize(const T &document) const
    {
        Qv::Platform::Json::JsonWriter writer(Options);
        Write(writer, document);
        return writer.Bytes();
    }
};

} // namespace Qv::Infrastructure
