#include <Orvane/ViewModels/GraphDevHarnessViewModel.h>
#include <Orvane/Views/GraphDevHarnessWindow.h>
#include <Qv.Controls.Graphs.Widgets/GraphControl.h>
#include <Qv.DialogServices/Widgets/ThemedIcon.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QComboBox>
#include <QLabel>

#include <gmock/gmock.h>

namespace {

using Orvane::ViewModels::GraphDevHarnessViewModel;
using Orvane::Views::GraphDevHarnessWindow;
using Qv::Controls::Graphs::GraphViewport;

TEST(GraphDevHarnessWindow, ShowsTheDataSetsInItsListAndTheChosenOneInItsGraph)
{
    GraphDevHarnessWindow window;
    auto *viewModel = new GraphDevHarnessViewModel(&window);
    window.SetViewModel(viewModel);

    EXPECT_EQ(window.objectName(), "GraphDevHarnessWindow");
    EXPECT_EQ(window.windowTitle(), "Graph Dev Harness");
    EXPECT_EQ(window.size(), QSize(1240, 820));
    EXPECT_EQ(Qv::DialogServices::ThemedIcon::Geometry(&window), "WrenchGeometry");
    auto *combo = window.findChild<QComboBox *>(QStringLiteral("ScenarioComboBox"));
    auto *graph = window.findChild<Qv::Controls::Graphs::GraphControl *>(
        QStringLiteral("HarnessGraphControl"));
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->itemText(3), QString::fromUtf8("Dense hourly \u2014 200k points"));
    EXPECT_EQ(graph->Data(), viewModel->Data());
    EXPECT_EQ(graph->Appearance(), viewModel->Appearance());
    QStringList labels;
    for (const QLabel *label : window.findChildren<QLabel *>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Data Set"));

    // A zoom is written back; another data set drops it and opens in its default window.
    graph->SetViewport(GraphViewport(2452000.0, 2452300.0));
    ASSERT_TRUE(viewModel->Viewport().has_value());
    combo->setCurrentIndex(2);
    EXPECT_EQ(viewModel->SelectedScenarioIndex(), 2);
    EXPECT_EQ(graph->Data(), viewModel->Scenarios().at(2).Data);
    EXPECT_FALSE(graph->Viewport().has_value());
    EXPECT_FALSE(viewModel->Viewport().has_value());

    viewModel->SetSelectedScenarioIndex(4);
    EXPECT_EQ(combo->currentIndex(), 4);
    EXPECT_EQ(graph->Data(), viewModel->Scenarios().at(4).Data);
}

} // namespace
