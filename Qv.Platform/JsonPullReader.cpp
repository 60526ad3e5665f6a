#include "JsonPullReader.h"

#include "Cancellation.h"
#include "Exceptions.h"
#include "JsonValueForms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Qv::Platform::Json {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// Member names in paths are cut to this many bytes.
constexpr std::size_t MaxPathNameBytes = 100;
// A number written without exponent needs more digits than this to exceed a double.
constexpr std::size_t MaxDigitsBelowDoubleLimit = 300;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int Hex4(std::string_view raw, std::size_t at)
{
    if (at + 4 > raw.size())
        return -1;
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int digit = HexValue(raw[at + i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool IsContinuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return c >= low && c <= high;
}

// The power of ten of the first significant digit of a number text, the exponent saturated;
// used only to tell a number too large for a double from one too small.
std::int64_t DecimalMagnitude(std::string_view text)
{
    constexpr std::int64_t Saturation = 1'000'000'000;
    std::size_t i = text[0] == '-' ? 1 : 0;
    const std::size_t integerStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    const std::string_view integer = text.substr(integerStart, i - integerStart);
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        fraction = text.substr(fractionStart, i - fractionStart);
    }
    std::int64_t magnitude = -Saturation;
    if (const auto k = integer.find_first_not_of('0'); k != std::string_view::npos)
        magnitude = std::int64_t(integer.size() - 1 - k);
    else if (const auto j = fraction.find_first_not_of('0'); j != std::string_view::npos)
        magnitude = -std::int64_t(j + 1);
    std::int64_t exponent = 0;
    if (i < text.size()) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        for (; i < text.size(); ++i)
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), Saturation);
        if (negative)
            exponent = -exponent;
    }
    return magnitude + exponent;
}

} // namespace

const char *ForeignEncodingOf(std::string_view start)
{
    const auto startsWith = [start](std::string_view mark) {
        return start.substr(0, mark.size()) == mark;
    };
    // The UTF-32 little-endian mark begins with the UTF-16 one: it is looked for first.
    if (startsWith(std::string_view("\xFF\xFE\0\0", 4))
        || startsWith(std::string_view("\0\0\xFE\xFF", 4)))
        return "UTF-32";
    if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF"))
        return "UTF-16";
    return nullptr;
}

JsonPullReader::JsonPullReader(std::string_view utf8, int maxDepth)
    : m_Text(utf8)
    , m_MaxDepth(maxDepth)
{
    Start();
}

JsonPullReader::JsonPullReader(ByteSource &source, int maxDepth)
    : m_Source(&source)
    , m_MaxDepth(maxDepth)
{
    Available(ByteOrderMark.size() + 1);
    Start();
}

