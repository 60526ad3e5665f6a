#include "WorkspaceRepositoryBase.h"

#include <limits>

namespace Qv::AppShell::Services::Internal {

std::shared_ptr<Library::DataGridLayout> CopyOf(const Library::DataGridLayout &layout)
{
    std::vector<std::shared_ptr<Library::ColumnLayout>> columns;
    for (const std::shared_ptr<Library::ColumnLayout> &column : *layout.ColumnLayouts()) {
        if (column)
            columns.push_back(std::make_shared<Library::ColumnLayout>(*column));
    }
    auto copy = std::make_shared<Library::DataGridLayout>();
    copy->SetColumnLayouts(std::make_shared<Library::ColumnLayoutList>(std::move(columns)));
    return copy;
}

std::optional<std::int32_t> TryReadSchemaVersion(const Platform::Json::Value &root)
{
    if (!root.is_object())
        return std::nullopt;
    // The first member of that name decides, as a forward walk through the file would.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "SchemaVersion")
            continue;
        const Platform::Json::Value &value = it.value();
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                const auto number = value.get<std::uint64_t>();
                if (number <= std::uint64_t(std::numeric_limits<std::int32_t>::max()))
                    return std::int32_t(number);
                return std::nullopt;
            }
            const auto number = value.get<std::int64_t>();
            if (number >= std::numeric_limits<std::int32_t>::min()
                && number <= std::numeric_limits<std::int32_t>::max())
                return std::int32_t(number);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool ReassignIdIfAlreadyClaimed(RecordGenerators::Studies::IStudy &study, QSet<QUuid> &claimed)
{
    if (!claimed.contains(study.Id())) {
        claimed.insert(study.Id());
        return false;
    }
    const QUuid renewed = QUuid::createUuid();
    study.SetId(renewed);
    claimed.insert(renewed);
    return true;
}

QString SchemaVersionTooHighMessage(std::int32_t version, std::int32_t supported,
                                    const QString &productName)
{
    return QStringLiteral("This workspace file uses schema version %1, but this version of %2 "
                          "supports up to version %3. Please update %2 to open this file.")
        .arg(QString::number(version), productName, QString::number(supported));
}

QString WorkspaceNameOf(const QString &filePath)
{
    return QFileInfo(filePath).completeBaseName();
}

} // namespace Qv::AppShell::Services::Internal
