#include "GraphSettingsWindow.h"

#include "Internal/ColorSwatchButton.h"

#include <Orvane/ViewModels/GraphSettingsViewModel.h>
#include <Qv.DialogServices/Widgets/CloseOnRequest.h>
#include <Qv.DialogServices/Widgets/DialogButtons.h>
#include <Qv.DialogServices/Widgets/ThemedIcon.h>
#include <Qv.DialogServices/Widgets/WindowPlacement.h>
#include <Qv.Platform.Widgets/CommandBinding.h>
#include <Qv.Platform.Widgets/DataContext.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeBackground.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Orvane::Views {

using Orvane::ViewModels::GraphColorItemViewModel;
using Orvane::ViewModels::GraphSettingsViewModel;
using Qv::Platform::Widgets::CommandBinding;
using Qv::Platform::Widgets::StyleClasses;

namespace {

constexpr int WindowWidth = 700;
constexpr int WindowHeight = 408;
constexpr int MinimumWidth = 660;
constexpr int MinimumHeight = 304;

// The short line of a row that previews its colour.
class ColorPreview final : public QWidget
{
public:
    explicit ColorPreview(QWidget *parent)
        : QWidget(parent)
    {
        setFixedWidth(26);
    }
    void SetBrush(const QBrush &brush)
    {
        m_Brush = brush;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_Brush);
        const QRectF line((width() - 18) / 2.0, (height() - 3) / 2.0, 18, 3);
        painter.drawRoundedRect(line, 1.5, 1.5);
    }

private:
    QBrush m_Brush;
};

// One colour row: preview, label and colour picker, bound to its row view model.
QWidget *RowWidget(const GraphSettingsViewModel::Row &row, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(0);
    auto *preview = new ColorPreview(widget);
    auto *label = new QLabel(row->Label(), widget);
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(160);
    label->setContentsMargins(4, 0, 10, 0);
    StyleClasses::Add(label, QStringLiteral("regularLabel"));
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    auto *picker = new Internal::ColorSwatchButton(widget);
    picker->setObjectName(row->ColorPickerAutomationId());
    layout->addWidget(preview);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    layout->addWidget(picker, 0, Qt::AlignVCenter);
    layout->addStretch(1);

    const auto show = [preview, picker, item = row.get()] {
        preview->SetBrush(item->PreviewBrush());
        picker->SetColor(item->Color());
    };
    show();
    QObject::connect(row.get(), &GraphColorItemViewModel::ColorChanged, widget, show);
    QObject::connect(picker, &Internal::ColorSwatchButton::ColorPicked, row.get(),
                     [item = row.get()](const QColor &color) { item->SetColor(color); });
    // The widget keeps its row alive for as long as it shows it.
    widget->setProperty("graphColorRow", QVariant::fromValue(row));
    return widget;
}

// A column of colour rows that follows its list.
class RowColumn final : public QWidget
{
public:
    RowColumn(GraphSettingsViewModel::RowList &rows, QWidget *parent)
        : QWidget(parent)
        , m_Rows(&rows)
        , m_Layout(new QVBoxLayout(this))
    {
        m_Layout->setContentsMargins(0, 0, 0, 0);
        m_Layout->setSpacing(0);
        connect(&rows, &Qv::Platform::ObservableListBase::changed, this, &RowColumn::Rebuild);
        Rebuild();
    }

private:
    void Rebuild()
    {
        while (QLayoutItem *item = m_Layout->takeAt(0)) {
            if (QWidget *widget = item->widget())
                delete widget;
            delete item;
        }
        if (!m_Rows)
            return;
        for (const GraphSettingsViewModel::Row &row : *m_Rows)
            m_Layout->addWidget(RowWidget(row, this));
        m_Layout->addStretch(1);
    }

    QPointer<GraphSettingsViewModel::RowList> m_Rows;
    QVBoxLayout *m_Layout;
};