void JsonPullReader::Start()
{
    // Names are kept in the frames and handed out as views: the frames never move.
    m_Frames.reserve(std::size_t(std::max(m_MaxDepth, 0)) + 1);
    if (const char *encoding = ForeignEncodingOf(m_Text))
        throw JsonError(QStringLiteral("The text is %1 (it starts with a %1 byte-order mark); JSON "
                                       "is read as UTF-8 only.")
                            .arg(QLatin1String(encoding)));
    if (m_Text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        m_Pos = ByteOrderMark.size();
    m_TokenStart = m_Pos;
}

bool JsonPullReader::Refill()
{
    if (!m_Source || m_SourceEnded)
        return false;
    const std::size_t keep = m_Capturing ? std::min(m_TokenStart, m_CaptureStart) : m_TokenStart;
    const std::size_t held = m_Text.size() - keep;
    if (keep > 0) {
        const std::string_view dropped = m_Text.substr(0, keep);
        m_LinesBeforeWindow += std::size_t(std::count(dropped.begin(), dropped.end(), '\n'));
        if (const std::size_t lastBreak = dropped.rfind('\n'); lastBreak != std::string_view::npos)
            m_LineStart = m_WindowStart + lastBreak + 1;
        std::memmove(m_Buffer.get(), m_Buffer.get() + keep, held);
        m_WindowStart += keep;
        m_Pos -= keep;
        m_TokenStart -= keep;
        m_CaptureStart -= std::min(keep, m_CaptureStart);
    }
    std::size_t size = m_BufferSize;
    if (size - held < SourceChunkBytes / 2) {
        // A value being captured will be parsed as a tree: it may grow only as far as that tree
        // could still fit in what may be kept.
        if (m_Capturing && (held - m_CaptureStart) * TreeBytesPerTextByte > KeptRoom())
            FailKeptLimit();
        // Room never written takes no memory: large steps copy less and leave less freed room
        // behind.
        constexpr std::size_t Growth = 8;
        size = std::max(size * Growth, held + SourceChunkBytes);
    } else if (size > MaxIdleBufferBytes && held < SourceChunkBytes) {
        // The room a long token needed is given back once the window is short again.
        size = 2 * SourceChunkBytes;
    }
    if (size != m_BufferSize) {
        auto room = std::make_unique_for_overwrite<char[]>(size);
        if (held > 0)
            std::memcpy(room.get(), m_Buffer.get(), held);
        m_Buffer = std::move(room);
        m_BufferSize = size;
    }
    const std::size_t read = m_Source->Read(m_Buffer.get() + held, m_BufferSize - held);
    m_Text = std::string_view(m_Buffer.get(), held + read);
    if (read == 0) {
        m_SourceEnded = true;
        return false;
    }
    return true;
}

char JsonPullReader::Current()
{
    SkipWhitespace();
    if (m_Pos >= m_Text.size())
        FailSyntax("unexpected end of text");
    m_TokenStart = m_Pos;
    return m_Text[m_Pos];
}

void JsonPullReader::FailSyntax(const char *what) const
{
    const std::size_t end = std::min(m_Pos, m_Text.size());
    const auto before = m_Text.substr(0, end);
    const std::size_t line
        = m_LinesBeforeWindow + std::size_t(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t column = lastBreak == std::string_view::npos
                                   ? m_WindowStart + end - m_LineStart + 1
                                   : end - lastBreak;
    throw JsonError(QStringLiteral("The JSON text is malformed: %1 at line %2, column %3.")
                        .arg(QString::fromLatin1(what))
                        .arg(line)
                        .arg(column));
}

void JsonPullReader::FailDepth() const
{
    throw JsonError(
        QStringLiteral("The JSON text is nested deeper than %1 levels.").arg(m_MaxDepth));
}

void JsonPullReader::Push(bool isObject)
{
    if (int(m_Frames.size()) >= m_MaxDepth)
        FailDepth();
    m_Frames.emplace_back();
    m_Frames.back().IsObject = isObject;
}

void JsonPullReader::Expect(char c, const char *what)
{
    if (Current() != c)
        FailSyntax(what);
    ++m_Pos;
}

void JsonPullReader::ExpectLiteral(std::string_view literal)
{
    Available(literal.size());
    if (m_Text.substr(m_Pos, literal.size()) != literal)
        FailSyntax("invalid literal");
    m_Pos += literal.size();
}

JsonPullReader::Kind JsonPullReader::Peek()
{
    const char c = Current();
    switch (c) {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
    case 'f':
        return Kind::Boolean;
    case 'n':
        return Kind::Null;
    default:
        if (c == '-' || IsDigit(c))
            return Kind::Number;
        FailSyntax("unexpected character");
    }
}

bool JsonPullReader::TryReadNull()
{
    if (Peek() != Kind::Null)
        return false;
    ExpectLiteral("null");
    return true;
}

void JsonPullReader::BeginObject()
{
    if (Peek() != Kind::Object)
        FailKind("an object");
    Push(true);
    ++m_Pos;
}

void JsonPullReader::BeginArray()
{
    if (Peek() != Kind::Array)
        FailKind("an array");
    Push(false);
    ++m_Pos;
}

void JsonPullReader::FailKeptLimit() const
{
    throw InvalidDataError(QStringLiteral("The file is damaged: what it holds up to %1 would take "
                                          "more memory than a file of its size can need.")
                               .arg(QString::fromStdString(Path())));
}

void JsonPullReader::CheckStop()
{
    m_StepsToStopCheck = StepsPerStopCheck;
    ThrowIfCancellationRequested(m_Stop);
}

bool JsonPullReader::NextMember(std::string_view &name)
{
    CountStep();
    Frame &frame = m_Frames.back();
    char c = Current();
    if (c == '}') {
        ++m_Pos;
        m_Frames.pop_back();
        return false;
    }
    if (frame.Count > 0) {
        if (c != ',')
            FailSyntax("expected ',' or '}'");
        ++m_Pos;
        c = Current();
    }
    if (c != '"')
        FailSyntax("expected a member name");
    name = TakeName(frame);
    Expect(':', "expected ':'");
    ++frame.Count;
    return true;
}

bool JsonPullReader::NextElement()
{
    CountStep();
    Frame &frame = m_Frames.back();
    const char c = Current();
    if (c == ']') {
        ++m_Pos;
        m_Frames.pop_back();
        return false;
    }
    if (frame.Count > 0) {
        if (c != ',')
            FailSyntax("expected ',' or ']'");
        ++m_Pos;
    }
    ++frame.Count;
    return true;
}

std::string_view JsonPullReader::TakeString()
{
    // The position stays at the opening quote until the string is whole: the window keeps the
    // string from there, and the scan resumes where it stopped.
    std::size_t scanned = 1;
    for (;;) {
        const char *text = m_Text.data();
        const std::size_t size = m_Text.size();
        const std::size_t start = m_Pos + 1;
        // The closing quote is the first one behind an even number of backslashes; memchr finds
        // the candidates far faster than a loop over every byte.
        for (std::size_t from = m_Pos + scanned; from < size;) {
            const auto *found
                = static_cast<const char *>(std::memchr(text + from, '"', size - from));
            if (!found)
                break;
            const auto quote = std::size_t(found - text);
            std::size_t backslashes = 0;
            while (quote - backslashes > start && text[quote - backslashes - 1] == '\\')
                ++backslashes;
            if (backslashes % 2 == 0) {
                m_Pos = quote + 1;
                return m_Text.substr(start, quote - start);
            }
            from = quote + 1;
        }
        scanned = size - m_Pos;
        if (!Refill())
            break;
    }
    m_Pos = m_Text.size();
    FailSyntax("unterminated string");
}

std::string_view JsonPullReader::TakeName(Frame &frame)
{
    const std::string_view raw = TakeString();
    DecodeString(raw, nullptr);
    if (raw.find('\\') == std::string_view::npos) {
        frame.Name.assign(raw);
        return frame.Name;
    }
    std::u16string units(raw.size(), u'\0');
    units.resize(std::size_t(DecodeString(raw, units.data())));
    frame.Name = QString::fromUtf16(units.data(), qsizetype(units.size())).toStdString();
    return frame.Name;
}

qsizetype JsonPullReader::DecodeString(std::string_view raw, char16_t *out) const
{
    const std::size_t size = raw.size();
    std::size_t i = 0;
    qsizetype count = 0;
    const auto put = [&](char32_t unit) {
        if (out)
            out[count] = char16_t(unit);
        ++count;
    };
    while (i < size) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c >= 0x20 && c < 0x80 && c != '\\') {
            put(c);
            ++i;
            continue;
        }
        if (c < 0x20)
            FailSyntax("control character in a string");
        if (c == '\\') {
            const char e = raw[i + 1];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                put(char32_t(e));
                break;
            case 'b':
                put(u'\b');
                break;
            case 'f':
                put(u'\f');
                break;
            case 'n':
                put(u'\n');
                break;
            case 'r':
                put(u'\r');
                break;
            case 't':
                put(u'\t');
                break;
            case 'u': {
                const int unit = Hex4(raw, i + 2);
                if (unit < 0)
                    FailSyntax("invalid \\u escape in a string");
                if (unit >= 0xDC00 && unit <= 0xDFFF)
                    FailSyntax("lone low surrogate in a string");
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    const int low = i + 7 < size && raw[i + 6] == '\\' && raw[i + 7] == 'u'
                                        ? Hex4(raw, i + 8)
                                        : -1;
                    if (low < 0xDC00 || low > 0xDFFF)
                        FailSyntax("lone high surrogate in a string");
                    put(char32_t(unit));
                    put(char32_t(low));
                    i += 12;
                    continue;
                }
                put(char32_t(unit));
                i += 6;
                continue;
            }
            default:
                FailSyntax("invalid escape in a string");
            }
            i += 2;
            continue;
        }
        // A multi-byte UTF-8 sequence, checked as RFC 3629 defines it.
        const auto at = [&](std::size_t k) -> unsigned char {
            return i + k < size ? static_cast<unsigned char>(raw[i + k]) : 0;
        };
        char32_t cp = 0;
        std::size_t length = 0;
        if (c >= 0xC2 && c <= 0xDF && IsContinuation(at(1))) {
            cp = char32_t(c & 0x1F) << 6 | (at(1) & 0x3F);
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF
                   && IsContinuation(at(1), c == 0xE0 ? 0xA0 : 0x80, c == 0xED ? 0x9F : 0xBF)
                   && IsContinuation(at(2))) {
            cp = char32_t(c & 0x0F) << 12 | char32_t(at(1) & 0x3F) << 6 | (at(2) & 0x3F);
            length = 3;
        } else if (c >= 0xF0 && c <= 0xF4
                   && IsContinuation(at(1), c == 0xF0 ? 0x90 : 0x80, c == 0xF4 ? 0x8F : 0xBF)
                   && IsContinuation(at(2)) && IsContinuation(at(3))) {
            cp = char32_t(c & 0x07) << 18 | char32_t(at(1) & 0x3F) << 12
                 | char32_t(at(2) & 0x3F) << 6 | (at(3) & 0x3F);
            length = 4;
        } else {
            FailSyntax("invalid UTF-8 in a string");
        }
        if (cp >= 0x10000) {
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
        i += length;
    }
    return count;
}

