#include "GraphDevHarnessWindow.h"

#include "Internal/ContextBindings.h"

#include <Orvane/ViewModels/GraphDevHarnessViewModel.h>
#include <Qv.Controls.Graphs.Widgets/GraphControl.h>
#include <Qv.DialogServices/Widgets/ThemedIcon.h>
#include <Qv.DialogServices/Widgets/WindowPlacement.h>
#include <Qv.Platform.Widgets/DataContext.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeBackground.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Orvane::Views {

namespace {

using Orvane::ViewModels::GraphDevHarnessViewModel;
using Qv::Controls::Graphs::GraphControl;
using Qv::Platform::Widgets::StyleClasses;

constexpr QSize WindowSize(1240, 820);
constexpr int ContentMargin = 15;
constexpr int SidePanelWidth = 230;
constexpr int SidePanelSpacing = 12;

} // namespace

GraphDevHarnessWindow::GraphDevHarnessWindow(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    InitializeComponent();
}

void GraphDevHarnessWindow::InitializeComponent()
{
    setObjectName(QStringLiteral("GraphDevHarnessWindow"));
    setWindowTitle(QStringLiteral("Graph Dev Harness"));
    Qv::DialogServices::ThemedIcon::SetGeometry(this, QStringLiteral("WrenchGeometry"));
    resize(WindowSize);
    Qv::Platform::Widgets::ThemeBackground::Set(this,
                                                QStringLiteral("SolidBackgroundFillColorBase"));

    auto *content = new QHBoxLayout(this);
    content->setContentsMargins(ContentMargin, ContentMargin, ContentMargin, ContentMargin);
    content->setSpacing(0);

    auto *side = new QWidget;
    side->setFixedWidth(SidePanelWidth);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(SidePanelSpacing);
    auto *caption = new QLabel(QStringLiteral("Data Set"));
    StyleClasses::Add(caption, QStringLiteral("regularLabel"));
    sideLayout->addWidget(caption);
    m_ScenarioComboBox = new QComboBox;
    m_ScenarioComboBox->setObjectName(QStringLiteral("ScenarioComboBox"));
    sideLayout->addWidget(m_ScenarioComboBox);
    auto *help = new QLabel(QStringLiteral(
        "Drag the plot to pan. Drag the band under the time axis to zoom (left in, right out). "
        "Drag a value axis vertically to widen or narrow it. Double-click either to reset."));
    StyleClasses::Add(help, QStringLiteral("regularLabel"));
    help->setWordWrap(true);
    sideLayout->addWidget(help);
    sideLayout->addStretch(1);
    content->addWidget(side);
    content->addSpacing(ContentMargin);

    m_HarnessGraphControl = new GraphControl;
    m_HarnessGraphControl->setObjectName(QStringLiteral("HarnessGraphControl"));
    content->addWidget(m_HarnessGraphControl, 1);

    auto *bindings = new Internal::ContextBindings(this);
    bindings->Add([this](QObject *context, QObject *scope) { Bind(context, scope); });
}

void GraphDevHarnessWindow::Bind(QObject *context, QObject *scope)
{
    auto *viewModel = qobject_cast<GraphDevHarnessViewModel *>(context);
    m_ScenarioComboBox->clear();
    if (!viewModel) {
        m_HarnessGraphControl->SetData(nullptr);
        m_HarnessGraphControl->SetAppearance(nullptr);
        m_HarnessGraphControl->SetViewport(std::nullopt);
        return;
    }
    for (const auto &scenario : viewModel->Scenarios())
        m_ScenarioComboBox->addItem(scenario.Name);
    m_ScenarioComboBox->setCurrentIndex(viewModel->SelectedScenarioIndex());
    m_HarnessGraphControl->SetData(viewModel->Data());
    m_HarnessGraphControl->SetAppearance(viewModel->Appearance());
    m_HarnessGraphControl->SetViewport(viewModel->Viewport());

    connect(m_ScenarioComboBox, &QComboBox::currentIndexChanged, scope,
            [this, viewModel](int index) {
                viewModel->SetSelectedScenarioIndex(index);
                if (m_ScenarioComboBox->currentIndex() != viewModel->SelectedScenarioIndex())
                    m_ScenarioComboBox->setCurrentIndex(viewModel->SelectedScenarioIndex());
            });
    connect(viewModel, &GraphDevHarnessViewModel::SelectedScenarioIndexChanged, scope,
            [this, viewModel] {
                m_ScenarioComboBox->setCurrentIndex(viewModel->SelectedScenarioIndex());
            });
    connect(viewModel, &GraphDevHarnessViewModel::DataChanged, scope,
            [this, viewModel] { m_HarnessGraphControl->SetData(viewModel->Data()); });
    connect(viewModel, &GraphDevHarnessViewModel::AppearanceChanged, scope,
            [this, viewModel] { m_HarnessGraphControl->SetAppearance(viewModel->Appearance()); });
    connect(viewModel, &GraphDevHarnessViewModel::ViewportChanged, scope,
            [this, viewModel] { m_HarnessGraphControl->SetViewport(viewModel->Viewport()); });
    connect(m_HarnessGraphControl, &GraphControl::ViewportChanged, scope,
            [viewModel](const std::optional<Qv::Controls::Graphs::GraphViewport> &viewport) {
                viewModel->SetViewport(viewport);
            });
}

GraphDevHarnessViewModel *GraphDevHarnessWindow::ViewModel() const
{
    return qobject_cast<GraphDevHarnessViewModel *>(Qv::Platform::Widgets::DataContext::Of(this));
}

void GraphDevHarnessWindow::SetViewModel(GraphDevHarnessViewModel *viewModel)
{
    Qv::Platform::Widgets::DataContext::Set(this, viewModel);
}

void GraphDevHarnessWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Qv::DialogServices::WindowPlacement::CenterOnFirstShow(this, m_Placed, parentWidget());
}

} // namespace Orvane::Views
