#include "GroupedSelectableBodiesListBox.h"

#include <Qv.Controls.Core/GroupChevron.h>
#include <Qv.Controls.Core/Styles/GroupedListBoxStyles.h>
#include <Qv.Controls.Core/Styles/ItemViewStyles.h>
#include <Qv.Controls.SwissEph/ViewModels/BodyGroupCatalog.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVariantAnimation>

#include <set>

namespace Qv::Controls::SwissEph::Views {

using Core::GroupChevron;
using Core::Styles::GroupedListBoxStyles;
using Platform::Widgets::Animations;
using Platform::Widgets::PathIconEngine;
using Platform::Widgets::ThemeRegistry;
using ViewModels::BodyGroupCatalog;
using ViewModels::SelectableBody;
using ViewModels::SelectableBodyGroup;

namespace {

std::int32_t TypeOf(const SelectableBody &body)
{
    return std::int32_t(body.Body().BodyType());
}

// Header rows: the chevron (right, turning down while expanded) in a 30 px column and the
// group's name in semi-bold. Body rows as the list draws them, except while a row enters: it is
// as high as its entrance has come and drawn faded, clipped to that height.
class GroupRowDelegate final : public QStyledItemDelegate
{
public:
    explicit GroupRowDelegate(GroupedSelectableBodiesListBox *owner)
        : QStyledItemDelegate(owner)
        , m_Owner(owner)
    { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QObject *row = m_Owner->Rows()->RowAt(index.row());
        auto *group = qobject_cast<SelectableBodyGroup *>(row);
        if (!group) {
            const double entered = m_Owner->EntranceProgress(row);
            if (entered >= 1) {
                QStyledItemDelegate::paint(painter, option, index);
                return;
            }
            painter->save();
            painter->setClipRect(option.rect, Qt::IntersectClip);
            painter->setOpacity(painter->opacity() * entered);
            QStyledItemDelegate::paint(painter, option, index);
            painter->restore();
            return;
        }
        const ThemeRegistry &theme = ThemeRegistry::Current();
        const QColor text = theme.Color(QStringLiteral("TextFillColorPrimary"));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF chevron(option.rect.left() + (30 - 7) / 2.0, option.rect.center().y() - 6.0, 7,
                             12);
        if (const auto path = theme.Geometry(QStringLiteral("ChevronPathDataRight"))) {
            painter->save();
            painter->translate(chevron.center());
            painter->rotate(m_Owner->ChevronAngle(group));
            painter->translate(-chevron.center());
            PathIconEngine::DrawPath(painter, *path, chevron, 0, text);
            painter->restore();
        }
        // The name keeps the list's size: only its weight and strength differ from a row's.
        QFont font = option.font;
        font.setWeight(QFont::DemiBold);
        painter->setFont(font);
        painter->setOpacity(painter->opacity() * GroupedListBoxStyles::GroupNameOpacity);
        painter->setPen(text);
        painter->drawText(option.rect.adjusted(30, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const double entered = m_Owner->EntranceProgress(m_Owner->Rows()->RowAt(index.row()));
        size.setHeight(qRound(GroupedListBoxStyles::RowHeight * entered));
        return size;
    }

private:
    GroupedSelectableBodiesListBox *m_Owner;
};

} // namespace

GroupedSelectableBodiesListBox::GroupedSelectableBodiesListBox(QWidget *parent)
    : SelectionListBox(
        QStringLiteral("GroupedSelectableBodiesListBoxControl"),
        QStringLiteral("BodiesListClipContentControl"), QStringLiteral("BodySelectionsListBox"),
        QStringLiteral("BodySelectionsContextMenu"), QStringLiteral("Bodies"), parent)
{
    List()->setItemDelegate(new GroupRowDelegate(this));
    List()->installEventFilter(this);
    List()->viewport()->installEventFilter(this);
    // A range over header rows keeps only the body rows highlighted.
    connect(List()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        for (const QModelIndex &index : List()->selectionModel()->selectedIndexes())
            if (HeaderAt(index))
                List()->selectionModel()->select(index, QItemSelectionModel::Deselect);
    });

