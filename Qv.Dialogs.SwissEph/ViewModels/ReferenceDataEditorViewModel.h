#pragma once

#include "ReferenceDataEditorCore.h"

#include <Qv.AppServices.SwissEph/ReferenceData/CsvReadResult.h>

#include <QDate>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

namespace Qv::Dialogs::SwissEph::ViewModels {

// The reference-data editor over rows of type TRow (an ObservableGeoItem) and stored items of
// type TItem (held by shared pointer, ordered by `int CompareTo(const TItem *) const`). The
// stored list changes only through PersistAsync, which merges with what others wrote and gives
// back the written list; the rows are then reconciled with it by item identity.
template<typename TRow, typename TItem>
class ReferenceDataEditorViewModel : public ReferenceDataEditorCore
{
    static_assert(std::is_base_of_v<ObservableGeoItem, TRow>);

public:
    using ItemPtr = std::shared_ptr<TItem>;
    using ItemList = std::vector<ItemPtr>;

    QCoro::Task<bool> TrySaveItemsAsync() override
    {
        const QPointer<ReferenceDataEditorCore> self(this);
        const std::int32_t start = EditCounter();
        std::vector<std::pair<ObservableGeoItem *, ItemPtr>> saved;
        int leftOut = 0;
        for (ObservableGeoItem *row : Rows()) {
            if (HasName(row))
                saved.emplace_back(row, ToDomain(static_cast<const TRow &>(*row)));
            else if (!IsUntouched(row))
                ++leftOut;
        }
        ItemList items;
        for (const auto &pair : saved)
            items.push_back(pair.second);
        std::sort(items.begin(), items.end(),
                  [](const ItemPtr &a, const ItemPtr &b) { return a->CompareTo(b.get()) < 0; });

        ItemList written;
        auto saving = RunReportingFailure(QStringLiteral("saving the ") + Nouns().Singular
                                              + QStringLiteral(" data"),
                                          [&]() -> QCoro::Task<void> {
                                              auto persisting = PersistAsync(std::move(items));
                                              written = co_await std::move(persisting);
                                          });
        if (!co_await std::move(saving) || !self)
            co_return false;

        const std::int32_t end = EditCounter();
        Reconcile(saved, written);
        const bool editedMeanwhile = end != start;
        SetIsDirty(leftOut > 0 || editedMeanwhile);
        if (leftOut > 0) {
            auto reporting = ShowLeftOutReport(leftOut);
            co_await std::move(reporting);
            co_return false;
        }
        co_return !editedMeanwhile;
    }

protected:
    ReferenceDataEditorViewModel(
        QObject *owner, std::shared_ptr<Platform::IStorageProvider> filePickers,
        std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
        std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter,
        QObject *parent = nullptr)
        : ReferenceDataEditorCore(owner, std::move(filePickers), std::move(messageDialogs),
                                  std::move(failureReporter), parent)
    { }

    // Fills the rows with copies of the source items; the most derived constructor calls it.
    void Load(const ItemList &sourceItems)
    {
        std::vector<ObservableGeoItem *> rows;
        for (const ItemPtr &item : sourceItems) {
            if (item)
                rows.push_back(ToRow(*item));
        }
        Initialize(std::move(rows));
    }

    // A new row holding a copy of the item's values.
    virtual TRow *ToRow(const TItem &item) = 0;
    virtual TRow *CreateNew() = 0;
    // A new item holding the row's values.
    virtual ItemPtr ToDomain(const TRow &row) const = 0;
    // The items of the file, and the rows it left out.
    virtual QCoro::Task<AppServices::SwissEph::ReferenceData::CsvReadResult<ItemPtr>>
    ImportFromCsvAsync(QString path) = 0;
    virtual QCoro::Task<void> ExportToCsvAsync(QString path, ItemList items) = 0;
    // Saves the items and gives back the list that was written.
    virtual QCoro::Task<ItemList> PersistAsync(ItemList items) = 0;

    ObservableGeoItem *CreateNewRow() override { return CreateNew(); }

    QCoro::Task<void> ExecuteImportItemsCmd() override
    {
        const QPointer<ReferenceDataEditorCore> self(this);
        const ReferenceDataNouns nouns = Nouns();
        const QPointer<QObject> owner = Owner();
        auto importing = RunReportingFailure(
            QStringLiteral("importing ") + nouns.Plural, [&]() -> QCoro::Task<void> {
                Platform::FilePickerOpenOptions options;
                options.Title = QStringLiteral("Select CSV File to Import");
                options.AllowMultiple = false;
                options.FileTypeFilter
                    = {{QStringLiteral("CSV Files"), {QStringLiteral("*.csv")}, {}, {}},
                       {QStringLiteral("All Files"), {QStringLiteral("*.*")}, {}, {}}};
                auto picking = FilePickers().OpenFilePickerAsync(options);
                const QList<QUrl> files = co_await std::move(picking);
                if (!self || files.isEmpty())
                    co_return;
                auto reading = ImportFromCsvAsync(files.front().toLocalFile());
                const auto read = co_await std::move(reading);
                if (!self)
                    co_return;
                std::vector<ObservableGeoItem *> rows;
                for (const ItemPtr &item : read.Items) {
                    if (item)
                        rows.push_back(ToRow(*item));
                }
                AppendRows(std::move(rows));
                // Rows the file held but that could not be taken are named, never dropped silently.
                QString message = QStringLiteral("Successfully imported ")
                                  + QString::number(read.Items.size()) + QStringLiteral(" ")
                                  + nouns.Plural + QStringLiteral(".");
                if (read.LeftOut.Count() > 0)
                    message += QLatin1Char('\n') + read.LeftOut.Summary();
                auto informing = MessageDialogs().ShowInfoDialogAsync(
                    QStringLiteral("Import Successful"), message, owner);
                co_await std::move(informing);
            });
        co_await std::move(importing);
    }

