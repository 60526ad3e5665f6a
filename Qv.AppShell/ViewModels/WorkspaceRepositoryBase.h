#pragma once

#include "IWorkspaceRepository.h"

#include <Qv.AppShell.Models/NullWorkspaceError.h>
#include <Qv.AppShell.Models/WorkspaceDocument.h>
#include <Qv.AppShell.Models/WorkspaceFileEncoding.h>
#include <Qv.AppShell/ProductIdentity.h>
#include <Qv.AppShell/ViewModels/WorkspaceViewModelCore.h>
#include <Qv.Controls.SwissEph/ViewModels/EphemerisGeneratorStudyViewModel.h>
#include <Qv.Infrastructure/AtomicFileWriter.h>
#include <Qv.Infrastructure/FileOperations.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/BulkWork.h>
#include <Qv.Platform/Cancellation.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonWriter.h>
#include <Qv.RecordGenerators/Studies/IStudy.h>

#include <QCoro/QCoroFuture>

#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <any>
#include <optional>
#include <type_traits>

namespace Qv::AppShell::ViewModels {

namespace Internal {

// What the worker thread made of a workspace file.
template<typename TDocument>
struct ReadWorkspaceFile
{
    std::shared_ptr<TDocument> Document;
    // The plain data of a legacy file, when the file has no schema version.
    std::optional<std::any> LegacyData;
    std::exception_ptr Error;
};

// A new layout with a new column list holding copies of the columns.
std::shared_ptr<Library::DataGridLayout> CopyOf(const Library::DataGridLayout &layout);

// The "SchemaVersion" of the file's top-level object: found only when its value is a JSON integer
// that fits 32 bits; members of nested values are never looked at, and the walk stops at the
// member. Malformed text met before it fails with JsonError. Reads the file from where it is.
std::optional<std::int32_t> TryReadSchemaVersion(Platform::ByteSource &file);

// Keeps the study's id the first time it is met; gives a repeated id a new random one. True
// when it gave a new id.
bool ReassignIdIfAlreadyClaimed(RecordGenerators::Studies::IStudy &study, QSet<QUuid> &claimed);

// The message for a file of a schema version above the supported one.
QString SchemaVersionTooHighMessage(std::int32_t version, std::int32_t supported,
                                    const QString &productName);

// The name a workspace takes from its file: the file name without folder and last extension.
QString WorkspaceNameOf(const QString &filePath);

} // namespace Internal

// The application-independent half of opening and saving workspace files: recognising the
// current and the legacy form, the schema-version check, repairing repeated study ids, pairing
// studies with their grid layouts, naming the workspace after its file, and writing every file
// atomically. The application supplies its identity, the JSON contracts of its document and of
// its legacy form, and the factories of its view models.
//
// Files are read and parsed on a worker thread; view models are built on the caller's (UI)
// thread, one study per turn of its event loop. A save copies the workspace before it first
// suspends (the copy shares only what never changes, such as records) and serialises the copy
// into the file on a worker thread, streamed, so that the window keeps painting.
template<typename TWorkspace, typename TSettings, typename TDocument, typename TStudy>
class WorkspaceRepositoryBase : public IWorkspaceRepository<TWorkspace>
{
    static_assert(std::is_base_of_v<WorkspaceViewModelBase<TSettings>, TWorkspace>);
    static_assert(std::is_base_of_v<Models::WorkspaceDocument<TSettings, TStudy>, TDocument>);
    static_assert(std::is_default_constructible_v<TDocument>);
    static_assert(std::is_base_of_v<RecordGenerators::Studies::IStudy, TStudy>);

public:
    using StudyViewModel = Controls::SwissEph::ViewModels::StudyViewModel;
    using StudyViewModels = std::vector<std::unique_ptr<StudyViewModel>>;

    QString ActiveFilePath() const override { return m_ActiveFilePath; }

    std::unique_ptr<TWorkspace> NewWorkspace() override
    {
        std::unique_ptr<TWorkspace> workspace = CreateNewWorkspace();
        m_ActiveFilePath = QString(QLatin1String(""));
        return workspace;
    }

