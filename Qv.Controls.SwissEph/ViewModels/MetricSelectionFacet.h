#pragma once

#include "MetricPlaneGate.h"
#include "MetricSelectionFacetBase.h"

#include <Qv.Platform/ObservableList.h>

#include <QMetaObject>

#include <functional>
#include <memory>
#include <vector>

namespace Qv::Controls::SwissEph::ViewModels {

// Keeps a checklist of metrics in step with a study model's list of chosen metrics. Once
// active, every IsSelected announcement of an item rewrites the model's list, keeping what the
// user chose rather than what the plane gate shows, and then calls the change callback.
template<typename TItem, typename TMetric>
class MetricSelectionFacet final : public MetricSelectionFacetBase
{
public:
    using ItemPtr = std::shared_ptr<TItem>;
    using ItemCollection = Platform::ObservableList<ItemPtr>;
    using KeyFunction = std::function<TMetric(const TItem &)>;

    // The model's list must outlive the facet.
    MetricSelectionFacet(std::vector<TMetric> &modelList, KeyFunction key,
                         std::function<void()> changed, QObject *parent = nullptr)
        : MetricSelectionFacetBase(parent)
        , m_ModelList(modelList)
        , m_Key(std::move(key))
        , m_Changed(std::move(changed))
        , m_Items(new ItemCollection(this))
    { }

    ItemCollection *Items() const { return m_Items; }
    Platform::ObservableListBase *ItemList() const override { return m_Items; }

    // Appends the items in their order.
    void Populate(std::vector<ItemPtr> items) { m_Items->AddRange(std::move(items)); }

    // Ticks exactly the items whose metric the model's list holds.
    void AssignSelectionsFromModel()
    {
        for (const ItemPtr &item : *m_Items) {
            const TMetric metric = m_Key(*item);
            item->SetIsSelected(std::find(m_ModelList.begin(), m_ModelList.end(), metric)
                                != m_ModelList.end());
        }
    }

    // The model's list becomes the metrics of the items chosen, in item order.
    void UpdateModelFromSelections()
    {
        m_ModelList.clear();
        for (const ItemPtr &item : *m_Items) {
            if (MetricPlaneGate::ChosenSelection(*item))
                m_ModelList.push_back(m_Key(*item));
        }
    }

    // Watches the items now in the checklist.
    void Activate()
    {
        for (const ItemPtr &item : *m_Items) {
            m_Watches.push_back(
                QObject::connect(item.get(), &TItem::IsSelectedChanged, this, [this] {
                    UpdateModelFromSelections();
                    if (m_Changed)
                        m_Changed();
                }));
        }
        m_IsActive = true;
    }
    bool IsActive() const { return m_IsActive; }

    void Dispose()
    {
        if (m_IsActive) {
            for (const QMetaObject::Connection &watch : m_Watches)
                QObject::disconnect(watch);
            m_Watches.clear();
            m_IsActive = false;
        }
        m_Items->Clear();
    }

private:
    std::vector<TMetric> &m_ModelList;
    KeyFunction m_Key;
    std::function<void()> m_Changed;
    ItemCollection *m_Items;
    std::vector<QMetaObject::Connection> m_Watches;
    bool m_IsActive = false;
};

} // namespace Qv::Controls::SwissEph::ViewModels
