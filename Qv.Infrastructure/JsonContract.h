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
    // Optional: reads straight from a file's bytes without building a tree first, for files that
    // can be large; fails as Read does, and for a root that is null as its owner decides.
    std::function<T(const QByteArray &utf8)> ReadBytes;
    Qv::Platform::Json::WriterOptions Options;

    QByteArray Serialize(const T &document) const
    {
        Qv::Platform::Json::JsonWriter writer(Options);
        Write(writer, document);
        return writer.Bytes();
    }
};

} // namespace Qv::Infrastructure
