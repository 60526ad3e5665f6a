#pragma once

#include <Qv.Infrastructure/FileOperations.h>

#include <atomic>
#include <exception>
#include <functional>
#include <vector>

namespace Qv::TestSupport {

// Passes every call to another IFileOperations unless a rule makes it fail first: the seam
// through which tests make writes, reads, copies and moves fail on demand.
class FaultInjectingFileOperations final : public Qv::Infrastructure::IFileOperations
{
public:
    enum class Operation {
        FileExists,
        CreateForWriting,
        CloseWritten,
        ReplaceFile,
        MoveFileNoReplace,
        DeleteFile,
        FileSize,
        OpenForReading,
        ReadInto,
        CreateDirectories,
        ResolveSymbolicLinks,
        EntryNames,
        TryDeleteAbandoned
    };

    struct Call
    {
        Operation Op;
        QString Path;
    };

    // Given each call before it runs; returning an error makes the call fail with it.
    using Fault = std::function<std::exception_ptr(const Call &call)>;

    explicit FaultInjectingFileOperations(std::shared_ptr<Qv::Infrastructure::IFileOperations> inner
                                          = Qv::Infrastructure::IFileOperations::System());

    void SetFault(Fault fault) { m_Fault = std::move(fault); }
    // Every call so far, in order.
    const std::vector<Call> &Calls() const { return m_Calls; }
    int CountOf(Operation op) const;
    // The bytes read so far from the files that OpenForReading opened.
    qint64 BytesRead() const { return *m_BytesRead; }

    bool FileExists(const QString &path) override;
    std::unique_ptr<QIODevice> CreateForWriting(const QString &path,
                                                const QString &reportAs) override;
    void CloseWritten(QIODevice &device) override;
    void ReplaceFile(const QString &source, const QString &target) override;
    void MoveFileNoReplace(const QString &source, const QString &target) override;
    void DeleteFile(const QString &path) override;
    qint64 FileSize(const QString &path) override;
    std::unique_ptr<Qv::Platform::FileSystem::FileReader>
    OpenForReading(const QString &path, qint64 maxBytes, std::stop_token token) override;
    void ReadInto(const QString &path, QIODevice &target) override;
    void CreateDirectories(const QString &path) override;
    QString ResolveSymbolicLinks(const QString &path) override;
    QStringList EntryNames(const QString &folder) override;
    bool TryDeleteAbandoned(const QString &path, std::chrono::seconds minAge) override;

    // Ready-made errors: a Windows-style sharing violation (transient) and denied access.
    static std::exception_ptr SharingViolation(const QString &path);
    static std::exception_ptr AccessDenied(const QString &path);

private:
    void Enter(Operation op, const QString &path);

    std::shared_ptr<Qv::Infrastructure::IFileOperations> m_Inner;
    Fault m_Fault;
    std::vector<Call> m_Calls;
    // Shared with the readers handed out, which may outlive this object and read on other
    // threads.
    std::shared_ptr<std::atomic<qint64>> m_BytesRead = std::make_shared<std::atomic<qint64>>(0);
};

} // namespace Qv::TestSupport
