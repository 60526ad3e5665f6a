#pragma once

#include "Internal/StudyViewFrame.h"
#include "Internal/VisualTreeAttachment.h"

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
// host) or is shown as a window of its own.
class GraphicStudyViewBase : public QWidget
{
    Q_OBJECT

public:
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

    // Builds the frame around a graph with the given automation id; the view binds its
    // selection lists afterwards through Bindings().
    void InitializeComponent(const QString &rootName, const QString &graphAutomationId,
                             const QString &statsName, QWidget *selectionArea);
    Internal::ContextBindings &Bindings() const { return *m_Bindings; }

    bool event(QEvent *event) override;
    virtual void OnAttachedToVisualTree();
    virtual void OnDetachedFromVisualTree();
    void GraphControl_OnSeriesPointActivated(Qv::Controls::Graphs::GraphControl *sender,
                                             const Qv::Controls::Graphs::GraphHitResult &hit);

private:
    void BindGraph();

    Internal::ContextBindings *m_Bindings;
    Internal::StudyViewFrame m_Frame;
    Qv::Controls::Graphs::GraphControl *m_GraphControl = nullptr;
    QPointer<Qv::Controls::Graphs::GraphControl> m_HeldGraphControl;
    QMetaObject::Connection m_PointActivated;
    Internal::VisualTreeAttachment m_Attachment;
    bool m_IsVisible = true;
};

} // namespace Orvane::Views