    QCoro::Task<std::unique_ptr<TWorkspace>> OpenWorkspace(QString filePath,
                                                           std::stop_token token = {}) override
    {
        auto reading = ReadOnWorker(filePath, token);
        Internal::ReadWorkspaceFile<TDocument> file = co_await std::move(reading);
        if (file.Error)
            std::rethrow_exception(file.Error);
        Platform::ThrowIfCancellationRequested(token);
        std::unique_ptr<TWorkspace> workspace;
        if (file.LegacyData) {
            workspace = OpenLegacyWorkspace(std::move(*file.LegacyData));
        } else {
            auto building = ToViewModel(std::move(file.Document), token);
            workspace = co_await std::move(building);
        }
        m_ActiveFilePath = filePath;
        co_return workspace;
    }

    QCoro::Task<void> SaveWorkspaceAs(QString filePath, WorkspaceViewModelCore &workspace) override
    {
        return SaveWorkspaceInternal(std::move(filePath), workspace);
    }
    QCoro::Task<void> SaveWorkspace(QString filePath, WorkspaceViewModelCore &workspace) override
    {
        return SaveWorkspaceInternal(std::move(filePath), workspace);
    }

    // The document of a workspace; it shares the workspace's objects, nothing is copied.
    std::shared_ptr<TDocument> ToDocument(WorkspaceViewModelCore &workspace) const
    {
        typename TDocument::StudyList studies;
        studies.reserve(std::size_t(workspace.StudyViewModels().Count()));
        Models::StudyLayoutMap layouts;
        for (StudyViewModel *study : workspace.StudyViewModels()) {
            auto model = std::dynamic_pointer_cast<TStudy>(study->Study());
            if (!model)
                throw Platform::InvalidCastError(
                    QStringLiteral("A study of this workspace is not a study model this "
                                   "application can save."));
            studies.push_back(model);
            const auto *holder = qobject_cast<
                const Controls::SwissEph::ViewModels::EphemerisGeneratorStudyViewModel *>(study);
            if (holder && holder->DataGridLayout()
                && holder->DataGridLayout()->ColumnLayouts()->Count() > 0)
                layouts.Set(model->Id(), holder->DataGridLayout());
        }
        auto document = std::make_shared<TDocument>();
        document->SetSchemaVersion(TDocument::CurrentSchemaVersion);
        document->SetWorkspace(workspace.Workspace());
        document->SetDefaultSettings(
            std::static_pointer_cast<TSettings>(workspace.DefaultSettings()));
        document->SetStudies(std::move(studies));
        document->SetStudyLayouts(std::move(layouts));
        return document;
    }

protected:
    // files replaces the file system (tests make it fail); writes go through the atomic writer.
    explicit WorkspaceRepositoryBase(std::shared_ptr<Infrastructure::IFileOperations> files
                                     = Infrastructure::IFileOperations::System(),
                                     std::shared_ptr<Platform::IClock> clock
                                     = Platform::SystemClock::Instance())
        : m_Files(files)
        , m_Writer(std::move(files), std::move(clock))
    { }

