#include "MemberTokenReader.h"

#include <Qv.Platform/Exceptions.h>

#include <optional>

namespace Qv::SwissEphemeris::JsonConverters::Internal {

namespace Json = Platform::Json;

namespace {

// The parser's callbacks; depth 1 holds the object's own members.
class Handler final
{
public:
    using number_integer_t = Json::Value::number_integer_t;
    using number_unsigned_t = Json::Value::number_unsigned_t;
    using number_float_t = Json::Value::number_float_t;
    using string_t = Json::Value::string_t;
    using binary_t = Json::Value::binary_t;

    Handler(const char *typeName, const MemberTokenReader::Knows &knows,
            const MemberTokenReader::ReadMember &read)
        : m_TypeName(QString::fromLatin1(typeName))
        , m_Knows(knows)
        , m_Read(read)
    { }

    bool null() { return Scalar(Json::Value(nullptr)); }
    bool boolean(bool v) { return Scalar(Json::Value(v)); }
    bool number_integer(number_integer_t v) { return Scalar(Json::Value(v)); }
    bool number_unsigned(number_unsigned_t v) { return Scalar(Json::Value(v)); }
    bool number_float(number_float_t v, const string_t &) { return Scalar(Json::Value(v)); }
    bool string(string_t &v) { return Scalar(Json::Value(std::move(v))); }
    bool binary(binary_t &) { return Scalar(Json::Value(nullptr)); }

    bool start_object(std::size_t)
    {
        if (m_Depth == 0 && m_Started)
            FailNotOneObject();
        m_Started = true;
        return Enter(Json::Value::object());
    }
    bool end_object() { return Leave(); }
    bool start_array(std::size_t)
    {
        if (m_Depth == 0)
            FailNotOneObject();
        return Enter(Json::Value::array());
    }
    bool end_array() { return Leave(); }
    bool key(string_t &name)
    {
        if (m_Depth == 1) {
            m_Known = m_Knows(name);
            m_Key = std::move(name);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error)
    {
        if (m_Depth >= 1 && m_Key && !m_Known)
            throw Platform::JsonError(
                QStringLiteral("The unknown %1 member \"%2\" has an incomplete value.")
                    .arg(m_TypeName, QString::fromStdString(*m_Key)));
        throw Platform::JsonError(QString::fromUtf8(error.what()));
    }

private:
    [[noreturn]] void FailNotOneObject() const
    {
        throw Platform::JsonError(QStringLiteral("A %1 must be one JSON object.").arg(m_TypeName));
    }
    bool Enter(const Json::Value &emptyOfKind)
    {
        if (m_Depth == 1 && m_Known) {
            // Only the member's reader can say whether it takes this kind; it never takes the
            // contents, which are skipped.
            m_Read(*m_Key, emptyOfKind);
            m_Known = false;
        }
        if (++m_Depth > Json::DefaultMaxDepth)
            throw Platform::JsonError(
                QStringLiteral("The JSON text is nested deeper than %1 levels.")
                    .arg(Json::DefaultMaxDepth));
        return true;
    }
    bool Leave()
    {
        --m_Depth;
        ValueEnded();
        return true;
    }
    bool Scalar(const Json::Value &value)
    {
        if (m_Depth == 0)
            FailNotOneObject();
        if (m_Depth == 1 && m_Known)
            m_Read(*m_Key, value);
        ValueEnded();
        return true;
    }
    // A member's value is complete once the reader is back at the object's own level.
    void ValueEnded()
    {
        if (m_Depth == 1) {
            m_Key.reset();
            m_Known = false;
        }
    }

    QString m_TypeName;
    const MemberTokenReader::Knows &m_Knows;
    const MemberTokenReader::ReadMember &m_Read;
    int m_Depth = 0;
    bool m_Started = false;
    std::optional<std::string> m_Key;
    bool m_Known = false;
};

} // namespace

void MemberTokenReader::ReadObject(std::string_view utf8, const char *typeName, const Knows &knows,
                                   const ReadMember &read)
{
    Handler handler(typeName, knows, read);
    Json::Value::sax_parse(utf8, &handler);
}

} // namespace Qv::SwissEphemeris::JsonConverters::Internal