struct TabSpec
{
    const char *Header;
    const char *AutomationId;
    int LeftSpacing;
    GraphSettingsViewModel::RowList &(GraphSettingsViewModel::*Left)() const;
    GraphSettingsViewModel::RowList &(GraphSettingsViewModel::*Right)() const;
};

const TabSpec Tabs[] = {
    {"Diurnal Angles", "GraphSettingsDiurnalAnglesTabItem", 0,
     &GraphSettingsViewModel::DiurnalAngleColorsLeft,
     &GraphSettingsViewModel::DiurnalAngleColorsRight},
    {"Planets", "GraphSettingsPlanetsTabItem", 15, &GraphSettingsViewModel::PlanetColorsLeft,
     &GraphSettingsViewModel::PlanetColorsRight},
    {"Other Bodies", "GraphSettingsOtherBodiesTabItem", 15,
     &GraphSettingsViewModel::OtherBodyColorsLeft, &GraphSettingsViewModel::OtherBodyColorsRight},
    {"Uranians", "GraphSettingsUraniansTabItem", 15, &GraphSettingsViewModel::UranianColorsLeft,
     &GraphSettingsViewModel::UranianColorsRight},
};

} // namespace

GraphSettingsWindow::GraphSettingsWindow(QWidget *parent)
    // A dialog-type window, not modal: the window system keeps it above its owner (a plain window
    // falls behind the main window at the first click there).
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("GraphSettingsWindow"));
    setWindowTitle(QStringLiteral("Graph Settings"));
    resize(WindowWidth, WindowHeight);
    setMinimumSize(MinimumWidth, MinimumHeight);
    Qv::Platform::Widgets::ThemeBackground::Set(
        this, QStringLiteral("SolidBackgroundFillColorSecondary"));

    auto *dock = new QVBoxLayout(this);
    dock->setContentsMargins(15, 15, 15, 15);
    dock->setSpacing(0);

    m_TabControl = new QTabWidget(this);
    m_TabControl->setObjectName(QStringLiteral("GraphSettingsTabControl"));
    StyleClasses::Add(m_TabControl, QStringLiteral("regularTabControl"));
    StyleClasses::Set(m_TabControl->tabBar(),
                      {QStringLiteral("regularTabItem"), QStringLiteral("largeTabItem")});
    for (const TabSpec &tab : Tabs) {
        auto *scroll = new QScrollArea(m_TabControl);
        scroll->setObjectName(QString::fromLatin1(tab.AutomationId));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        auto *columns = new QWidget(scroll);
        columns->setObjectName(QString::fromLatin1(tab.AutomationId) + QStringLiteral("Content"));
        columns->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false);
        auto *layout = new QHBoxLayout(columns);
        layout->setContentsMargins(tab.LeftSpacing, 0, 0, 0);
        layout->setSpacing(0);
        scroll->setWidget(columns);
        m_TabControl->addTab(scroll, QString::fromLatin1(tab.Header));
    }
    dock->addWidget(m_TabControl, 1);

    m_ResetButton = Qv::DialogServices::DialogButtons::Regular(
        QStringLiteral("Reset"), QStringLiteral("ResetGraphSettingsButton"), this);
    m_SaveButton = Qv::DialogServices::DialogButtons::Regular(
        QStringLiteral("Save"), QStringLiteral("SaveGraphSettingsButton"), this);
    m_CloseButton = Qv::DialogServices::DialogButtons::Regular(
        QStringLiteral("Close"), QStringLiteral("CloseGraphSettingsButton"), this);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 7, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(m_ResetButton);
    buttons->addStretch(1);
    buttons->addSpacing(7);
    buttons->addWidget(m_SaveButton);
    buttons->addSpacing(7);
    buttons->addWidget(m_CloseButton);
    dock->addLayout(buttons);

    Qv::DialogServices::ThemedIcon::SetGeometry(this, QStringLiteral("SettingsGeometry"));
    connect(Qv::Platform::Widgets::DataContext::Holder(this),
            &Qv::Platform::Widgets::DataContext::Changed, this,
            &GraphSettingsWindow::OnDataContextChanged);
    Qv::DialogServices::CloseOnRequest::SetAction(this, [this] { CloseAfterViewModelRequest(); });
}

