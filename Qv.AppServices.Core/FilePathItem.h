#pragma once

#include <QString>

namespace Qv::AppServices::Core {

// One recent-files entry: the full path of a workspace file.
class FilePathItem final
{
public:
    explicit FilePathItem(const QString &filePath)
        : m_FilePath(filePath)
    { }

    const QString &FilePath() const { return m_FilePath; }

    // Ordinal, case-sensitive.
    friend bool operator==(const FilePathItem &a, const FilePathItem &b)
    {
        return a.m_FilePath == b.m_FilePath;
    }

private:
    QString m_FilePath;
};

} // namespace Qv::AppServices::Core
