#pragma once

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
    // Optional: reads straight from a file's bytes without building a tree first, for files that
    // can be large; fails as Read does, and for a root that is null as its owner decides.
    std::function<T(const QByteArray &utf8)> ReadBytes;
    Qv::Platform::Json::WriterOptions Options;

    T ReadWith(const Qv::Platform::Json::Value &value,
               const Qv::Platform::Json::WarningSink &warn) const
    {
        return ReadReporting ? ReadReporting(value, warn) : Read(value);
    }

    QByteArray Serialize(const T &document) const
    {
        Qv::Platform::Json::JsonWriter writer(Options);
        Write(writer, document);
        return writer.Bytes();
    }
};

} // namespace Qv::Infrastructure
