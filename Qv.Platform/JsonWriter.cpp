#include "JsonWriter.h"

#include "Exceptions.h"

#include <QIODevice>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Qv::Platform::Json {

namespace {

[[noreturn]] void Misuse(const char *what)
{
    throw InvalidOperationError(
        QStringLiteral("Invalid JSON writer call: %1.").arg(QString::fromLatin1(what)));
}

constexpr char HexDigits[] = "0123456789ABCDEF";

char *PutHex4(char *p, char16_t unit)
{
    *p++ = '\\';
    *p++ = 'u';
    *p++ = HexDigits[(unit >> 12) & 0xF];
    *p++ = HexDigits[(unit >> 8) & 0xF];
    *p++ = HexDigits[(unit >> 4) & 0xF];
    *p++ = HexDigits[unit & 0xF];
    return p;
}

// The widest form of one UTF-16 unit: \uXXXX.
constexpr qsizetype MaxEscapedBytesPerUnit = 6;

// Appends the quoted, escaped text of UTF-16 units (or Latin-1 bytes). Written straight into the
// output's spare room: files hold millions of strings. On invalid UTF-16 the output is left as it
// was.
template<typename Unit>
void AppendEscaped(QByteArray &out, const Unit *units, qsizetype size)
{
    const qsizetype start = out.size();
    out.resize(start + 2 + size * MaxEscapedBytesPerUnit);
    char *p = out.data() + start;
    *p++ = '"';
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        if (c >= 0x20 && c <= 0x7E) {
            switch (c) {
            case u'\\':
                *p++ = '\\';
                *p++ = '\\';
                continue;
            case u'"':
            case u'&':
            case u'\'':
            case u'+':
            case u'<':
            case u'>':
            case u'`':
                p = PutHex4(p, c);
                continue;
            default:
                *p++ = char(c);
                continue;
            }
        }
        switch (c) {
        case u'\n':
            *p++ = '\\';
            *p++ = 'n';
            continue;
        case u'\r':
            *p++ = '\\';
            *p++ = 'r';
            continue;
        case u'\t':
            *p++ = '\\';
            *p++ = 't';
            continue;
        case u'\b':
            *p++ = '\\';
            *p++ = 'b';
            continue;
        case u'\f':
            *p++ = '\\';
            *p++ = 'f';
            continue;
        default:
            break;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            p = PutHex4(p, c);
            p = PutHex4(p, units[i + 1]);
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c)) {
            out.truncate(start);
            // Invalid UTF-16 has no faithful JSON form; refuse it rather than write a broken file.
            throw ArgumentError(QStringLiteral("Cannot write invalid UTF-16 text to JSON."),
                                QStringLiteral("value"));
        }
        p = PutHex4(p, c);
    }
    *p++ = '"';
    out.truncate(p - out.constData());
}

void AppendEscaped(QByteArray &out, QStringView text)
{
    AppendEscaped(out, text.utf16(), text.size());
}

} // namespace

QByteArray FormatDouble(double value)
{
    if (!std::isfinite(value))
        throw JsonError(
            QStringLiteral("NaN and infinite numbers cannot be written as JSON numbers."));
    // Negative zero reads back as the integer 0, so "-0" would make a file differ from its own
    // re-read (and merges would take it for a change made elsewhere).
    if (value == 0.0)
        return QByteArrayLiteral("0");
    // Shortest round-trip digits in scientific form, e.g. "1.2345e+02" or "-5e-324".
    char buffer[64];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string sci(buffer, result.ptr);
    bool negative = false;
    if (!sci.empty() && sci[0] == '-') {
        negative = true;
        sci.erase(0, 1);
    }
    const auto ePos = sci.find('e');
    std::string mantissa = sci.substr(0, ePos);
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    std::string digits;
    for (char ch : mantissa) {
        if (ch != '.')
            digits += ch;
    }
    // Zero comes out as "0e+00"; keep its single digit.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0.";
        out.append(std::size_t(-exponent - 1), '0');
        out += digits;
    } else {
        const auto intDigits = std::size_t(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits;
            out.append(intDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, intDigits);
            out += '.';
            out.append(digits, intDigits, std::string::npos);
        }
    }
    return QByteArray::fromStdString(out);
}

QByteArray QuoteString(QStringView value)
{
    QByteArray out;
    AppendEscaped(out, value);
    return out;
}

JsonWriter::JsonWriter(WriterOptions options)
    : m_Options(options)
{ }

JsonWriter::JsonWriter(WriterOptions options, QIODevice *sink)
    : m_Options(options)
    , m_Sink(sink)
{
    if (!sink)
        throw ArgumentNullError(QStringLiteral("sink"));
    // The chunk is reused: fresh memory for every piece would cost more than the writing.
    m_Out.reserve(SinkChunkBytes + SinkChunkBytes / 8);
}

void JsonWriter::FlushToSink()
{
    if (m_Out.isEmpty())
        return;
    // A file device's error names the file and the system's cause, as the user should read it.
    if (m_Sink->write(m_Out) != m_Out.size()) {
        const QString cause = m_Sink->errorString();
        throw IOError(cause.isEmpty() ? QStringLiteral("The JSON text could not be written.")
                                      : cause);
    }
    m_Out.truncate(0);
}

void JsonWriter::AfterValue()
{
    m_RootDone = m_Stack.empty();
    if (m_RootDone && m_Sink)
        FlushToSink();
}

void JsonWriter::LineBreakAndIndent(std::size_t depth)
{
    m_Out += m_Options.LineEnd == NewLine::CrLf ? "\r\n" : "\n";
    m_Out.append(qsizetype(depth * 2), ' ');
}