    Menu()->addSeparator();
    m_Presets = new Core::PresetsMenuSection(
        Menu(), {QStringLiteral("GroupedSelectableBodiesListBoxPresetsMenu"),
                 QStringLiteral("GroupedSelectableBodiesListBoxPresetsMenuItem"),
                 QStringLiteral("NewPresetMenuItem"), QStringLiteral("ClearDefaultPresetMenuItem"),
                 QStringLiteral("contextMenuItem")});
}

ViewModels::SelectableBodyGroup *
GroupedSelectableBodiesListBox::HeaderAt(const QModelIndex &index) const
{
    return index.isValid() ? qobject_cast<SelectableBodyGroup *>(Rows()->RowAt(index.row()))
                           : nullptr;
}

void GroupedSelectableBodiesListBox::SetItemsSource(BodyList *bodies)
{
    if (m_Source)
        disconnect(m_Source, nullptr, this, nullptr);
    m_Source = bodies;
    HookItemsSource(bodies, [bodies](int index) -> QObject * { return bodies->At(index).get(); });
    if (bodies)
        connect(bodies, &Platform::ObservableListBase::changed, this, [this] {
            // A tick is announced as a reset of the same bodies: nothing to rebuild then.
            if (!SourceMatchesFlattenedRows())
                RebuildFlattenedItems();
        });
    // The rows let go of the old groups before the groups go.
    Rows()->SetRows({});
    ResetGroupCache();
    RebuildFlattenedItems();
}

QList<QObject *> GroupedSelectableBodiesListBox::SourceItems() const
{
    QList<QObject *> items;
    if (m_Source)
        for (const auto &body : *m_Source)
            items << body.get();
    return items;
}

bool GroupedSelectableBodiesListBox::SourceMatchesFlattenedRows() const
{
    if (!m_Source)
        return m_Snapshot.empty();
    if (m_Source->Count() != int(m_Snapshot.size()))
        return false;
    for (int i = 0; i < m_Source->Count(); ++i)
        if (m_Source->At(i).get() != m_Snapshot[std::size_t(i)])
            return false;
    return true;
}

ViewModels::SelectableBodyGroup *GroupedSelectableBodiesListBox::GroupOf(std::int32_t type) const
{
    const auto found = m_Groups.find(type);
    return found == m_Groups.end() ? nullptr : found->second.get();
}

SelectableBodyGroup *GroupedSelectableBodiesListBox::GetOrCreateGroup(std::int32_t type,
                                                                      bool hasSelected,
                                                                      bool anySelected)
{
    if (SelectableBodyGroup *group = GroupOf(type))
        return group;
    std::shared_ptr<SelectableBodyGroup> group = BodyGroupCatalog::CreateGroup(
        type, anySelected ? std::optional<bool>(hasSelected) : std::nullopt);
    connect(group.get(), &SelectableBodyGroup::IsExpandedChanged, this,
            [this, raw = group.get()] { Group_OnExpandedChanged(raw); });
    m_Groups.emplace(type, group);
    return group.get();
}

void GroupedSelectableBodiesListBox::ResetGroupCache()
{
    for (const auto &[type, group] : m_Groups)
        disconnect(group.get(), nullptr, this, nullptr);
    for (const auto &[group, turn] : m_ChevronTurns)
        if (turn)
            turn->stop();
    m_ChevronTurns.clear();
    m_Groups.clear();
}

void GroupedSelectableBodiesListBox::RebuildFlattenedItems()
{
    ForgetEntrances();
    m_Snapshot.clear();
    std::vector<QObject *> rows;
    if (m_Source) {
        std::set<std::int32_t> typesWithSelection;
        bool anySelected = false;
        for (const auto &body : *m_Source) {
            m_Snapshot.push_back(body.get());
            if (body->IsSelected()) {
                typesWithSelection.insert(TypeOf(*body));
                anySelected = true;
            }
        }
        // Groups in the order of their first body; bodies in source order within each.
        std::vector<std::pair<SelectableBodyGroup *, std::vector<QObject *>>> buckets;
        for (const auto &body : *m_Source) {
            const std::int32_t type = TypeOf(*body);
            auto bucket = std::find_if(buckets.begin(), buckets.end(), [type](const auto &b) {
                return b.first->GroupType() == type;
            });
            if (bucket == buckets.end()) {
                try {
                    buckets.push_back(
                        {GetOrCreateGroup(type, typesWithSelection.contains(type), anySelected),
                         {}});
                } catch (...) {
                    // A type without a header leaves the list empty.
                    Rows()->SetRows({});
                    return;
                }
                bucket = buckets.end() - 1;
            }
            bucket->second.push_back(body.get());
        }
        for (const auto &[group, bodies] : buckets) {
            rows.push_back(group);
            if (group->IsExpanded())
                rows.insert(rows.end(), bodies.begin(), bodies.end());
        }
    }
    Rows()->SetRows(std::move(rows));
}

void GroupedSelectableBodiesListBox::Group_OnExpandedChanged(SelectableBodyGroup *group)
{
    const int header = Rows()->RowOf(group);
    if (header < 0)
        return;
    List()->clearSelection();
    TurnChevron(group);
    if (group->IsExpanded()) {
        std::vector<QObject *> bodies;
        if (m_Source)
            for (const auto &body : *m_Source)
                if (TypeOf(*body) == group->GroupType())
                    bodies.push_back(body.get());
        Rows()->InsertRows(header + 1, bodies);
        PlayEntrance(bodies);
    } else {
        int count = 0;
        while (auto *body = qobject_cast<SelectableBody *>(Rows()->RowAt(header + 1 + count))) {
            if (TypeOf(*body) != group->GroupType())
                break;
            m_EnteringRows.erase(body);
            ++count;
        }
        Rows()->RemoveRows(header + 1, count);
    }
}

double GroupedSelectableBodiesListBox::ChevronAngle(const SelectableBodyGroup *group) const
{
    if (QVariantAnimation *turn = ChevronTurn(group))
        return turn->currentValue().toDouble();
    return group && group->IsExpanded() ? GroupChevron::ExpandedAngle : 0.0;
}

QVariantAnimation *
GroupedSelectableBodiesListBox::ChevronTurn(const SelectableBodyGroup *group) const
{
    const auto found = m_ChevronTurns.find(group);
    return found == m_ChevronTurns.end() ? nullptr : found->second.data();
}

double GroupedSelectableBodiesListBox::EntranceProgress(const QObject *row) const
{
    if (QVariantAnimation *entrance = RowEntrance(row))
        return entrance->currentValue().toDouble();
    return 1.0;
}

QVariantAnimation *GroupedSelectableBodiesListBox::RowEntrance(const QObject *row) const
{
    const auto found = m_EnteringRows.find(row);
    return found == m_EnteringRows.end() ? nullptr : found->second.data();
}

void GroupedSelectableBodiesListBox::UpdateRow(const QObject *row)
{
    const int index = Rows()->RowOf(row);
    if (index >= 0)
        List()->viewport()->update(List()->visualRect(Rows()->index(index)));
}

void GroupedSelectableBodiesListBox::TurnChevron(SelectableBodyGroup *group)
{
    const double target = group->IsExpanded() ? GroupChevron::ExpandedAngle : 0.0;
    // A turn reversed on its way goes back from where it stands.
    const double from
        = ChevronTurn(group) ? ChevronAngle(group) : GroupChevron::ExpandedAngle - target;
    if (QVariantAnimation *running = ChevronTurn(group))
        running->stop();
    auto *turn = new QVariantAnimation(this);
    turn->setStartValue(from);
    turn->setEndValue(target);
    turn->setDuration(GroupChevron::TurnMs);
    turn->setEasingCurve(QEasingCurve::Linear);
    connect(turn, &QVariantAnimation::valueChanged, this, [this, group] { UpdateRow(group); });
    connect(turn, &QVariantAnimation::finished, this, [this, group, turn] {
        if (ChevronTurn(group) == turn)
            m_ChevronTurns.erase(group);
        UpdateRow(group);
    });
    m_ChevronTurns[group] = turn;
    Animations::Start(turn, QAbstractAnimation::DeleteWhenStopped);
}

void GroupedSelectableBodiesListBox::PlayEntrance(const std::vector<QObject *> &rows)
{
    if (rows.empty())
        return;
    // One entrance for the rows of one expansion: they come in together.
    auto *entrance = new QVariantAnimation(this);
    entrance->setStartValue(0.0);
    entrance->setEndValue(1.0);
    entrance->setDuration(GroupedListBoxStyles::EntranceMs);
    entrance->setEasingCurve(QEasingCurve::OutCubic);
    for (QObject *row : rows)
        m_EnteringRows[row] = entrance;
    // The rows' heights change: the rows below them move, nothing above.
    connect(entrance, &QVariantAnimation::valueChanged, this, [this] { List()->doItemsLayout(); });
    connect(entrance, &QVariantAnimation::finished, this, [this, entrance] {
        std::erase_if(m_EnteringRows, [entrance](const auto &row) {
            return !row.second || row.second == entrance;
        });
        List()->doItemsLayout();
    });
    Animations::Start(entrance, QAbstractAnimation::DeleteWhenStopped);
}

void GroupedSelectableBodiesListBox::ForgetEntrances()
{
    for (const auto &[row, entrance] : m_EnteringRows)
        if (entrance)
            entrance->stop();
    m_EnteringRows.clear();
}

bool GroupedSelectableBodiesListBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (SelectableBodyGroup *group = HeaderAt(List()->currentIndex())) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                group->SetIsExpanded(!group->IsExpanded());
                return true;
            case Qt::Key_Left:
                if (!group->IsExpanded())
                    break;
                group->SetIsExpanded(false);
                return true;
            case Qt::Key_Right:
                if (group->IsExpanded())
                    break;
                group->SetIsExpanded(true);
                return true;
            default:
                break;
            }
        }
    } else if (watched == List()->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (SelectableBodyGroup *group = HeaderAt(List()->indexAt(mouse->position().toPoint()))) {
            // A header is never highlighted: a left click toggles it, any press stops here.
            if (mouse->button() == Qt::LeftButton) {
                List()->setCurrentIndex(List()->indexAt(mouse->position().toPoint()));
                group->SetIsExpanded(!group->IsExpanded());
            }
            return true;
        }
    }
    return SelectionListBox::eventFilter(watched, event);
}

void GroupedSelectableBodiesListBox::OnRowsContextRequested(const QPoint &at)
{
    // Header rows have no menu.
    if (HeaderAt(List()->indexAt(at)))
        return;
    SelectionListBox::OnRowsContextRequested(at);
}

void GroupedSelectableBodiesListBox::SetPresetCommands(const Contracts::IPresetCommands *commands)
{
    m_Presets->SetPresetCommands(commands);
}

} // namespace Qv::Controls::SwissEph::Views
