#include "MemberTokenReader.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonPullReader.h>

namespace Qv::SwissEphemeris::JsonConverters::Internal {

namespace Json = Platform::Json;

void MemberTokenReader::ReadObject(std::string_view utf8, const char *typeName, const Knows &knows,
                                   const ReadMember &read)
{
    const QString type = QString::fromLatin1(typeName);
    Json::JsonPullReader reader(utf8);
    if (reader.Peek() != Json::JsonPullReader::Kind::Object)
        throw Platform::JsonError(QStringLiteral("A %1 must be one JSON object.").arg(type));
    reader.BeginObject();
    std::string_view name;
    while (reader.NextMember(name)) {
        const std::string member(name);
        if (knows(member)) {
            read(member, reader.ReadValue());
            continue;
        }
        try {
            reader.Skip();
        } catch (const Platform::JsonError &) {
            // Only running out of text makes a skipped value incomplete; any other fault keeps
            // the reader's own account.
            if (reader.Offset() < utf8.size())
                throw;
            throw Platform::JsonError(
                QStringLiteral("The unknown %1 member \"%2\" has an incomplete value.")
                    .arg(type, QString::fromStdString(member)));
        }
    }
    reader.ReadEnd();
}

} // namespace Qv::SwissEphemeris::JsonConverters::Internal
