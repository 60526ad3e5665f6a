#pragma once

#include <Qv.Controls.Graphs.Widgets/GraphControl.h>
#include <Qv.Controls.Graphs/Tests/FakeTextShaper.h>
#include <Qv.Controls.Graphs/Tests/TestData.h>
#include <Qv.TestSupport/FakeClock.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gmock/gmock.h>

namespace Qv::Controls::Graphs::Tests {

// 101 daily samples of two series on one axis 0..10.
inline std::shared_ptr<const GraphData> DailyData(int axes = 1, std::size_t samples = 101)
{
    const auto x = Ramp(samples, J2000, 100.0 / std::max<std::size_t>(1, samples - 1));
    std::vector<ValueAxisDefinition> axisList{MakeAxis("v", 0, 10, "Value")};
    if (axes > 1)
        axisList.push_back(MakeAxis("w", -5, 5));
    return MakeData(
        {MakeSeries("a", "0", "v", x, Generate(samples, [](std::size_t) { return 5.0; })),
         MakeSeries("b", "1", axes > 1 ? "w" : "v", x,
                    Generate(samples, [](std::size_t i) { return i % 2 ? 2.0 : 3.0; }))},
        axisList, MakeTimeAxis(J2000, J2000 + 100));
}

// A shown graph control on a fake clock and fake text sizes, showing days 50 to 100 of 100.
struct GraphFixture
{
    std::shared_ptr<TestSupport::FakeClock> Clock = std::make_shared<TestSupport::FakeClock>();
    GraphControl Control{nullptr, Clock, std::make_shared<FakeTextShaper>()};

    explicit GraphFixture(std::shared_ptr<const GraphData> data = DailyData(),
                          std::optional<GraphViewport> viewport
                          = GraphViewport(J2000 + 50, J2000 + 100))
    {
        Control.resize(600, 400);
        Control.SetData(std::move(data));
        Control.SetViewport(std::move(viewport));
        Control.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Control));
        Settle();
    }

    // Lets every posted rebuild and paint run.
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        Control.repaint();
    }

    const Layout::GraphScene &Scene() const
    {
        EXPECT_TRUE(Control.Scene());
        return *Control.Scene();
    }
    GraphViewport View() const
    {
        return Control.Viewport() ? *Control.Viewport()
                                  : GraphControl::DefaultViewportFor(*Control.Data());
    }

    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, Control.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&Control, &event);
    }
    void Press(QPointF at) { Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void MoveTo(QPointF at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, buttons);
    }
    void Release(QPointF at) { Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, {}); }
    void Drag(QPointF from, QPointF to)
    {
        Press(from);
        MoveTo(to, Qt::LeftButton);
        Release(to);
    }
    void DoubleClick(QPointF at)
    {
        Press(at);
        Release(at);
        Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Release(at);
    }
    // True when the control took the wheel event.
    bool Wheel(QPointF at, int angle)
    {
        QWheelEvent event(at, Control.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setAccepted(false);
        QApplication::sendEvent(&Control, &event);
        return event.isAccepted();
    }
    void Leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&Control, &event);
    }

    // Where a sample of a series lies on screen.
    QPointF SamplePoint(const QString &seriesId, std::size_t index) const
    {
        for (const GraphSeries &s : Control.Data()->SeriesItems()) {
            if (s.SeriesId != seriesId)
                continue;
            const auto *axis = Scene().FindValueAxis(s.AxisId);
            return {Scene().XFromTime((*s.X)[index]),
                    axis->YFromValue((*s.Y)[index], Scene().PlotArea)};
        }
        ADD_FAILURE() << "no series " << seriesId.toStdString();
        return {};
    }
};

} // namespace Qv::Controls::Graphs::Tests
