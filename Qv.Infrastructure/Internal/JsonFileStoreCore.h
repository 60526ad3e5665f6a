#pragma once

#include "../AtomicFileWriter.h"

#include <Qv.Platform/Logger.h>

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QString>

#include <functional>
#include <stop_token>

namespace Qv::Infrastructure::Internal {

// The file side of JsonFileStore, independent of the document type: loading with its warnings
// and the degraded flag, the backup before overwriting a degraded file, and the atomic save.
class JsonFileStoreCore
{
public:
    // Reads the document out of the open file, which holds at least one byte; throws a JSON,
    // format or data error when its bytes are not a document.
    using Consume = std::function<void(Qv::Platform::FileSystem::FileReader &file)>;

    JsonFileStoreCore(QString filePath, Qv::Platform::Logger logger,
                      std::shared_ptr<IFileOperations> files,
                      std::shared_ptr<Qv::Platform::IClock> clock);

    const QString &FilePath() const { return m_FilePath; }
    QString BackupFilePath() const { return m_FilePath + QStringLiteral(".bak"); }
    bool LastLoadDegraded() const { return m_LastLoadDegraded; }
    const Qv::Platform::Logger &Logger() const { return m_Logger; }

    void Load(const Consume &consume);
    QCoro::Task<void> LoadAsync(Consume consume, std::stop_token token);
    QCoro::Task<void> SaveAsync(std::function<QByteArray()> serialize, std::stop_token token);

private:
    enum class Outcome { Done, Retry };
    // One read attempt; an I/O or access error is handed back when retrying is allowed.
    Outcome Attempt(const Consume &consume, bool mayRetry, std::exception_ptr &retryError);
    QCoro::Task<void> BackUpAsync(std::stop_token token);

    QString m_FilePath;
    Qv::Platform::Logger m_Logger;
    std::shared_ptr<IFileOperations> m_Files;
    std::shared_ptr<Qv::Platform::IClock> m_Clock;
    AtomicFileWriter m_Writer;
    bool m_LastLoadDegraded = false;
};

} // namespace Qv::Infrastructure::Internal