JsonPullReader::NumberToken JsonPullReader::TakeNumber()
{
    // Offsets from the number's first byte, where the position stays until the number is whole.
    std::size_t k = 0;
    const auto at = [this, &k]() -> char {
        return Available(k + 1) ? m_Text[m_Pos + k] : '\0';
    };
    const auto fail = [this, &k]() {
        m_Pos += k;
        FailSyntax("invalid number");
    };
    if (at() == '-')
        ++k;
    if (at() == '0') {
        ++k;
    } else if (IsDigit(at())) {
        while (IsDigit(at()))
            ++k;
    } else {
        fail();
    }
    bool isInteger = true;
    bool hasExponent = false;
    if (at() == '.') {
        isInteger = false;
        ++k;
        if (!IsDigit(at()))
            fail();
        while (IsDigit(at()))
            ++k;
    }
    if (at() == 'e' || at() == 'E') {
        isInteger = false;
        hasExponent = true;
        ++k;
        if (at() == '+' || at() == '-')
            ++k;
        if (!IsDigit(at()))
            fail();
        while (IsDigit(at()))
            ++k;
    }
    const NumberToken token{m_Text.substr(m_Pos, k), isInteger};
    // Every number must fit a double, as the tree parser demands; only long or scaled ones can
    // fail to.
    if (hasExponent || token.Text.size() > MaxDigitsBelowDoubleLimit) {
        double unused = 0;
        const auto result
            = std::from_chars(token.Text.data(), token.Text.data() + token.Text.size(), unused);
        if (result.ec == std::errc::result_out_of_range && DecimalMagnitude(token.Text) > 0)
            FailSyntax("number too large for a double");
    }
    m_Pos += k;
    return token;
}

