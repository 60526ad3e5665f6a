#pragma once

#include "SelectionListBox.h"

#include <Qv.Platform/ObservableList.h>

#include <memory>

namespace Qv::Controls::SwissEph::Views {

// The checklist of a study's metrics: one row per metric with its check box, disabled while the
// metric is unavailable in the study's plane, and the row menu "Select", "Deselect",
// "Clear All". The rows are an observable copy of the bound list, rebuilt only when its order or
// membership changes.
class SelectableMetricsListBox final : public SelectionListBox
{
    Q_OBJECT

public:
    explicit SelectableMetricsListBox(QWidget *parent = nullptr);

    // The metrics offered (items implementing ISelectableMetric); nullptr offers none. A new
    // source always rebuilds the rows.
    template<typename T>
    void SetItemsSource(Platform::ObservableList<std::shared_ptr<T>> *items)
    {
        if (!items) {
            HookItemsSource(nullptr, {});
            m_Mirror->Bind(nullptr, {});
            return;
        }
        const auto itemAt = [items](int index) -> QObject * {
            return items->At(index).get();
        };
        HookItemsSource(items, itemAt);
        m_Mirror->Bind(items, itemAt);
    }
    QList<QObject *> SourceItems() const override;

private:
    SelectableRowsMirror *m_Mirror;
};

} // namespace Qv::Controls::SwissEph::Views
