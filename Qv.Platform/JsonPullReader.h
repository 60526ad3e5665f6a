#pragma once

#include "ByteSource.h"
#include "DateTime.h"
#include "JsonReader.h"
#include "TimeSpan.h"

#include <QString>
#include <QUuid>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace Qv::Platform::Json {

// What reading a file may make the program keep, against the bytes of it read so far, so that a
// file of a few megabytes cannot ask for gigabytes (millions of empty objects each made into a
// record, a study or a location), and one that asks for far more than its text is refused soon
// after it begins to: three bytes for each byte read, and a little more. What the content of the
// files the program writes needs (values, records, series points, locations) takes less than
// that in any layout of their text, the densest included; a file's own bytes are never held whole
// while it is read.
inline constexpr std::size_t MaxKeptBytesPerTextByte = 3;

// The encoding a byte-order mark at the start of a text names when it is not UTF-8: "UTF-16" or
// "UTF-32"; nullptr for any other start.
const char *ForeignEncodingOf(std::string_view start);

// A forward-only reader of UTF-8 JSON text that hands out values as it meets them, so that a
// document of hundreds of megabytes never exists as a tree. It accepts exactly the texts Parse
// accepts (a leading byte order mark, nesting up to maxDepth, no comments or trailing commas,
// valid UTF-8 and escapes, no number beyond a double) and fails with the same kinds of JsonError:
// malformed text names its line and column, a value of the wrong kind names its JSON path
// ("$.Studies[1].Interval") as the strict readers do. A text that starts with a UTF-16 or UTF-32
// byte-order mark is refused at once, naming its encoding.
//
// The text is either given whole or read from a source as the reader needs it: then only the
// value being read is held, so that a file that is not JSON is refused after its first bytes.
//
// The caller walks the document: at a value it calls one of the Read... functions, Skip, or
// BeginObject / BeginArray followed by NextMember / NextElement until they return false. Every
// member and element must be consumed in one of these ways.
//
// A caller that reads untrusted text can bound the memory the text makes it keep: it sets a
// limit, charges what it keeps, and the reader fails once the limit is passed. Decoded strings
// charge themselves, and ReadValue refuses a value whose tree could not fit in what is left.
class JsonPullReader final
{
public:
    enum class Kind { Object, Array, String, Number, Boolean, Null };

    // Reads text that must outlive the reader.
    explicit JsonPullReader(std::string_view utf8, int maxDepth = DefaultMaxDepth);
    // Reads the text from the source as it is needed; the source must outlive the reader, and
    // its errors pass through the reader's calls.
    explicit JsonPullReader(ByteSource &source, int maxDepth = DefaultMaxDepth);
    JsonPullReader(const JsonPullReader &) = delete;
    JsonPullReader &operator=(const JsonPullReader &) = delete;

    // The kind of the value at the reading position, without consuming it.
    Kind Peek();
    // Consumes a null and returns true, or leaves any other value in place.
    bool TryReadNull();

    // Enters an object; any other value is a kind error.
    void BeginObject();
    // Reads the next member's name (valid until the object's next member or its end) and stops
    // at its value; false once the object has ended.
    bool NextMember(std::string_view &name);
    void BeginArray();
    // Stops at the next element; false once the array has ended.
    bool NextElement();

    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    double ReadDouble();
    bool ReadBool();
    QString ReadString();
    // Null reads as nullopt.
    std::optional<QString> ReadNullableString();
    // Decodes the string value into room given by grow(n), which returns space for n UTF-16
    // units; returns the number of units written. Saves a string object per value.
    template<typename Grow>
    qsizetype ReadStringInto(Grow &&grow)
    {
        if (Peek() != Kind::String)
            FailKind("a string");
        const std::string_view raw = TakeString();
        char16_t *out = grow(qsizetype(raw.size()));
        const qsizetype count = DecodeString(raw, out);
        Charge(std::size_t(count) * sizeof(char16_t));
        return count;
    }
    // The value forms of JsonValueForms, read from a string value.
    DateTime ReadDateTime();
    TimeSpan ReadTimeSpan();
    QUuid ReadGuid();

    // Steps over the value whole, checking it as Parse would.
    void Skip();
    // The value as a parsed tree, for small values that have a reader over parsed values.
    Value ReadValue();

    // Requires that nothing but white space follows the root value.
    void ReadEnd();

    // From now on a stop of the token ends the reading with OperationCanceledError within a few
    // thousand members or elements.
    void StopWhen(std::stop_token token) { m_Stop = std::move(token); }

    // The bytes the caller may keep of what it reads; beyond them Charge fails.
    void LimitKeptBytes(std::size_t maxBytes)
    {
        m_KeptLimit = maxBytes;
        m_KeptPerTextByte = 0;
    }
    // Limits what the caller may keep to what the text read so far can need:
    // MaxKeptBytesPerTextByte for each byte read, and the allowance beside. A text of n bytes
    // thus never makes it keep more than MaxKeptBytesPerTextByte times n and the allowance.
    void LimitKeptToTextRead(std::size_t allowance)
    {
        m_KeptLimit = allowance;
        m_KeptPerTextByte = MaxKeptBytesPerTextByte;
    }
    // Counts bytes the caller keeps; once the limit is passed, fails with InvalidDataError
    // naming the path of the value last reached.
    void Charge(std::size_t bytes)
    {
        m_Kept += bytes;
        if (m_Kept > KeptLimit())
            FailKeptLimit();
    }
    // Gives back bytes charged earlier that the caller no longer keeps.
    void Refund(std::size_t bytes) { m_Kept -= std::min(bytes, m_Kept); }
    // Memory a parsed tree may take per byte of its text, at most.
    static constexpr std::size_t TreeBytesPerTextByte = 32;