    QCoro::Task<void> ExecuteExportItemsCmd() override
    {
        const QPointer<ReferenceDataEditorCore> self(this);
        const ReferenceDataNouns nouns = Nouns();
        const QPointer<QObject> owner = Owner();
        auto exporting = RunReportingFailure(
            QStringLiteral("exporting ") + nouns.Plural, [&]() -> QCoro::Task<void> {
                ItemList items;
                for (ObservableGeoItem *row : Rows()) {
                    if (HasName(row))
                        items.push_back(ToDomain(static_cast<const TRow &>(*row)));
                }
                if (items.empty()) {
                    auto informing = MessageDialogs().ShowInfoDialogAsync(
                        QStringLiteral("No ") + nouns.TitlePlural + QStringLiteral(" to Export"),
                        QStringLiteral("There are no valid ") + nouns.Plural
                            + QStringLiteral(" to export. ") + nouns.TitlePlural
                            + QStringLiteral(" must have names."),
                        owner);
                    co_await std::move(informing);
                    co_return;
                }
                Platform::FilePickerSaveOptions options;
                options.Title = QStringLiteral("Export ") + nouns.ExportTitlePlural
                                + QStringLiteral(" to CSV");
                options.SuggestedFileName
                    = nouns.FileNameStem + QStringLiteral("_")
                      + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
                options.DefaultExtension = QStringLiteral("csv");
                options.FileTypeChoices
                    = {{QStringLiteral("CSV Files"), {QStringLiteral("*.csv")}, {}, {}}};
                auto picking = FilePickers().SaveFilePickerAsync(options);
                const std::optional<QUrl> file = co_await std::move(picking);
                if (!self || !file)
                    co_return;
                const QString path = file->toLocalFile();
                const auto count = items.size();
                auto writing = ExportToCsvAsync(path, std::move(items));
                co_await std::move(writing);
                if (!self)
                    co_return;
                auto informing = MessageDialogs().ShowInfoDialogAsync(
                    QStringLiteral("Export Successful"),
                    QStringLiteral("Successfully exported ") + QString::number(count)
                        + QStringLiteral(" ") + nouns.Plural + QStringLiteral(" to:\n") + path,
                    owner);
                co_await std::move(informing);
            });
        co_await std::move(exporting);
    }

private:
    // Rows whose item the written list lacks were deleted elsewhere; written items that were
    // not saved from here were added elsewhere.
    void Reconcile(const std::vector<std::pair<ObservableGeoItem *, ItemPtr>> &saved,
                   const ItemList &written)
    {
        QList<ObservableGeoItem *> deleted;
        for (const auto &[row, item] : saved) {
            if (std::find(written.begin(), written.end(), item) == written.end())
                deleted.push_back(row);
        }
        RemoveRowsDeletedElsewhere(deleted);
        std::vector<ObservableGeoItem *> added;
        for (const ItemPtr &item : written) {
            const bool ours = std::any_of(saved.begin(), saved.end(), [&item](const auto &pair) {
                return pair.second == item;
            });
            if (!ours && item)
                added.push_back(ToRow(*item));
        }
        AppendRows(std::move(added));
    }

    QCoro::Task<void> ShowLeftOutReport(int leftOut)
    {
        const ReferenceDataNouns &nouns = Nouns();
        if (leftOut == 1)
            return MessageDialogs().ShowInfoDialogAsync(
                QStringLiteral("Unnamed Row Not Saved"),
                QStringLiteral("1 ") + nouns.Singular
                    + QStringLiteral(" has no name, so it was left out of the save. Give it a "
                                     "name and save again, or it will be lost when this window "
                                     "closes."),
                Owner());
        return MessageDialogs().ShowInfoDialogAsync(
            QStringLiteral("Unnamed Rows Not Saved"),
            QString::number(leftOut) + QStringLiteral(" ") + nouns.Plural
                + QStringLiteral(" have no name, so they were left out of the save. Give them "
                                 "names and save again, or they will be lost when this window "
                                 "closes."),
            Owner());
    }
};

} // namespace Qv::Dialogs::SwissEph::ViewModels
