#include "GeneratorStudyViewModel.h"

#include "DialogOwner.h"
#include "EventSelection.h"

#include <Qv.DialogServices/ReportingFailure.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/BulkWork.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/Messenger.h>
#include <Qv.Platform/Required.h>
#include <Qv.PresentationServices/Localization.h>

#include <QLocale>
#include <QPointer>
#include <QTimer>

namespace Qv::Controls::SwissEph::ViewModels {

namespace {

GeneratorStudyViewModel::RecordPtr RecordOf(const QVariant &parameter)
{
    return parameter.canConvert<GeneratorStudyViewModel::RecordPtr>()
               ? parameter.value<GeneratorStudyViewModel::RecordPtr>()
               : nullptr;
}

} // namespace

GeneratorStudyViewModel::GeneratorStudyViewModel(
    std::shared_ptr<RecordGenerators::Studies::GeneratorStudy> model,
    std::shared_ptr<ViewModelServices> services, QObject *parent)
    : EphemerisGeneratorStudyViewModel(
        model, Platform::Required(services, "services")->EphemerisServices(), parent)
    , m_GeneratorStudy(std::move(model))
    , m_Bundle(std::move(services))
    , m_RecordsExporter(m_Bundle->RecordsExporterService())
    , m_Capabilities(m_Bundle->Capabilities())
    , m_Records(new RecordCollection(this))
{
    m_Records->AddRange(m_GeneratorStudy->Records());
    const auto canCopy = [this](const QVariant &parameter) {
        return CanExecuteCopyRecordDateCmd(parameter);
    };
    m_CopyRecordDateCmd = new Platform::AsyncCommand(
        [this](QVariant parameter) { return CopyRecordDate(std::move(parameter), false); }, canCopy,
        this);
    m_CopyRecordDateTimeCmd = new Platform::AsyncCommand(
        [this](QVariant parameter) { return CopyRecordDate(std::move(parameter), true); }, canCopy,
        this);

    if (!m_Records->IsEmpty()) {
        SetIsLockedQuietly(true);
        SetIsRunCompleteQuietly(true);
        // Posted: the statistics belong to the most derived study view model, which is not
        // built yet.
        QTimer::singleShot(0, this, [this] { Platform::Async::FireAndForget(UpdateStats()); });
    }
}

void GeneratorStudyViewModel::SetSelectedRecord(RecordPtr record)
{
    if (!record && !m_Records->IsEmpty())
        return;
    if (!SetProperty(m_SelectedRecord, record, SelectedRecordProperty,
                     &GeneratorStudyViewModel::SelectedRecordChanged))
        return;
    if (m_SelectedRecord) {
        Platform::Messenger::Default().Send(EventSelectedMessage{
            EventSelection{m_SelectedRecord->DateTime(), Location(), ZodiacSystem(),
                           CoordinateOrigin(), ReferencePlane()}});
    }
}

bool GeneratorStudyViewModel::CanExecuteCopyRecordDateCmd(const QVariant &parameter) const
{
    return IsRunComplete() && RecordOf(parameter);
}

void GeneratorStudyViewModel::OnRunCompleteChanged()
{
    m_CopyRecordDateCmd->NotifyCanExecuteChanged();
    m_CopyRecordDateTimeCmd->NotifyCanExecuteChanged();
}

QCoro::Task<void> GeneratorStudyViewModel::CopyRecordDate(QVariant parameter, bool withTime)
{
    const RecordPtr record = RecordOf(parameter);
    if (!record)
        co_return;
    const std::shared_ptr<const EphemerisStudyServices> services = SharedServices();
    const QString pattern = withTime ? PresentationServices::Localization::ShortDateTimeFormat()
                                     : PresentationServices::Localization::ShortDateFormat();
    const QString text = record->DateTime().ToString(pattern, QLocale());
    auto copying = DialogServices::RunReportingFailure(
        services->FailureReporter,
        {.Operation = withTime ? QStringLiteral("copying the record date and time to the clipboard")
                               : QStringLiteral("copying the record date to the clipboard"),
         .Owner = DialogOwner::MainWindow(),
         .Message =
             [withTime](const std::exception_ptr &error) {
                 return (withTime ? QStringLiteral("Failed to copy date and time to clipboard: ")
                                  : QStringLiteral("Failed to copy date to clipboard: "))
                        + Platform::MessageOf(error);
             }},
        [&services, &text] { return services->ClipboardService->SetTextAsync(text); });
    if (co_await std::move(copying))
        Platform::Async::FireAndForget(
            services->ActivityReportingService->TransientMessage(QStringLiteral("Copied")));
}

void GeneratorStudyViewModel::OnDispose()
{
    if (!m_Records->IsEmpty())
        ReleaseRecords();
    EphemerisGeneratorStudyViewModel::OnDispose();
}

void GeneratorStudyViewModel::ReleaseRecords()
{
    // The list and the study share the records: once both have let go, the worker holds the
    // last references and frees them there.
    RecordGenerators::Records::RecordList fromStudy = m_GeneratorStudy->TakeRecords();
    std::vector<RecordPtr> fromList = m_Records->TakeAll();
    Platform::ReleaseInBackground(std::make_pair(std::move(fromStudy), std::move(fromList)));
}

} // namespace Qv::Controls::SwissEph::ViewModels
