#include "FaultInjectingFileOperations.h"

#include <Qv.Platform/Exceptions.h>

#include <algorithm>

namespace Qv::TestSupport {

using namespace Qv::Platform;
using Qv::Infrastructure::IFileOperations;
namespace FileErrorCodes = Qv::Platform::FileSystem::ErrorCodes;

FaultInjectingFileOperations::FaultInjectingFileOperations(std::shared_ptr<IFileOperations> inner)
    : m_Inner(std::move(inner))
{ }

int FaultInjectingFileOperations::CountOf(Operation op) const
{
    return int(
        std::count_if(m_Calls.begin(), m_Calls.end(), [op](const Call &c) { return c.Op == op; }));
}

void FaultInjectingFileOperations::Enter(Operation op, const QString &path)
{
    m_Calls.push_back({op, path});
    if (!m_Fault)
        return;
    if (auto error = m_Fault(m_Calls.back()))
        std::rethrow_exception(error);
}

bool FaultInjectingFileOperations::FileExists(const QString &path)
{
    Enter(Operation::FileExists, path);
    return m_Inner->FileExists(path);
}

std::unique_ptr<QIODevice> FaultInjectingFileOperations::CreateForWriting(const QString &path,
                                                                          const QString &reportAs)
{
    Enter(Operation::CreateForWriting, path);
    return m_Inner->CreateForWriting(path, reportAs);
}

void FaultInjectingFileOperations::CloseWritten(QIODevice &device)
{
    Enter(Operation::CloseWritten, {});
    m_Inner->CloseWritten(device);
}

void FaultInjectingFileOperations::ReplaceFile(const QString &source, const QString &target)
{
    Enter(Operation::ReplaceFile, target);
    m_Inner->ReplaceFile(source, target);
}

void FaultInjectingFileOperations::MoveFileNoReplace(const QString &source, const QString &target)
{
    Enter(Operation::MoveFileNoReplace, target);
    m_Inner->MoveFileNoReplace(source, target);
}

void FaultInjectingFileOperations::DeleteFile(const QString &path)
{
    Enter(Operation::DeleteFile, path);
    m_Inner->DeleteFile(path);
}

qint64 FaultInjectingFileOperations::FileSize(const QString &path)
{
    Enter(Operation::FileSize, path);
    return m_Inner->FileSize(path);
}

namespace {

// Counts what is read through it.
class CountingReader final : public Qv::Platform::FileSystem::FileReader
{
public:
    CountingReader(std::unique_ptr<FileReader> inner, std::shared_ptr<std::atomic<qint64>> count)
        : m_Inner(std::move(inner))
        , m_Count(std::move(count))
    { }

    std::size_t Read(char *buffer, std::size_t maxBytes) override
    {
        const std::size_t read = m_Inner->Read(buffer, maxBytes);
        *m_Count += qint64(read);
        return read;
    }
    void Rewind() override { m_Inner->Rewind(); }

private:
    std::unique_ptr<FileReader> m_Inner;
    std::shared_ptr<std::atomic<qint64>> m_Count;
};

} // namespace

std::unique_ptr<Qv::Platform::FileSystem::FileReader>
FaultInjectingFileOperations::OpenForReading(const QString &path, qint64 maxBytes,
                                             std::stop_token token)
{
    Enter(Operation::OpenForReading, path);
    return std::make_unique<CountingReader>(
        m_Inner->OpenForReading(path, maxBytes, std::move(token)), m_BytesRead);
}

void FaultInjectingFileOperations::ReadInto(const QString &path, QIODevice &target)
{
    Enter(Operation::ReadInto, path);
    m_Inner->ReadInto(path, target);
}

void FaultInjectingFileOperations::CreateDirectories(const QString &path)
{
    Enter(Operation::CreateDirectories, path);
    m_Inner->CreateDirectories(path);
}

QString FaultInjectingFileOperations::ResolveSymbolicLinks(const QString &path)
{
    Enter(Operation::ResolveSymbolicLinks, path);
    return m_Inner->ResolveSymbolicLinks(path);
}

QStringList FaultInjectingFileOperations::EntryNames(const QString &folder)
{
    Enter(Operation::EntryNames, folder);
    return m_Inner->EntryNames(folder);
}

bool FaultInjectingFileOperations::TryDeleteAbandoned(const QString &path,
                                                      std::chrono::seconds minAge)
{
    Enter(Operation::TryDeleteAbandoned, path);
    return m_Inner->TryDeleteAbandoned(path, minAge);
}

std::exception_ptr FaultInjectingFileOperations::SharingViolation(const QString &path)
{
    return std::make_exception_ptr(IOError(
        QStringLiteral("The process cannot access the file '%1' because it is being used by "
                       "another process.")
            .arg(path),
        nullptr, FileErrorCodes::SharingViolation));
}

std::exception_ptr FaultInjectingFileOperations::AccessDenied(const QString &path)
{
    return std::make_exception_ptr(
        UnauthorizedAccessError(QStringLiteral("Access to the path '%1' is denied.").arg(path)));
}

} // namespace Qv::TestSupport