    // The application's name for messages.
    virtual const ProductIdentity &Product() const = 0;
    // The current form (the document's JSON contract). Reading runs on a worker thread, from
    // the file's start as its bytes arrive, within what its text may make the program keep; it
    // ends with OperationCanceledError soon after the token stops, and gives nullptr for a file
    // that holds JSON null. Writing streams the file's bytes into the sink on a worker thread.
    virtual std::shared_ptr<TDocument> ReadDocument(Platform::FileSystem::FileReader &file,
                                                    std::stop_token token) const = 0;
    virtual void WriteDocument(const TDocument &document, QIODevice &sink) const = 0;
    // A study as it is now, in a copy that shares nothing the UI thread may change later.
    virtual std::shared_ptr<TStudy> SnapshotStudy(const TStudy &study) const = 0;
    // The legacy form (the workspace view model's JSON contract), in two steps: the plain data
    // of a file, on a worker thread (an empty value for a file that holds JSON null); then the
    // workspace view model made from it, on the UI thread. Stops as ReadDocument does.
    virtual std::any ReadLegacyWorkspace(Platform::FileSystem::FileReader &file,
                                         std::stop_token token) const = 0;
    virtual std::unique_ptr<TWorkspace> CreateLegacyWorkspace(std::any data) = 0;
    virtual std::unique_ptr<TWorkspace> CreateNewWorkspace() = 0;
    // Fails for a study kind the application does not know.
    virtual std::unique_ptr<StudyViewModel> CreateStudyViewModel(std::shared_ptr<TStudy> study) = 0;
    virtual std::unique_ptr<TWorkspace> CreateWorkspace(TDocument &document,
                                                        StudyViewModels studyViewModels)
        = 0;
    // Repairs an opened workspace.
    virtual void RehydrateWorkspace(TWorkspace &workspace) = 0;

private:
    QCoro::Task<Internal::ReadWorkspaceFile<TDocument>> ReadOnWorker(const QString &filePath,
                                                                     std::stop_token token)
    {
        // The worker touches the file seam and the reading contracts, which keep no state.
        auto files = m_Files;
        const QString productName = Product().Name();
        // A large file keeps its thread busy for seconds: it runs as bulk work, behind the UI.
        QFuture<Internal::ReadWorkspaceFile<TDocument>> work = QtConcurrent::run(
            &Platform::BulkWorkPool(), [this, files, productName, filePath, token] {
                Platform::LowerCurrentThreadPriority();
                Internal::ReadWorkspaceFile<TDocument> file;
                try {
                    // Read twice as it arrives, never held whole: first up to its version, then
                    // in the form that tells.
                    const auto reader
                        = files->OpenForReading(filePath, TDocument::MaxFileBytes, token);
                    Models::RefuseForeignEncoding(*reader);
                    const std::optional<std::int32_t> version
                        = Internal::TryReadSchemaVersion(*reader);
                    reader->Rewind();
                    if (!version) {
                        std::any legacy = ReadLegacyWorkspace(*reader, token);
                        if (!legacy.has_value())
                            throw Models::NullWorkspaceError(QStringLiteral("workspaceViewModel"));
                        file.LegacyData = std::move(legacy);
                    } else {
                        if (*version > TDocument::CurrentSchemaVersion)
                            throw Platform::InvalidDataError(Internal::SchemaVersionTooHighMessage(
                                *version, TDocument::CurrentSchemaVersion, productName));
                        file.Document = ReadDocument(*reader, token);
                        if (!file.Document)
                            throw Models::NullWorkspaceError(QStringLiteral("document"));
                    }
                } catch (...) {
                    file.Error = std::current_exception();
                }
                return file;
            });
        co_return co_await std::move(work);
    }

    // The study view models are built one per turn of the event loop, so that the UI thread
    // stays responsive while a large workspace opens; the workspace only takes them at the end.
    QCoro::Task<std::unique_ptr<TWorkspace>> ToViewModel(std::shared_ptr<TDocument> held,
                                                         std::stop_token token)
    {
        TDocument &document = *held;
        if (!document.Studies())
            throw Platform::InvalidDataError(
                QStringLiteral("The workspace file is damaged: it holds no list of studies."));
        if (!document.Workspace())
            throw Platform::InvalidDataError(
                QStringLiteral("The workspace file is damaged: it holds no workspace."));
        const auto &studies = *document.Studies();
        if (!studies.empty() && !document.StudyLayouts())
            throw Platform::InvalidDataError(QStringLiteral(
                "The workspace file is damaged: it holds studies but no list of their layouts."));

        StudyViewModels viewModels;
        QSet<QUuid> claimed;
        for (std::size_t i = 0; i < studies.size(); ++i) {
            if (i > 0)
                co_await Platform::Async::YieldToEventLoop();
            Platform::ThrowIfCancellationRequested(token);
            const std::shared_ptr<TStudy> &study = studies[i];
            if (!study)
                throw Platform::InvalidDataError(
                    QStringLiteral("The workspace file is damaged: study %1 of its list is empty.")
                        .arg(i + 1));
            const std::shared_ptr<Library::DataGridLayout> layout
                = document.StudyLayouts()->Find(study->Id());
            const bool renewed = Internal::ReassignIdIfAlreadyClaimed(*study, claimed);
            std::unique_ptr<StudyViewModel> viewModel = CreateStudyViewModel(study);
            auto *holder
                = qobject_cast<Controls::SwissEph::ViewModels::EphemerisGeneratorStudyViewModel *>(
                    viewModel.get());
            if (layout && holder)
                holder->SetDataGridLayout(renewed ? Internal::CopyOf(*layout) : layout);
            viewModels.push_back(std::move(viewModel));
        }
        std::unique_ptr<TWorkspace> workspace = CreateWorkspace(document, std::move(viewModels));
        RehydrateWorkspace(*workspace);
        co_return workspace;
    }

