#include "FileOperations.h"

namespace Qv::Infrastructure {

namespace FileSystem = Qv::Platform::FileSystem;

namespace {

class SystemFileOperations final : public IFileOperations
{
public:
    bool FileExists(const QString &path) override { return FileSystem::IsFile(path); }
    std::unique_ptr<QIODevice> CreateForWriting(const QString &path,
                                                const QString &reportAs) override
    {
        return FileSystem::CreateNew(path, reportAs);
    }
    void CloseWritten(QIODevice &device) override { FileSystem::Commit(device); }
    void ReplaceFile(const QString &source, const QString &target) override
    {
        FileSystem::Replace(source, target);
    }
    void MoveFileNoReplace(const QString &source, const QString &target) override
    {
        FileSystem::MoveNoReplace(source, target);
    }
    void DeleteFile(const QString &path) override { FileSystem::Remove(path); }
    qint64 FileSize(const QString &path) override { return FileSystem::FileSize(path); }
    std::unique_ptr<FileSystem::FileReader> OpenForReading(const QString &path, qint64 maxBytes,
                                                           std::stop_token token) override
    {
        return FileSystem::OpenForReading(path, maxBytes, std::move(token));
    }
    void ReadInto(const QString &path, QIODevice &target) override
    {
        FileSystem::ReadInto(path, target);
    }
    void CreateDirectories(const QString &path) override { FileSystem::CreateDirectories(path); }
    QString ResolveSymbolicLinks(const QString &path) override
    {
        return FileSystem::ResolveSymbolicLinks(path);
    }
    QStringList EntryNames(const QString &folder) override
    {
        return FileSystem::EntryNames(folder);
    }
    bool TryDeleteAbandoned(const QString &path, std::chrono::seconds minAge) override
    {
        return FileSystem::TryRemoveAbandoned(path, minAge);
    }
};

} // namespace

std::shared_ptr<IFileOperations> IFileOperations::System()
{
    static const std::shared_ptr<IFileOperations> instance
        = std::make_shared<SystemFileOperations>();
    return instance;
}

} // namespace Qv::Infrastructure