void JsonWriter::BeforeValue()
{
    if (m_Stack.empty()) {
        if (m_RootDone)
            Misuse("a second root value");
        return;
    }
    auto &frame = m_Stack.back();
    if (frame.IsObject) {
        if (!m_NameWritten)
            Misuse("a value inside an object without a member name");
        m_NameWritten = false;
        return;
    }
    if (frame.HasItems)
        m_Out += ',';
    if (m_Options.Indented)
        LineBreakAndIndent(m_Stack.size());
    frame.HasItems = true;
}

void JsonWriter::BeforeName()
{
    MaybeFlush();
    if (m_Stack.empty() || !m_Stack.back().IsObject || m_NameWritten)
        Misuse("a member name outside an object");
    auto &frame = m_Stack.back();
    if (frame.HasItems)
        m_Out += ',';
    if (m_Options.Indented)
        LineBreakAndIndent(m_Stack.size());
    frame.HasItems = true;
}

void JsonWriter::Name(QStringView name)
{
    BeforeName();
    AppendEscaped(m_Out, name);
    m_Out += m_Options.Indented ? ": " : ":";
    m_NameWritten = true;
}

void JsonWriter::Name(const char *latin1Name)
{
    BeforeName();
    AppendEscaped(m_Out, reinterpret_cast<const unsigned char *>(latin1Name),
                  qsizetype(std::strlen(latin1Name)));
    m_Out += m_Options.Indented ? ": " : ":";
    m_NameWritten = true;
}

void JsonWriter::Open(char bracket)
{
    if (int(m_Stack.size()) >= m_Options.MaxDepth)
        throw JsonError(QStringLiteral("The JSON value is nested deeper than %1 levels.")
                            .arg(m_Options.MaxDepth));
    MaybeFlush();
    BeforeValue();
    m_Out += bracket;
    m_Stack.push_back({bracket == '{', false});
}

void JsonWriter::Close(char bracket)
{
    const bool isObject = bracket == '}';
    if (m_Stack.empty() || m_Stack.back().IsObject != isObject || m_NameWritten)
        Misuse("an unmatched closing bracket");
    const bool hadItems = m_Stack.back().HasItems;
    m_Stack.pop_back();
    if (hadItems && m_Options.Indented)
        LineBreakAndIndent(m_Stack.size());
    m_Out += bracket;
    if (m_Stack.empty())
        AfterValue();
}

void JsonWriter::BeginObject()
{
    Open('{');
}

void JsonWriter::EndObject()
{
    Close('}');
}

void JsonWriter::BeginArray()
{
    Open('[');
}

void JsonWriter::EndArray()
{
    Close(']');
}

void JsonWriter::Null()
{
    MaybeFlush();
    BeforeValue();
    m_Out += "null";
    AfterValue();
}

void JsonWriter::Bool(bool value)
{
    MaybeFlush();
    BeforeValue();
    m_Out += value ? "true" : "false";
    AfterValue();
}

void JsonWriter::Int64(std::int64_t value)
{
    MaybeFlush();
    BeforeValue();
    m_Out += QByteArray::number(qlonglong(value));
    AfterValue();
}

void JsonWriter::Double(double value)
{
    const auto text = FormatDouble(value);
    MaybeFlush();
    BeforeValue();
    m_Out += text;
    AfterValue();
}

void JsonWriter::String(QStringView value)
{
    WriteString(value.utf16(), value.size());
}

void JsonWriter::String(QLatin1StringView value)
{
    WriteString(reinterpret_cast<const unsigned char *>(value.data()), value.size());
}

template<typename Unit>
void JsonWriter::WriteString(const Unit *units, qsizetype size)
{
    MaybeFlush();
    // The separator goes first; a refused text takes it back, so a caught failure leaves the
    // writer as it was.
    const qsizetype mark = m_Out.size();
    const bool nameWritten = m_NameWritten;
    const bool hadItems = !m_Stack.empty() && m_Stack.back().HasItems;
    BeforeValue();
    try {
        AppendEscaped(m_Out, units, size);
    } catch (...) {
        m_Out.truncate(mark);
        m_NameWritten = nameWritten;
        if (!m_Stack.empty())
            m_Stack.back().HasItems = hadItems;
        throw;
    }
    AfterValue();
}

void JsonWriter::NullableString(const QString &value)
{
    if (value.isNull())
        Null();
    else
        String(value);
}

void JsonWriter::Write(const Value &value)
{
    switch (value.type()) {
    case Value::value_t::null:
        Null();
        break;
    case Value::value_t::boolean:
        Bool(value.get<bool>());
        break;
    case Value::value_t::number_integer:
        Int64(value.get<std::int64_t>());
        break;
    case Value::value_t::number_unsigned: {
        const auto u = value.get<std::uint64_t>();
        MaybeFlush();
        BeforeValue();
        m_Out += QByteArray::number(qulonglong(u));
        AfterValue();
        break;
    }
    case Value::value_t::number_float:
        Double(value.get<double>());
        break;
    case Value::value_t::string: {
        const auto &s = value.get_ref<const std::string &>();
        String(QString::fromUtf8(s.data(), qsizetype(s.size())));
        break;
    }
    case Value::value_t::array:
        BeginArray();
        for (const auto &element : value)
            Write(element);
        EndArray();
        break;
    case Value::value_t::object:
        BeginObject();
        for (auto it = value.begin(); it != value.end(); ++it) {
            Name(QString::fromUtf8(it.key().data(), qsizetype(it.key().size())));
            Write(it.value());
        }
        EndObject();
        break;
    default:
        throw JsonError(QStringLiteral("The JSON value has a kind that cannot be written."));
    }
}

QByteArray Serialize(const Value &value, WriterOptions options)
{
    JsonWriter writer(options);
    writer.Write(value);
    return writer.Bytes();
}

} // namespace Qv::Platform::Json
