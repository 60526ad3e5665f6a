#pragma once

#include "Internal/StudyViewFrame.h"
#include "Internal/VisualTreeAttachment.h"

#include <Qv.Controls.Core/PartBuiltView.h>
#include <Qv.Controls.Graphs.Widgets/GraphControl.h>

#include <QPointer>
#include <QWidget>

namespace Orvane::Views {

namespace Internal {
class ContextBindings;
}

// The behaviour shared by the two graphic study views: the graph is suspended exactly while its
// host hides the view, a double-clicked point opens the chart of its moment, and a view taken
// out of its host lets go of its study. A view is in the visual tree while it has a parent (its
// host) or is shown as a window of its own. Built in parts, the graph and results come first and
// the settings column follows.
class GraphicStudyViewBase : public QWidget, public Qv::Controls::Core::IPartBuiltView
{
    Q_OBJECT

public:
    bool HasPartsLeft() const override { return m_Parts.HasPartsLeft(); }
    void BuildNextPart() override { m_Parts.BuildNext(); }

    ~GraphicStudyViewBase() override;

    // The study view model the view shows, or none.
    QObject *DataContext() const;
    void SetDataContext(QObject *context);

    // Whether the host shows the view; a graph is drawn only then.
    bool IsVisible() const { return m_IsVisible; }
    void setVisible(bool visible) override;
    // The graph is suspended while the view is hidden.
    void UpdateSuspension();

    // The graph found on attachment, until detachment.
    Qv::Controls::Graphs::GraphControl *HeldGraphControl() const { return m_HeldGraphControl; }
    // The element named "GraphControl".
    Qv::Controls::Graphs::GraphControl *GraphControlElement() const { return m_GraphControl; }
    const Internal::StudyViewFrame &Frame() const { return m_Frame; }

protected:
    explicit GraphicStudyViewBase(QWidget *parent = nullptr);

    // Builds the frame around a graph with the given automation id and queues the settings
    // column's parts, the last being the selection area that buildSelection makes and binds
    // through Bindings(). The view then builds its parts at once unless its host builds them.
    void InitializeComponent(const QString &rootName, const QString &graphAutomationId,
                             const QString &statsName, std::function<QWidget *()> buildSelection);
    void BuildAllParts() { m_Parts.BuildAll(); }
    Internal::ContextBindings &Bindings() const { return *m_Bindings; }

    bool event(QEvent *event) override;
    virtual void OnAttachedToVisualTree();
    virtual void OnDetachedFromVisualTree();
    void GraphControl_OnSeriesPointActivated(Qv::Controls::Graphs::GraphControl *sender,
                                             const Qv::Controls::Graphs::GraphHitResult &hit);

private:
    void BindGraph();

    Internal::ContextBindings *m_Bindings;
    Qv::Controls::Core::ViewParts m_Parts;
    Internal::StudyViewFrame m_Frame;
    Qv::Controls::Graphs::GraphControl *m_GraphControl = nullptr;
    QPointer<Qv::Controls::Graphs::GraphControl> m_HeldGraphControl;
    QMetaObject::Connection m_PointActivated;
    Internal::VisualTreeAttachment m_Attachment;
    bool m_IsVisible = true;
};

} // namespace Orvane::Views
