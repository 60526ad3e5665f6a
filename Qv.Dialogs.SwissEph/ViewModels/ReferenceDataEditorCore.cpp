#include "ReferenceDataEditorCore.h"

#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.Platform/Exceptions.h>

#include <algorithm>

namespace Qv::Dialogs::SwissEph::ViewModels {

using DialogServices::MessageDialogResponse;

namespace {

QList<ObservableGeoItem *> RowsOf(const QVariant &parameter)
{
    QList<ObservableGeoItem *> rows;
    for (QObject *object : parameter.value<QList<QObject *>>()) {
        if (auto *row = qobject_cast<ObservableGeoItem *>(object))
            rows.push_back(row);
    }
    return rows;
}

} // namespace

ReferenceDataEditorCore::ReferenceDataEditorCore(
    QObject *owner, std::shared_ptr<Platform::IStorageProvider> filePickers,
    std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
    std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter, QObject *parent)
    : ObservableObject(parent)
    , m_Owner(owner)
    , m_FilePickers(std::move(filePickers))
    , m_MessageDialogs(std::move(messageDialogs))
    , m_FailureReporter(std::move(failureReporter))
    , m_Rows(new RowList(this))
{
    if (!m_FilePickers)
        throw Platform::ArgumentNullError(QStringLiteral("filePickers"));
    if (!m_MessageDialogs)
        throw Platform::ArgumentNullError(QStringLiteral("messageDialogs"));
    if (!m_FailureReporter)
        m_FailureReporter = DialogServices::OperationFailureReporter::CreateFrom(m_MessageDialogs);

    m_AddItemCmd
        = new Platform::Command([this](const QVariant &) { ExecuteAddItemCmd(); }, {}, this);
    m_DeleteItemCmd = new Platform::AsyncCommand(
        [this](QVariant rows) { return ExecuteDeleteItemCmd(RowsOf(rows)); },
        [](const QVariant &rows) { return !RowsOf(rows).isEmpty(); }, this);
    m_ImportItemsCmd = new Platform::AsyncCommand(
        [this](QVariant) { return ExecuteImportItemsCmd(); }, {}, this);
    m_ExportItemsCmd
        = new Platform::AsyncCommand([this](QVariant) { return ExecuteExportItemsCmd(); },
                                     [this](const QVariant &) { return !m_Rows->IsEmpty(); }, this);
    m_SaveItemsCmd
        = new Platform::AsyncCommand([this](QVariant) { return ExecuteSaveItemsCmd(); },
                                     [this](const QVariant &) { return m_IsDirty; }, this);
    m_CloseWindowCmd = new Platform::AsyncCommand(
        [this](QVariant) { return ExecuteCloseWindowCmd(); }, {}, this);

    connect(this, &ReferenceDataEditorCore::IsDirtyChanged, m_SaveItemsCmd,
            &Platform::AsyncCommand::NotifyCanExecuteChanged);
    connect(this, &ReferenceDataEditorCore::SelectedItemChanged, m_DeleteItemCmd,
            &Platform::AsyncCommand::NotifyCanExecuteChanged);
}

ReferenceDataEditorCore::~ReferenceDataEditorCore()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_RowSubscriptions))
        disconnect(connection);
}

void ReferenceDataEditorCore::Initialize(std::vector<ObservableGeoItem *> rows)
{
    for (ObservableGeoItem *row : rows)
        row->setParent(this);
    m_Rows->ResetTo(std::move(rows));
    SyncRowSubscriptions();
    connect(m_Rows, &Platform::ObservableListBase::Changed, this,
            &ReferenceDataEditorCore::OnRowsChanged);
}

void ReferenceDataEditorCore::SetSelectedItem(ObservableGeoItem *row)
{
    if (m_SelectedItem == row)
        return;
    const Platform::PropertyName concrete = SelectedItemPropertyName();
    OnPropertyChanging(SelectedItemProperty);
    OnPropertyChanging(concrete);
    m_SelectedItem = row;
    OnPropertyChanged(SelectedItemProperty, &ReferenceDataEditorCore::SelectedItemChanged);
    OnPropertyChanged(concrete);
}

void ReferenceDataEditorCore::SetIsDirty(bool value)
{
    if (value)
        ++m_EditCounter;
    SetProperty(m_IsDirty, value, IsDirtyProperty, &ReferenceDataEditorCore::IsDirtyChanged);
}

void ReferenceDataEditorCore::MakeDirty()
{
    SetIsDirty(true);
}

QMetaObject::Connection ReferenceDataEditorCore::ConnectItemAdded(QObject *context,
                                                                  std::function<void()> handler)
{
    return connect(this, &ReferenceDataEditorCore::ItemAdded, context, std::move(handler));
}

QMetaObject::Connection
ReferenceDataEditorCore::ConnectCloseRequested(QObject *context, std::function<void()> handler)
{
    return connect(this, &ReferenceDataEditorCore::CloseRequested, context, std::move(handler));
}

