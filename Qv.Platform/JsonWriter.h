#pragma once

#include "JsonReader.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

class QIODevice;

#include <cstdint>
#include <string_view>
#include <vector>

namespace Qv::Platform::Json {

enum class NewLine { CrLf, Lf };

struct WriterOptions
{
    // Two spaces per level and one member or element per line; compact output has no spaces.
    bool Indented = true;
    NewLine LineEnd = NewLine::CrLf;
    int MaxDepth = DefaultMaxDepth;
};

// The one JSON emitter of every file the program writes: UTF-8 without BOM, no line end after the
// root value, numbers in their shortest round-trip form and strings escaped so that only printable
// ASCII other than " & ' + < > and ` appears unescaped.
class JsonWriter
{
public:
    explicit JsonWriter(WriterOptions options = {});
    // Hands the text to sink in pieces of about SinkChunkBytes as it is written, and the rest
    // when the root value closes, so that a large document never exists whole in memory. A
    // failed device write throws IOError. Bytes() holds only what has not been handed on.
    JsonWriter(WriterOptions options, QIODevice *sink);

    static constexpr qsizetype SinkChunkBytes = 1 << 20;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next member of the open object.
    void Name(QStringView name);
    // Written without a string object: a large file names millions of members.
    void Name(const char *latin1Name);

    void Null();
    void Bool(bool value);
    void Int32(std::int32_t value) { Int64(value); }
    void Int64(std::int64_t value);
    // A non-finite value cannot be written: JsonError.
    void Double(double value);
    void String(QStringView value);
    void String(QLatin1StringView value);
    void String(const char *latin1Value) { String(QString::fromLatin1(latin1Value)); }
    // A null QString is written as null, any other as a string.
    void NullableString(const QString &value);
    // A parsed value written in these same forms (integers as integers, other numbers as doubles).
    void Write(const Value &value);

    // Member helpers: Name then the value.
    template<typename T>
    void Member(const char *name, const T &value)
    {
        Name(name);
        WriteValue(value);
    }

    // The text written so far; complete once the root value is closed.
    const QByteArray &Bytes() const noexcept { return m_Out; }
    bool IsComplete() const noexcept { return m_RootDone && m_Stack.empty(); }

private:
    // UTF-16 units or Latin-1 bytes, quoted and escaped.
    template<typename Unit>
    void WriteString(const Unit *units, qsizetype size);
    void WriteValue(bool v) { Bool(v); }
    void WriteValue(std::int32_t v) { Int32(v); }
    void WriteValue(std::int64_t v) { Int64(v); }
    void WriteValue(double v) { Double(v); }
    void WriteValue(const QString &v) { String(v); }
    void WriteValue(const char *v) { String(v); }

    void BeforeValue();
    void BeforeName();
    // Hands the buffered text to the sink once a chunk has gathered.
    void MaybeFlush()
    {
        if (m_Sink && m_Out.size() >= SinkChunkBytes)
            FlushToSink();
    }
    void FlushToSink();
    // Marks the root value complete when nothing is open, handing the rest to the sink.
    void AfterValue();
    void Open(char bracket);
    void Close(char bracket);
    void LineBreakAndIndent(std::size_t depth);

    struct Frame
    {
        bool IsObject;
        bool HasItems;
    };

    WriterOptions m_Options;
    QIODevice *m_Sink = nullptr;
    QByteArray m_Out;
    std::vector<Frame> m_Stack;
    bool m_NameWritten = false;
    bool m_RootDone = false;
};

// The shortest text that reads back as the same double: fixed notation for decimal exponents
// from -5 (exclusive) up to 15 (exclusive), otherwise d.dddE+XX with at least two exponent digits.
// Negative zero is written as 0.
QByteArray FormatDouble(double value);

// A string literal with its quotes, escaped as the emitter escapes.
QByteArray QuoteString(QStringView value);

// Serialises a whole value: Write(value) on a fresh writer.
QByteArray Serialize(const Value &value, WriterOptions options = {});

} // namespace Qv::Platform::Json