const char *JsonPullReader::KindWord()
{
    switch (Peek()) {
    case Kind::Object:
        return "an object";
    case Kind::Array:
        return "an array";
    case Kind::String:
        return "a string";
    case Kind::Boolean:
        return "a boolean";
    case Kind::Null:
        return "null";
    case Kind::Number:
        break;
    }
    const NumberToken token = TakeNumber();
    m_Pos -= token.Text.size();
    if (!token.IsInteger)
        return "a number";
    // Integers beyond 64 bits are kept as doubles by the tree parser.
    std::uint64_t magnitude = 0;
    const char *first = token.Text.data() + (token.Text[0] == '-' ? 1 : 0);
    const auto result = std::from_chars(first, token.Text.data() + token.Text.size(), magnitude);
    return result.ec == std::errc() ? "an integer" : "a number";
}

void JsonPullReader::FailKind(const char *expected)
{
    const char *actual = KindWord();
    ThrowKindError(Path(), expected, actual);
}

std::int64_t JsonPullReader::ReadInt64()
{
    if (Peek() != Kind::Number || std::string_view(KindWord()) != "an integer")
        FailKind("an integer");
    const NumberToken token = TakeNumber();
    std::int64_t value = 0;
    const auto result
        = std::from_chars(token.Text.data(), token.Text.data() + token.Text.size(), value);
    if (result.ec != std::errc())
        ThrowRangeError(Path(), "a 64-bit integer");
    return value;
}

std::int32_t JsonPullReader::ReadInt32()
{
    const std::int64_t value = ReadInt64();
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        ThrowRangeError(Path(), "a 32-bit integer");
    return std::int32_t(value);
}

double JsonPullReader::ReadDouble()
{
    if (Peek() != Kind::Number)
        FailKind("a number");
    const NumberToken token = TakeNumber();
    double value = 0;
    const auto result
        = std::from_chars(token.Text.data(), token.Text.data() + token.Text.size(), value);
    // Out of range here can only mean too small: the token check refused the too large.
    if (result.ec == std::errc::result_out_of_range)
        return token.Text[0] == '-' ? -0.0 : 0.0;
    return value;
}

