// "graph": the graph control with the developer window's five data sets in their default
// windows, each hovered so that its crosshair and read-out show.
#include "GalleryPage.h"

#include <Qv.Controls.Graphs.Widgets/GraphControl.h>
#include <Qv.Controls.Graphs.Widgets/GraphThemeResourceSource.h>
#include <Qv.Controls.Graphs/Tests/DeveloperDataSets.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Controls::Graphs::GraphControl;
using Qv::Controls::Graphs::GraphThemeResourceSource;
namespace GraphTests = Qv::Controls::Graphs::Tests;

constexpr QSize GraphSize(600, 380);
constexpr int Columns = 2;

QWidget *Create()
{
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    // The graphs follow the theme: a variant switch gives them a new appearance.
    auto *theme
        = new GraphThemeResourceSource(Qv::Platform::Widgets::ThemeRegistry::Current(), page);
    const auto sets = GraphTests::DevDataSets();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        auto *cell = new QWidget;
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->addWidget(new QLabel(sets[i].Name));
        auto *graph = new GraphControl;
        graph->setObjectName(QStringLiteral("Graph%1").arg(i));
        graph->setFixedSize(GraphSize);
        graph->SetData(sets[i].Data);
        graph->SetAppearance(GraphTests::DevAppearance(theme));
        QObject::connect(theme, &GraphThemeResourceSource::Changed, graph, [graph, theme] {
            graph->SetAppearance(GraphTests::DevAppearance(theme));
        });
        cellLayout->addWidget(graph);
        layout->addWidget(cell, static_cast<int>(i) / Columns, static_cast<int>(i) % Columns);
    }
    return page;
}

// Points at a sample three quarters into each graph's first series.
void Stage(QWidget *page)
{
    for (GraphControl *graph : page->findChildren<GraphControl *>()) {
        const auto &scene = graph->Scene();
        if (!scene || !graph->Data())
            continue;
        const auto &series = graph->Data()->SeriesItems().front();
        const auto *axis = scene->FindValueAxis(series.AxisId);
        if (!axis)
            continue;
        // The sample nearest three quarters across the window.
        const double t = scene->TimeMin + (scene->TimeMax - scene->TimeMin) * 0.75;
        const auto &x = series.X->Values();
        const std::size_t i
            = static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), t) - x.begin());
        if (i >= series.Count())
            continue;
        const QPointF at(scene->XFromTime(x[i]), axis->YFromValue((*series.Y)[i], scene->PlotArea));
        QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(graph, &move);
    }
}

const GalleryPageRegistration s_Page{
    {QStringLiteral("graph"),
     QStringLiteral("The graph control with the developer data sets, each hovered."), &Create,
     &Stage}};

} // namespace

} // namespace Qv::Tools::Gallery
