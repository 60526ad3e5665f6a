#pragma once

#include "DateTime.h"
#include "JsonReader.h"
#include "TimeSpan.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace Qv::Platform::Json {

// A forward-only reader of UTF-8 JSON text that hands out values as it meets them, so that a
// document of hundreds of megabytes never exists as a tree. It accepts exactly the texts Parse
// accepts (a leading byte order mark, nesting up to maxDepth, no comments or trailing commas,
// valid UTF-8 and escapes, no number beyond a double) and fails with the same kinds of JsonError:
// malformed text names its line and column, a value of the wrong kind names its JSON path
// ("$.Studies[1].Interval") as the strict readers do.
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

    explicit JsonPullReader(std::string_view utf8, int maxDepth = DefaultMaxDepth);
    JsonPullReader(const JsonPullReader &) = delete;
    JsonPullReader &operator=(const JsonPullReader &) = delete;

    // The kind of the value at the reading position, without consuming it.
    Kind Peek();
    // Consumes a null and returns true, or leaves any other value in place.
    bool TryReadNull();

    // Enters an object; any other value is a kind error.
    void BeginObject();
    // Reads the next member's name (valid until the next call on the reader) and stops at its
    // value; false once the object has ended.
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
    void LimitKeptBytes(std::size_t maxBytes) { m_KeptLimit = maxBytes; }
    // Counts bytes the caller keeps; once the limit is passed, fails with InvalidDataError
    // naming the path of the value last reached.
    void Charge(std::size_t bytes)
    {
        m_Kept += bytes;
        if (m_Kept > m_KeptLimit)
            FailKeptLimit();
    }
    // Memory a parsed tree may take per byte of its text, at most.
    static constexpr std::size_t TreeBytesPerTextByte = 32;

    // The JSON path of the value last reached ("$", "$.A", "$.A[3]").
    std::string Path() const;
    // Throws the kind error for the value at the reading position ("must be <expected>").
    [[noreturn]] void FailKind(const char *expected);

    std::size_t Offset() const noexcept { return m_Pos; }

private:
    struct Frame
    {
        bool IsObject = false;
        std::size_t Count = 0;
        std::string_view Name;
        std::string OwnedName;
    };

    struct NumberToken
    {
        std::string_view Text;
        bool IsInteger;
    };

    void SkipWhitespace()
    {
        while (m_Pos < m_Text.size()) {
            const char c = m_Text[m_Pos];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                return;
            ++m_Pos;
        }
    }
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

    std::string_view m_Text;
    std::size_t m_Pos = 0;
    int m_MaxDepth;
    std::vector<Frame> m_Frames;
    std::stop_token m_Stop;
    std::size_t m_Kept = 0;
    std::size_t m_KeptLimit = std::size_t(-1);
    int m_StepsToStopCheck = StepsPerStopCheck;

    static constexpr int StepsPerStopCheck = 4096;
};

// The value of the first member of the top-level object with this exact name when it is a JSON
// integer that fits 32 bits; nothing when the root is no object, the member is missing or its
// first occurrence holds anything else. Nested values are stepped over unread; malformed text
// met on the way throws JsonError.
std::optional<std::int32_t> TryReadRootInt32(std::string_view utf8, std::string_view memberName);

} // namespace Qv::Platform::Json