    // The JSON path of the value last reached ("$", "$.A", "$.A[3]").
    std::string Path() const;
    // Throws the kind error for the value at the reading position ("must be <expected>").
    [[noreturn]] void FailKind(const char *expected);

    // How many bytes of the text lie before the reading position.
    std::size_t Offset() const noexcept { return m_WindowStart + m_Pos; }

private:
    struct Frame
    {
        bool IsObject = false;
        std::size_t Count = 0;
        // The name of the member being read, decoded.
        std::string Name;
    };

    struct NumberToken
    {
        std::string_view Text;
        bool IsInteger;
    };

    void SkipWhitespace()
    {
        for (;;) {
            while (m_Pos < m_Text.size()) {
                const char c = m_Text[m_Pos];
                if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                    return;
                ++m_Pos;
            }
            // White space is never needed again.
            m_TokenStart = m_Pos;
            if (!Refill())
                return;
        }
    }
    // Reads more of the source into the window, dropping what lies before the current token (or
    // the value being captured); false at the end of the text. Positions in the window move.
    bool Refill();
    // Makes count bytes from the reading position available, as far as the text has them.
    bool Available(std::size_t count)
    {
        while (m_Text.size() - m_Pos < count) {
            if (!Refill())
                return false;
        }
        return true;
    }
    void Start();
    char Current();
    [[noreturn]] void FailSyntax(const char *what) const;
    [[noreturn]] void FailDepth() const;
    void Push(bool isObject);
    void Expect(char c, const char *what);
    void ExpectLiteral(std::string_view literal);
    // The raw text between the quotes of the string at the position (which must be one), with
    // the position moved past it. Escapes and UTF-8 are checked when the text is decoded.
    std::string_view TakeString();
    NumberToken TakeNumber();
    // Decodes and checks raw string text into out (room for raw.size() units); returns the
    // count. With out null the text is only checked.
    qsizetype DecodeString(std::string_view raw, char16_t *out) const;
    std::string_view TakeName(Frame &frame);
    const char *KindWord();
    // Counts a member or element and looks at the stop token now and then.
    void CountStep()
    {
        if (--m_StepsToStopCheck == 0)
            CheckStop();
    }
    void CheckStop();
    [[noreturn]] void FailKeptLimit() const;
    std::size_t KeptLimit() const { return m_KeptLimit + m_KeptPerTextByte * Offset(); }
    // What may still be kept.
    std::size_t KeptRoom() const { return KeptLimit() - std::min(m_Kept, KeptLimit()); }

    // The text, or the window of it read so far and still needed.
    std::string_view m_Text;
    std::size_t m_Pos = 0;
    ByteSource *m_Source = nullptr;
    // The window's room; left uninitialised, so that room never written takes no memory.
    std::unique_ptr<char[]> m_Buffer;
    std::size_t m_BufferSize = 0;
    bool m_SourceEnded = false;
    // Where in the text the window starts, how many line feeds lie before it, and where the line
    // it starts in begins: for the line and column of messages.
    std::size_t m_WindowStart = 0;
    std::size_t m_LinesBeforeWindow = 0;
    std::size_t m_LineStart = 0;
    // The first byte of the current token in the window; what lies before it may be dropped.
    std::size_t m_TokenStart = 0;
    // While ReadValue reads: where the value's text starts in the window.
    bool m_Capturing = false;
    std::size_t m_CaptureStart = 0;
    int m_MaxDepth;
    std::vector<Frame> m_Frames;
    std::stop_token m_Stop;
    std::size_t m_Kept = 0;
    std::size_t m_KeptLimit = std::size_t(-1);
    std::size_t m_KeptPerTextByte = 0;
    int m_StepsToStopCheck = StepsPerStopCheck;

    static constexpr int StepsPerStopCheck = 4096;
    // Bytes asked of the source at a time.
    static constexpr std::size_t SourceChunkBytes = std::size_t(1) << 17;
    // Room beyond which the window shrinks again once what it holds is short.
    static constexpr std::size_t MaxIdleBufferBytes = 8 * SourceChunkBytes;
};

// Appends to a list, charging the reader for the element's place in it, and, while the list moves
// to a larger block, for the block it leaves: the room of the new block takes memory only as the
// list fills it.
template<typename List, typename Element>
void AppendCharged(JsonPullReader &reader, List &list, Element &&element)
{
    constexpr std::size_t Slot = sizeof(typename List::value_type);
    if (list.size() == list.capacity()) {
        constexpr std::size_t FirstCapacity = 8;
        const std::size_t old = list.capacity();
        reader.Charge(old * Slot);
        list.reserve(std::max(2 * old, FirstCapacity));
        reader.Refund(old * Slot);
    }
    reader.Charge(Slot);
    list.push_back(std::forward<Element>(element));
}

// Calls each(value, path) for the elements of the array at the reader's position in turn, each
// element read as a tree of its own: a list of millions of elements never exists as one tree.
template<typename Each>
void ForEachElementValue(JsonPullReader &reader, Each &&each)
{
    reader.BeginArray();
    while (reader.NextElement()) {
        const std::string path = reader.Path();
        each(reader.ReadValue(), path);
    }
}

// The value of the first member of the top-level object with this exact name when it is a JSON
// integer that fits 32 bits; nothing when the root is no object, the member is missing or its
// first occurrence holds anything else. Nested values are stepped over unread; malformed text
// met on the way throws JsonError. The reading stops at the member.
std::optional<std::int32_t> TryReadRootInt32(std::string_view utf8, std::string_view memberName);
std::optional<std::int32_t> TryReadRootInt32(ByteSource &source, std::string_view memberName);

} // namespace Qv::Platform::Json