    std::unique_ptr<TWorkspace> OpenLegacyWorkspace(std::any data)
    {
        std::unique_ptr<TWorkspace> workspace = CreateLegacyWorkspace(std::move(data));
        if (!workspace)
            throw Models::NullWorkspaceError(QStringLiteral("workspaceViewModel"));
        QSet<QUuid> claimed;
        for (StudyViewModel *study : workspace->StudyViewModels())
            Internal::ReassignIdIfAlreadyClaimed(*study->Study(), claimed);
        RehydrateWorkspace(*workspace);
        return workspace;
    }

    // The document of a workspace in a copy of its own, for a worker to write.
    std::shared_ptr<const TDocument> Snapshot(WorkspaceViewModelCore &workspace) const
    {
        const std::shared_ptr<TDocument> shared = ToDocument(workspace);
        auto copy = std::make_shared<TDocument>();
        copy->SetSchemaVersion(shared->SchemaVersion());
        if (shared->Workspace())
            copy->SetWorkspace(std::make_shared<Models::Workspace>(shared->Workspace()->Name()));
        else
            copy->SetWorkspace(nullptr);
        if (shared->DefaultSettings())
            copy->SetDefaultSettings(std::make_shared<TSettings>(*shared->DefaultSettings()));
        typename TDocument::StudyList studies;
        studies.reserve(shared->Studies()->size());
        for (const std::shared_ptr<TStudy> &study : *shared->Studies())
            studies.push_back(SnapshotStudy(*study));
        copy->SetStudies(std::move(studies));
        Models::StudyLayoutMap layouts;
        for (const auto &[id, layout] : *shared->StudyLayouts())
            layouts.Set(id, Internal::CopyOf(*layout));
        copy->SetStudyLayouts(std::move(layouts));
        return copy;
    }

    QCoro::Task<void> SaveWorkspaceInternal(QString filePath, WorkspaceViewModelCore &workspace)
    {
        workspace.SetName(Internal::WorkspaceNameOf(filePath));
        // Copied here, before the first suspension: what the file gets is what the workspace
        // held when the save began, and edits made meanwhile keep it dirty.
        const std::shared_ptr<const TDocument> snapshot = Snapshot(workspace);
        // The repository outlives every save: the program's one instance lives until the end,
        // and the main view model keeps the workspace locked, and Exit unavailable, meanwhile.
        Infrastructure::AtomicFileWriter::WriteCallback write
            = [this, snapshot](QIODevice &stream) -> QCoro::Task<void> {
            WriteDocument(*snapshot, stream);
            co_return;
        };
        // Serialising, writing, forcing to the disk and renaming all run on the worker, retries
        // and their pauses included.
        auto writing = Platform::RunToEndAsync(
            Platform::AwaitedWorkPool(),
            [writer = m_Writer, filePath, write] { return writer.WriteAsync(filePath, write); });
        co_await std::move(writing);
        m_ActiveFilePath = filePath;
    }

    QString m_ActiveFilePath = QString(QLatin1String(""));
    std::shared_ptr<Infrastructure::IFileOperations> m_Files;
    Infrastructure::AtomicFileWriter m_Writer;
};

} // namespace Qv::AppShell::ViewModels
