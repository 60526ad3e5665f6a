#pragma once

#include "ObservableGeoItem.h"
#include "ReferenceDataNouns.h"

#include <Qv.Controls.Contracts/IEditorViewModel.h>
#include <Qv.DialogServices/ICloseRequester.h>
#include <Qv.DialogServices/IOperationFailureReporter.h>
#include <Qv.DialogServices/IShowMessageDialogService.h>
#include <Qv.DialogServices/ReportingFailure.h>
#include <Qv.Platform/ObservableList.h>
#include <Qv.Platform/StorageProvider.h>

#include <QHash>
#include <QPointer>
#include <QSet>

#include <cstdint>

namespace Qv::Dialogs::SwissEph::ViewModels {

// The editor of a list of named reference items in a grid, on copies of the stored items: its
// rows, selection, dirty state and edit counter, the add, delete and close flows and the
// commands. ReferenceDataEditorViewModel adds the flows that know the item type (import,
// export, save).
class ReferenceDataEditorCore :
    public Platform::ObservableObject,
    public Controls::Contracts::ViewModels::IEditorViewModel,
    public DialogServices::ICloseRequester
{
    Q_OBJECT
    Q_PROPERTY(bool IsDirty READ IsDirty NOTIFY IsDirtyChanged)
    Q_PROPERTY(QObject *SelectedItem READ SelectedItemObject NOTIFY SelectedItemChanged)

public:
    static constexpr Platform::PropertyName IsDirtyProperty{u"IsDirty"};
    static constexpr Platform::PropertyName SelectedItemProperty{u"SelectedItem"};

    using RowList = Platform::ObservableList<ObservableGeoItem *>;

    ~ReferenceDataEditorCore() override;

    // The grid's rows; the editor owns them.
    RowList &Rows() const { return *m_Rows; }
    ObservableGeoItem *SelectedItem() const { return m_SelectedItem; }
    QObject *SelectedItemObject() const { return m_SelectedItem; }
    // Announces "SelectedItem", then the concrete property's name.
    void SetSelectedItem(ObservableGeoItem *row);

    bool IsDirty() const override { return m_IsDirty; }
    // Setting true, by any path, counts an edit.
    void SetIsDirty(bool value);
    // Grows by one every time the editor is made dirty.
    std::int32_t EditCounter() const { return m_EditCounter; }
    // Rows added by the add command and not changed since.
    bool IsUntouched(ObservableGeoItem *row) const { return m_UntouchedRows.contains(row); }

    Platform::ICommand *AddItemCmd() const override { return m_AddItemCmd; }
    Platform::AsyncCommand *DeleteItemCmd() const override { return m_DeleteItemCmd; }
    Platform::AsyncCommand *ImportItemsCmd() const { return m_ImportItemsCmd; }
    Platform::AsyncCommand *ExportItemsCmd() const { return m_ExportItemsCmd; }
    Platform::AsyncCommand *SaveItemsCmd() const override { return m_SaveItemsCmd; }
    Platform::AsyncCommand *CloseWindowCmd() const override { return m_CloseWindowCmd; }

    QMetaObject::Connection ConnectItemAdded(QObject *context,
                                             std::function<void()> handler) override;
    QMetaObject::Connection ConnectCloseRequested(QObject *context,
                                                  std::function<void()> handler) override;

    // Saves the named rows; true when nothing was left behind (no row left out, no edit made
    // while the save ran).
    virtual QCoro::Task<bool> TrySaveItemsAsync() = 0;

    virtual const ReferenceDataNouns &Nouns() const = 0;
    // The name of the concrete property that exposes SelectedItem.
    virtual Platform::PropertyName SelectedItemPropertyName() const = 0;

signals:
    void IsDirtyChanged();
    void SelectedItemChanged();
    void ItemAdded();
    void CloseRequested();

protected:
    // The owner window owns the dialogs and the file pickers. Without a failure reporter one is
    // made over the message dialogs that logs nowhere.
    ReferenceDataEditorCore(
        QObject *owner, std::shared_ptr<Platform::IStorageProvider> filePickers,
        std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
        std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter,
        QObject *parent = nullptr);

    // Fills the rows, in one batch, and starts following them; called once by the typed
    // constructor.
    void Initialize(std::vector<ObservableGeoItem *> rows);

    virtual ObservableGeoItem *CreateNewRow() = 0;
    virtual QCoro::Task<void> ExecuteImportItemsCmd() = 0;
    virtual QCoro::Task<void> ExecuteExportItemsCmd() = 0;

    QCoro::Task<void> ExecuteSaveItemsCmd();
    QCoro::Task<void> ExecuteDeleteItemCmd(QList<ObservableGeoItem *> rows);
    QCoro::Task<void> ExecuteCloseWindowCmd();
    void ExecuteAddItemCmd();

    // Raises the edit counter, then sets IsDirty.
    void MakeDirty();
    // Appends rows in one batch.
    void AppendRows(std::vector<ObservableGeoItem *> rows);
    // Removes rows (deleted elsewhere); a selected one among them moves the selection to the
    // row that takes its place.
    void RemoveRowsDeletedElsewhere(const QList<ObservableGeoItem *> &rows);
    // Rows with a name that is not blank.
    static bool HasName(const ObservableGeoItem *row) { return !row->Name().trimmed().isEmpty(); }
    // The text of an import, export or save failure: intro, ":" CR LF CR LF, the error.
    static QString FailureText(const QString &intro, const std::exception_ptr &error);
    // Runs work of this editor's operation ("importing locations") and reports a failure over the
    // editor's window as FailureText does, unless the editor is gone by then.
    template<typename Work>
    QCoro::Task<bool> RunReportingFailure(const QString &operation, Work work)
    {
        return DialogServices::RunReportingFailure(
            m_FailureReporter,
            {.Operation = operation,
             .Owner = m_Owner,
             .Caller = this,
             .Message =
                 [operation](const std::exception_ptr &error) {
                     return FailureText(
                         QStringLiteral("The following error occurred while ") + operation, error);
                 }},
            std::move(work));
    }

    QObject *Owner() const { return m_Owner; }
    Platform::IStorageProvider &FilePickers() const { return *m_FilePickers; }
    DialogServices::IShowMessageDialogService &MessageDialogs() const { return *m_MessageDialogs; }

private:
    void OnRowsChanged(const Platform::ListChange &change);
    void SyncRowSubscriptions();
    void Release(ObservableGeoItem *row);

    QPointer<QObject> m_Owner;
    std::shared_ptr<Platform::IStorageProvider> m_FilePickers;
    std::shared_ptr<DialogServices::IShowMessageDialogService> m_MessageDialogs;
    std::shared_ptr<DialogServices::IOperationFailureReporter> m_FailureReporter;
    RowList *m_Rows;
    QHash<ObservableGeoItem *, QMetaObject::Connection> m_RowSubscriptions;
    QSet<ObservableGeoItem *> m_UntouchedRows;
    ObservableGeoItem *m_SelectedItem = nullptr;
    std::int32_t m_EditCounter = 0;
    bool m_IsDirty = false;
    Platform::Command *m_AddItemCmd;
    Platform::AsyncCommand *m_DeleteItemCmd;
    Platform::AsyncCommand *m_ImportItemsCmd;
    Platform::AsyncCommand *m_ExportItemsCmd;
    Platform::AsyncCommand *m_SaveItemsCmd;
    Platform::AsyncCommand *m_CloseWindowCmd;
};

} // namespace Qv::Dialogs::SwissEph::ViewModels
