#pragma once

#include "ContextBindings.h"

#include <Qv.Controls.SwissEph/ViewModels/GeneratorStudyViewModel.h>
#include <Qv.Platform.Widgets/DataContext.h>

#include <QAbstractTableModel>
#include <QEvent>
#include <QLocale>
#include <QPointer>
#include <QTableView>
#include <QWidget>

// Thin stand-ins for the records grid and the generator study view base that are still being
// built; each carries only what the table study views use.
namespace Orvane::Views::Internal {

class PendingRecordsModel final : public QAbstractTableModel
{
public:
    using RecordList
        = Qv::Controls::SwissEph::ViewModels::GeneratorStudyViewModel::RecordCollection;

    void SetSource(RecordList *records)
    {
        beginResetModel();
        QObject::disconnect(m_Follow);
        m_Records = records;
        if (records)
            m_Follow = QObject::connect(records, &Qv::Platform::ObservableListBase::changed, this,
                                        [this] {
                                            beginResetModel();
                                            endResetModel();
                                        });
        endResetModel();
    }
    RecordList *Source() const { return m_Records; }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || !m_Records ? 0 : m_Records->Count();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !m_Records)
            return {};
        return m_Records->At(index.row())
            ->DateTime()
            .ToString(QStringLiteral("yyyy MMM dd HH:mm:ss"), QLocale());
    }
    QVariant headerData(int, Qt::Orientation orientation, int role) const override
    {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole
                   ? QVariant(QStringLiteral("Date Time"))
                   : QVariant();
    }

private:
    QPointer<RecordList> m_Records;
    QMetaObject::Connection m_Follow;
};

class PendingRecordsGrid final : public QTableView
{
    Q_OBJECT

public:
    explicit PendingRecordsGrid(QWidget *parent = nullptr)
        : QTableView(parent)
    {
        setModel(&m_Model);
    }
    void SetItemsSource(PendingRecordsModel::RecordList *records) { m_Model.SetSource(records); }
    PendingRecordsModel::RecordList *ItemsSource() const { return m_Model.Source(); }
    QObject *DataGridLayoutManager() const { return m_LayoutManager; }
    void SetDataGridLayoutManager(QObject *manager) { m_LayoutManager = manager; }

private:
    PendingRecordsModel m_Model;
    QPointer<QObject> m_LayoutManager;
};

class PendingGeneratorStudyViewBase : public QWidget
{
    Q_OBJECT

public:
    QObject *DataGridLayoutManager() const { return m_LayoutManager; }
    QObject *DataContext() const { return Qv::Platform::Widgets::DataContext::Of(this); }
    void SetDataContext(QObject *context)
    {
        Qv::Platform::Widgets::DataContext::Set(this, context);
    }
    void WireRecordsDataGrid(PendingRecordsGrid *grid)
    {
        m_Grid = grid;
        grid->SetDataGridLayoutManager(m_LayoutManager);
    }
    void OnAttachedToVisualTree() { }
    void Cleanup()
    {
        if (m_Grid)
            m_Grid->SetItemsSource(nullptr);
        SetDataContext(nullptr);
    }

protected:
    explicit PendingGeneratorStudyViewBase(const QString &defaultLayoutName,
                                           QWidget *parent = nullptr)
        : QWidget(parent)
        , m_LayoutManager(new QObject(this))
    {
        m_LayoutManager->setObjectName(defaultLayoutName);
    }

private:
    QPointer<QObject> m_LayoutManager;
    QPointer<PendingRecordsGrid> m_Grid;
};

} // namespace Orvane::Views::Internal