bool JsonPullReader::ReadBool()
{
    if (Peek() != Kind::Boolean)
        FailKind("a boolean");
    if (m_Text[m_Pos] == 't') {
        ExpectLiteral("true");
        return true;
    }
    ExpectLiteral("false");
    return false;
}

QString JsonPullReader::ReadString()
{
    if (Peek() != Kind::String)
        FailKind("a string");
    const std::string_view raw = TakeString();
    if (raw.empty())
        return QString(QLatin1String(""));
    Charge(raw.size() * sizeof(char16_t));
    QString text(qsizetype(raw.size()), Qt::Uninitialized);
    text.truncate(DecodeString(raw, reinterpret_cast<char16_t *>(text.data())));
    return text;
}

std::optional<QString> JsonPullReader::ReadNullableString()
{
    if (TryReadNull())
        return std::nullopt;
    return ReadString();
}

DateTime JsonPullReader::ReadDateTime()
{
    const QString text = ReadString();
    if (const auto parsed = DateTime::TryParseIsoWithZone(text))
        return *parsed;
    ThrowInvalidForm(Path(), "date and time", text);
}

TimeSpan JsonPullReader::ReadTimeSpan()
{
    const QString text = ReadString();
    if (const auto parsed = TryParseTimeSpan(text))
        return *parsed;
    ThrowInvalidForm(Path(), "time span", text);
}

QUuid JsonPullReader::ReadGuid()
{
    const QString text = ReadString();
    if (const auto parsed = TryParseGuid(text))
        return *parsed;
    ThrowInvalidForm(Path(), "GUID", text);
}

void JsonPullReader::Skip()
{
    switch (Peek()) {
    case Kind::Object: {
        BeginObject();
        std::string_view name;
        while (NextMember(name))
            Skip();
        return;
    }
    case Kind::Array:
        BeginArray();
        while (NextElement())
            Skip();
        return;
    case Kind::String:
        DecodeString(TakeString(), nullptr);
        return;
    case Kind::Number:
        TakeNumber();
        return;
    case Kind::Boolean:
        ReadBool();
        return;
    case Kind::Null:
        ExpectLiteral("null");
        return;
    }
}

Value JsonPullReader::ReadValue()
{
    Current();
    m_Capturing = true;
    m_CaptureStart = m_Pos;
    struct CaptureEnd
    {
        bool &Capturing;
        ~CaptureEnd() { Capturing = false; }
    } captureEnd{m_Capturing};
    Skip();
    const std::size_t size = m_Pos - m_CaptureStart;
    // The tree is let go of by the caller; what it keeps of it, it charges.
    if (KeptRoom() < size * TreeBytesPerTextByte)
        FailKeptLimit();
    return Parse(m_Text.substr(m_CaptureStart, size), m_MaxDepth - int(m_Frames.size()));
}

void JsonPullReader::ReadEnd()
{
    SkipWhitespace();
    if (!m_Frames.empty())
        FailSyntax("unexpected end of text");
    if (m_Pos != m_Text.size())
        FailSyntax("unexpected text after the root value");
}

std::string JsonPullReader::Path() const
{
    std::string path = "$";
    for (const Frame &frame : m_Frames) {
        if (frame.Count == 0)
            break;
        if (frame.IsObject) {
            const std::string_view name = frame.Name;
            path += '.';
            path += name.substr(0, MaxPathNameBytes);
            if (name.size() > MaxPathNameBytes)
                path += "...";
        } else {
            path = Index(path, frame.Count - 1);
        }
    }
    return path;
}

namespace {

std::optional<std::int32_t> ReadRootInt32(JsonPullReader &reader, std::string_view memberName)
{
    if (reader.Peek() != JsonPullReader::Kind::Object)
        return std::nullopt;
    reader.BeginObject();
    std::string_view name;
    while (reader.NextMember(name)) {
        if (name != memberName) {
            reader.Skip();
            continue;
        }
        if (reader.Peek() != JsonPullReader::Kind::Number)
            return std::nullopt;
        try {
            return reader.ReadInt32();
        } catch (const JsonError &) {
            // A fraction, an exponent or a number beyond 32 bits: no value.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> TryReadRootInt32(std::string_view utf8, std::string_view memberName)
{
    JsonPullReader reader(utf8);
    return ReadRootInt32(reader, memberName);
}

std::optional<std::int32_t> TryReadRootInt32(ByteSource &source, std::string_view memberName)
{
    JsonPullReader reader(source);
    return ReadRootInt32(reader, memberName);
}

} // namespace Qv::Platform::Json