void ReferenceDataEditorCore::ExecuteAddItemCmd()
{
    ObservableGeoItem *row = CreateNewRow();
    row->setParent(this);
    m_UntouchedRows.insert(row);
    m_Rows->Add(row);
    SetSelectedItem(row);
    MakeDirty();
    emit ItemAdded();
}

QCoro::Task<void> ReferenceDataEditorCore::ExecuteDeleteItemCmd(QList<ObservableGeoItem *> rows)
{
    if (rows.isEmpty())
        co_return;
    const QPointer<ReferenceDataEditorCore> self(this);
    const ReferenceDataNouns &nouns = Nouns();
    auto asking = m_MessageDialogs->ShowYesNoDialogAsync(
        QStringLiteral("Confirmation Request"),
        QStringLiteral("Delete the selected ")
            + (rows.size() < 2 ? nouns.ShortSingular : nouns.ShortPlural) + QStringLiteral("?"),
        m_Owner);
    const MessageDialogResponse answer = co_await std::move(asking);
    if (!self || answer != MessageDialogResponse::Yes)
        co_return;

    const int anchor = m_SelectedItem ? m_Rows->IndexOf(m_SelectedItem) : m_Rows->Count() - 1;
    for (ObservableGeoItem *row : rows) {
        if (m_Rows->Remove(row))
            Release(row);
    }
    const int index = std::min(anchor, m_Rows->Count() - 1);
    SetSelectedItem(index < 0 ? nullptr : m_Rows->At(index));
    MakeDirty();
}

QCoro::Task<void> ReferenceDataEditorCore::ExecuteSaveItemsCmd()
{
    auto saving = TrySaveItemsAsync();
    co_await std::move(saving);
}

QCoro::Task<void> ReferenceDataEditorCore::ExecuteCloseWindowCmd()
{
    const QPointer<ReferenceDataEditorCore> self(this);
    // A failure is told even when the editor is gone by then.
    auto closing = DialogServices::RunReportingFailure(
        m_FailureReporter,
        {.Operation = QStringLiteral("closing the ") + Nouns().Singular + QStringLiteral(" editor"),
         .Owner = m_Owner},
        [&]() -> QCoro::Task<void> {
            if (m_IsDirty) {
                auto asking = m_MessageDialogs->ShowYesNoCancelDialogAsync(
                    QStringLiteral("Unsaved Changes"),
                    QStringLiteral("Would you like to save your changes before closing?"), m_Owner);
                const MessageDialogResponse answer = co_await std::move(asking);
                if (!self || answer == MessageDialogResponse::Cancel)
                    co_return;
                if (answer == MessageDialogResponse::Yes) {
                    auto saving = TrySaveItemsAsync();
                    if (!co_await std::move(saving) || !self)
                        co_return;
                }
            }
            emit CloseRequested();
        });
    co_await std::move(closing);
}

void ReferenceDataEditorCore::AppendRows(std::vector<ObservableGeoItem *> rows)
{
    for (ObservableGeoItem *row : rows)
        row->setParent(this);
    m_Rows->InsertRange(m_Rows->Count(), std::move(rows));
}

void ReferenceDataEditorCore::RemoveRowsDeletedElsewhere(const QList<ObservableGeoItem *> &rows)
{
    const int anchor = rows.contains(m_SelectedItem) ? m_Rows->IndexOf(m_SelectedItem) : -1;
    for (ObservableGeoItem *row : rows) {
        if (m_Rows->Remove(row))
            Release(row);
    }
    if (anchor < 0)
        return;
    const int index = std::min(anchor, m_Rows->Count() - 1);
    SetSelectedItem(index < 0 ? nullptr : m_Rows->At(index));
}

QString ReferenceDataEditorCore::FailureText(const QString &intro, const std::exception_ptr &error)
{
    return intro + QStringLiteral(":\r\n\r\n") + Platform::MessageOf(error);
}

void ReferenceDataEditorCore::OnRowsChanged(const Platform::ListChange &)
{
    MakeDirty();
    m_ExportItemsCmd->NotifyCanExecuteChanged();
    SyncRowSubscriptions();
}

void ReferenceDataEditorCore::SyncRowSubscriptions()
{
    const std::vector<ObservableGeoItem *> &rows = m_Rows->Items();
    const QSet<ObservableGeoItem *> current(rows.begin(), rows.end());
    for (auto it = m_RowSubscriptions.begin(); it != m_RowSubscriptions.end();) {
        if (current.contains(it.key())) {
            ++it;
            continue;
        }
        disconnect(it.value());
        m_UntouchedRows.remove(it.key());
        it = m_RowSubscriptions.erase(it);
    }
    for (ObservableGeoItem *row : rows) {
        if (m_RowSubscriptions.contains(row))
            continue;
        m_RowSubscriptions.insert(
            row, connect(row, &Platform::ObservableObject::PropertyChanged, this, [this, row] {
                m_UntouchedRows.remove(row);
                MakeDirty();
            }));
    }
}

void ReferenceDataEditorCore::Release(ObservableGeoItem *row)
{
    // The grid may still be letting go of the row in this turn of the event loop.
    row->setParent(nullptr);
    row->deleteLater();
}

} // namespace Qv::Dialogs::SwissEph::ViewModels