GraphSettingsWindow::~GraphSettingsWindow()
{
    // Closed with its owner without a close event: the editor's unresolved edits go here.
    if (m_ViewModel)
        m_ViewModel->Dispose();
}

void GraphSettingsWindow::OnDataContextChanged(QObject *context)
{
    m_ViewModel = qobject_cast<GraphSettingsViewModel *>(context);
    for (QPushButton *button : {m_ResetButton, m_SaveButton, m_CloseButton})
        qDeleteAll(button->findChildren<CommandBinding *>(Qt::FindDirectChildrenOnly));
    for (int i = 0; i < m_TabControl->count(); ++i) {
        auto *scroll = static_cast<QScrollArea *>(m_TabControl->widget(i));
        auto *layout = static_cast<QHBoxLayout *>(scroll->widget()->layout());
        while (QLayoutItem *item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (!m_ViewModel)
            continue;
        const TabSpec &tab = Tabs[i];
        auto *left = new RowColumn((m_ViewModel->*tab.Left)(), scroll->widget());
        auto *right = new RowColumn((m_ViewModel->*tab.Right)(), scroll->widget());
        left->setContentsMargins(0, 0, 10, 0);
        layout->addWidget(left, 1, Qt::AlignTop);
        layout->addWidget(right, 1, Qt::AlignTop);
    }
    if (!m_ViewModel)
        return;
    CommandBinding::Bind(m_ResetButton, m_ViewModel->ResetToDefaultsCmd());
    CommandBinding::Bind(m_SaveButton, m_ViewModel->SaveCmd());
    CommandBinding::Bind(m_CloseButton, m_ViewModel->CloseWindowCmd());
}

QCoro::Task<bool> GraphSettingsWindow::TryResolveUnsavedChangesAsync()
{
    QPointer<GraphSettingsViewModel> viewModel = m_ViewModel;
    if (!viewModel || !viewModel->IsDirty())
        co_return true;
    BringToFront();
    if (viewModel->CloseWindowCmd()->IsRunning())
        co_return false;
    auto resolving = viewModel->TryResolveUnsavedChangesAsync();
    co_return co_await std::move(resolving);
}

void GraphSettingsWindow::CloseAfterViewModelRequest()
{
    m_GuardEnabled = false;
    // A request made while the window decides a close is that close's answer.
    if (m_DecidingClose) {
        m_CloseRequested = true;
        return;
    }
    close();
}

void GraphSettingsWindow::BringToFront()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void GraphSettingsWindow::closeEvent(QCloseEvent *event)
{
    // Only the user's own close of this window is guarded; closes from code and with the owner
    // pass (the owner has settled the edits first).
    const bool guarded
        = m_GuardEnabled && event->spontaneous() && m_ViewModel && m_ViewModel->IsDirty();
    if (guarded) {
        Qv::Platform::AsyncCommand *closing = m_ViewModel->CloseWindowCmd();
        if (!closing->IsRunning()) {
            m_DecidingClose = true;
            closing->Execute();
            m_DecidingClose = false;
        }
        if (!std::exchange(m_CloseRequested, false)) {
            event->ignore();
            return;
        }
    }
    event->accept();
    QWidget::closeEvent(event);
    OnClosed();
}

void GraphSettingsWindow::OnClosed()
{
    if (std::exchange(m_ClosedOnce, true))
        return;
    if (m_ViewModel)
        m_ViewModel->Dispose();
    emit Closed();
}

void GraphSettingsWindow::showEvent(QShowEvent *event)
{
    // Opens centred on the screen, once.
    Qv::DialogServices::WindowPlacement::CenterOnFirstShow(this, m_Placed);
    QWidget::showEvent(event);
}

} // namespace Orvane::Views
