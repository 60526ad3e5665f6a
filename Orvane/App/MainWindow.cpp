#include "MainWindow.h"

#include "ActivityStatusStrip.h"
#include "MainToolbar.h"
#include "StudiesListModel.h"

#include <Orvane/ViewModels/StudyTypeCatalog.h>

#include <Orvane/Views/GraphSettingsWindow.h>
#include <Orvane/Views/GraphSettingsWindowManager.h>
#include <Orvane/Views/StudyViewTemplates.h>
#include <Qv.AppShell/Views/StudyDataTemplateSelector.h>
#include <Qv.AppShell/Views/ValueConverters/StudyTypeToGeometryConverter.h>
#include <Qv.Controls.Core/ListBoxDragReorder.h>
#include <Qv.Controls.Core/ListBoxKeyboardReorder.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/SideListFrame.h>
#include <Qv.Controls.Core/StatusIndicator.h>
#include <Qv.Controls.Core/StudyViewHost.h>
#include <Qv.Controls.Core/Styles/MenuItemStyles.h>
#include <Qv.Controls.Core/Styles/PathIconStyles.h>
#include <Qv.Controls.Core/ThemeSwitch.h>
#include <Qv.Platform.Widgets/CommandBinding.h>
#include <Qv.Platform.Widgets/InputLock.h>
#include <Qv.Platform.Widgets/NativeWindowLossWatch.h>
#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/DisplayText.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace Orvane::App {

using Orvane::ViewModels::MainViewModel;
using Orvane::ViewModels::StudyTypeCatalog;
using Orvane::ViewModels::StudyTypeDescriptor;
using Orvane::ViewModels::WorkspaceViewModel;
using Qv::Controls::Core::Styles::MenuItemStyles;
using Qv::Platform::Widgets::CommandBinding;
using Qv::Platform::Widgets::PathIconEngine;
using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::ThemeRegistry;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

namespace {

QIcon GlyphIcon(const QString &geometry, int glyphType, double margin = 0.0)
{
    return PathIconEngine::Icon(
        geometry, {Keys::GlyphTypeColor(glyphType), Keys::GlyphDisabledColor}, margin);
}

// A menu entry's icon, coloured by the menu's look in each state.
void SetGlyph(QAction *action, const QString &geometry, int glyphType)
{
    Qv::Controls::Core::Styles::PathIconStyles::SetIcon(
        action, {geometry, {QStringLiteral("glyphType%1").arg(glyphType)}});
}

// The list of studies. Its highlight is the workspace's selected study, the one that Copy and
// Delete act on: a gesture that would only take the highlight away (a click below the last
// study, Ctrl with a click or Space on the selected one) changes nothing.
class StudiesListView final : public QListView
{
public:
    using QListView::QListView;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override
    {
        const QItemSelectionModel::SelectionFlags command
            = QListView::selectionCommand(index, event);
        if (!index.isValid())
            return QItemSelectionModel::NoUpdate;
        if (selectionModel()->isSelected(index)
            && command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
            return QItemSelectionModel::NoUpdate;
        return command;
    }
};

} // namespace

// The program's emblem drawn faintly over the empty study area.
class EmptyWorkspaceEmblem final : public QWidget
{
public:
    explicit EmptyWorkspaceEmblem(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("EmptyWorkspaceEmblem"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // The emblem is a large antialiased path, too slow to fill on every repaint of the window
    // (the busy lamp repaints it while a workspace opens); it is drawn once per size, theme and
    // colour and then copied.
    void paintEvent(QPaintEvent *) override
    {
        const auto path = ThemeRegistry::Current().Geometry(QStringLiteral("AppIconGeometry"));
        if (!path || path->isEmpty())
            return;
        QColor fill = ThemeRegistry::Current().Color(Keys::TextFillColorPrimary);
        if (!fill.isValid())
            fill = palette().color(QPalette::WindowText);
        const qreal ratio = devicePixelRatioF();
        if (m_Drawn.isNull() || m_DrawnSize != size() || m_DrawnRatio != ratio
            || m_DrawnFill != fill || m_DrawnPath != *path)
            Draw(*path, fill, ratio);
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_Drawn);
    }

private:
    void Draw(const QPainterPath &path, const QColor &fill, qreal ratio)
    {
        m_Drawn = QPixmap((QSizeF(size()) * ratio).toSize());
        m_Drawn.setDevicePixelRatio(ratio);
        m_Drawn.fill(Qt::transparent);
        QPainter painter(&m_Drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = path.boundingRect();
        const double side = std::min({360.0, double(width()), double(height())});
        const double scale = side / std::max(bounds.width(), bounds.height());
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(scale, scale);
        painter.translate(-bounds.center());
        painter.setOpacity(0.15);
        painter.fillPath(path, fill);
        m_DrawnSize = size();
        m_DrawnRatio = ratio;
        m_DrawnFill = fill;
        m_DrawnPath = path;
    }

    QPixmap m_Drawn;
    QSize m_DrawnSize;
    qreal m_DrawnRatio = 0;
    QColor m_DrawnFill;
    QPainterPath m_DrawnPath;
};

MainWindow::MainWindow(MainViewModel &viewModel, Qv::Platform::Logger logger, QWidget *parent)
    : QMainWindow(parent)
    , m_ViewModel(viewModel)
    , m_Logger(std::move(logger))
{
    setObjectName(QStringLiteral("MainWindow"));
    setMinimumSize(1200, 600);
    setWindowIcon(GlyphIcon(QStringLiteral("AppIconGeometry"), 8));
    // The study host finishes a screen a part per turn, so a large workspace's first screen never
    // holds the window up for long.
    m_StudyViews = Orvane::Views::StudyViewTemplates(Qv::Controls::Core::ViewBuild::InParts);

    auto *root = new QWidget(this);
    StyleClasses::Add(root, QStringLiteral("appEntrance"));
    auto *rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(15, 2, 15, 15);
    rootLayout->setSpacing(0);
    BuildMenus();
    rootLayout->addWidget(BuildTopBand());
    rootLayout->addSpacing(10);
    rootLayout->addWidget(BuildWorkArea(), 1);
    setCentralWidget(root);

    // Window-wide gestures live apart from the menu entries, so the menus show none.
    const std::pair<const char *, Qv::Platform::ICommand *> gestures[] = {
        {"Ctrl+N", m_ViewModel.NewWorkspaceCmd()},
        {"Ctrl+O", m_ViewModel.OpenWorkspaceCmd()},
        {"Ctrl+S", m_ViewModel.SaveWorkspaceCmd()},
    };
    for (const auto &gesture : gestures) {
        auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(gesture.first)), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [command = gesture.second] {
            if (command->CanExecute())
                command->Execute();
        });
    }

    // Destroyed from outside, the window can no more be seen or closed, nor asked about its work.
    connect(new Qv::Platform::Widgets::NativeWindowLossWatch(this),
            &Qv::Platform::Widgets::NativeWindowLossWatch::Lost, this,
            &MainWindow::NativeWindowLost);

    // The views let go of the old studies before the workspace disposes them.
    connect(&m_ViewModel, &MainViewModel::WorkspaceViewModelReplacing, this,
            &MainWindow::ReleaseWorkspace);
    connect(&m_ViewModel, &MainViewModel::WorkspaceViewModelChanged, this,
            &MainWindow::BindWorkspace);
    connect(&m_ViewModel, &MainViewModel::CloseRequested, this,
            [this] { Qv::Platform::Async::FireAndForget(ResolveGraphSettingsThenCloseAsync()); });
    connect(&m_ViewModel, &MainViewModel::IsUpdateAvailableChanged, this,
            [this] { m_UpdateButton->setVisible(m_ViewModel.IsUpdateAvailable()); });
    connect(&m_ViewModel, &MainViewModel::UpdateMessageChanged, this,
            [this] { m_UpdateButton->setToolTip(m_ViewModel.UpdateMessage().toHtmlEscaped()); });
    connect(&m_ViewModel, &MainViewModel::IsDarkThemeChanged, this,
            [this] { m_ThemeSwitch->setChecked(m_ViewModel.IsDarkTheme()); });
    if (auto *activity = m_ViewModel.ActivityReportingService()) {
        auto showActivity = [this, activity] {
            m_StatusStrip->SetActivity(activity->ActivityText(), activity->IsIdle());
        };
        connect(activity, &Qv::AppServices::Core::IActivityReportingService::ActivityTextChanged,
                this, showActivity);
        connect(activity, &Qv::AppServices::Core::IActivityReportingService::IsIdleChanged, this,
                showActivity);
        showActivity();
    }
    connect(&ThemeRegistry::Current(), &ThemeRegistry::ThemeChanged, this, [this] { update(); });

    m_LampFade = new QVariantAnimation(this);
    connect(m_LampFade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_RunningLamp->SetIndicatorOpacity(value.toDouble());
        m_SavedLamp->SetIndicatorOpacity(value.toDouble());
    });
    connect(m_LampFade, &QVariantAnimation::finished, this, [this] {
        const bool shown = m_LampFade->endValue().toDouble() > 0.0;
        m_RunningLamp->SetVisible(shown);
        m_SavedLamp->SetVisible(shown);
    });

    m_DragCanvas = new QWidget(this);
    m_DragCanvas->setObjectName(QStringLiteral("DragAdornerCanvas"));
    m_DragCanvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_DragCanvas->setAttribute(Qt::WA_NoSystemBackground);
    m_DragReorder = std::make_unique<DragReorder>(
        m_StudiesList, m_DragCanvas, 248.0,
        [this](StudyViewModel *study) { return BuildStudyGhostContent(study); },
        [this](int from, int to) { MoveStudy(from, to); });
    m_DragReorder->SetLogger(m_Logger);
    m_KeyboardReorder = std::make_unique<KeyboardReorder>(
        m_StudiesList, [this](int from, int to) { MoveStudy(from, to); });
    BindWorkspace();
    // The window holds the first focus itself. Qt would give it to the toolbar's first button,
    // unseen, where a Space meant for nothing in particular would start a new workspace; the
    // first Tab still enters the toolbar.
    setFocus(Qt::OtherFocusReason);
}

QWidget *MainWindow::BuildStudyGhostContent(StudyViewModel *study) const
{
    if (!study)
        return nullptr;
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *icon = new QLabel(content);
    icon->setFixedSize(16, 16);
    icon->setPixmap(
        GlyphIcon(Qv::AppShell::Views::ValueConverters::StudyTypeToGeometryConverter::KeyOf(study),
                  8)
            .pixmap(QSize(16, 16)));
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    auto *name = new QLabel(content);
    name->setTextFormat(Qt::PlainText);
    name->setText(Qv::Platform::Abbreviate(study->Name()));
    layout->addWidget(name, 1, Qt::AlignVCenter);
    return content;
}

MainWindow::~MainWindow()
{
    // The host lets go of the study views before the workspace's list goes away.
    ReleaseWorkspace();
}

void MainWindow::BuildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setNativeMenuBar(false);
    bar->setFixedHeight(24);

    // The bar's own entries are top-level items; every entry inside a menu is a sub-menu item.
    StyleClasses::Add(bar, MenuItemStyles::MainClass);
    auto addMenu = [bar](const QString &name, const QString &header) {
        QMenu *menu = bar->addMenu(header);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        StyleClasses::Add(menu, MenuItemStyles::SubClass);
        return menu;
    };
    auto addEntry
        = [](QMenu *menu, const QString &name, const QString &header, const QString &geometry,
             int glyphType, Qv::Platform::ICommand *command, QVariant parameter = {}) {
              QAction *action = menu->addAction(header);
              SetGlyph(action, geometry, glyphType);
              action->setObjectName(name);
              action->setShortcutVisibleInContextMenu(false);
              if (command)
                  CommandBinding::Bind(action, command, std::move(parameter));
              else
                  action->setEnabled(false);
              return action;
          };

    QMenu *file = addMenu(QStringLiteral("MainWindowFileMenuItem"), QStringLiteral("&File"));
    addEntry(file, QStringLiteral("NewWorkspaceMenuItem"), QStringLiteral("&New"),
             QStringLiteral("NewItemGeometry"), 8, m_ViewModel.NewWorkspaceCmd());
    addEntry(file, QStringLiteral("OpenWorkspaceMenuItem"), QStringLiteral("&Open"),
             QStringLiteral("OpenFolderGeometry"), 8, m_ViewModel.OpenWorkspaceCmd());
    addEntry(file, QStringLiteral("SaveWorkspaceMenuItem"), QStringLiteral("&Save"),
             QStringLiteral("SaveGeometry"), 8, m_ViewModel.SaveWorkspaceCmd());
    addEntry(file, QStringLiteral("SaveAsMenuItem"), QStringLiteral("S&ave As"),
             QStringLiteral("SaveAsGeometry"), 8, m_ViewModel.SaveWorkspaceAsCmd());
    m_RecentFilesMenu = file->addMenu(QStringLiteral("&Recent Files"));
    m_RecentFilesMenu->setObjectName(QStringLiteral("RecentFilesMenu"));
    m_RecentFilesMenu->menuAction()->setObjectName(QStringLiteral("RecentFilesMenu"));
    StyleClasses::Add(m_RecentFilesMenu, MenuItemStyles::ParentClass);
    connect(m_RecentFilesMenu, &QMenu::aboutToShow, this, [this] {
        m_RecentFilesMenu->clear();
        if (auto *recent = m_ViewModel.RecentFilesManager()) {
            // A hand-edited file may hold many more entries than the list keeps after an
            // addition; the menu shows the newest ones the list keeps.
            const auto &paths = recent->RecentFilePaths();
            const int shown = std::min(paths.Count(), recent->MaximumEntries);
            for (int i = 0; i < shown; ++i) {
                const auto &item = paths.At(i);
                // A file name may hold "&": shown as it is, never as an access key.
                QString text = item.FilePath();
                QAction *action
                    = m_RecentFilesMenu->addAction(text.replace('&', QStringLiteral("&&")));
                CommandBinding::Bind(action, m_ViewModel.OpenRecentFileCmd(), item.FilePath());
            }
        }
        // An empty submenu would look broken; this says there is nothing to open yet.
        if (m_RecentFilesMenu->isEmpty())
            m_RecentFilesMenu->addAction(QStringLiteral("(none)"))->setEnabled(false);
    });
    file->addSeparator();
    addEntry(file, QStringLiteral("ExitMenuItem"), QStringLiteral("E&xit"),
             QStringLiteral("ExitApplicationGeometry"), 8, m_ViewModel.ExitApplicationCmd());

    QMenu *studies = addMenu(QStringLiteral("EphemeridesMenuItem"), QStringLiteral("&Ephemerides"));
    const struct
    {
        const char *Name;
        const char *Header;
        const char *Geometry;
        int GlyphType;
        const StudyTypeDescriptor &Kind;
    } kinds[] = {
        {"NewEphemerisMenuItem", "&Ephemeris", "EphemeridesStudyGeometry", 3,
         StudyTypeCatalog::Ephemerides()},
        {"NewAspectEphemerisMenuItem", "&Aspect Ephemeris", "AspectEphemeridesStudyGeometry", 4,
         StudyTypeCatalog::AspectEphemerides()},
        {"NewGraphicEphemerisMenuItem", "&Graphic Ephemeris", "GraphicEphemeridesStudyGeometry", 6,
         StudyTypeCatalog::GraphicEphemerides()},
        {"NewGraphicAspectEphemerisMenuItem", "Graphic Aspe&ct Ephemeris",
         "GraphicAspectEphemeridesStudyGeometry", 5, StudyTypeCatalog::GraphicAspectEphemerides()},
    };
    for (const auto &kind : kinds) {
        QAction *entry
            = addEntry(studies, QString::fromLatin1(kind.Name), QString::fromLatin1(kind.Header),
                       QString::fromLatin1(kind.Geometry), kind.GlyphType, nullptr);
        m_WorkspaceCommands.Add(entry, WorkspaceCommands::Command<&WorkspaceViewModel::NewStudyCmd>,
                                QVariant::fromValue(&kind.Kind));
    }

    QMenu *edit = addMenu(QStringLiteral("EditMenuItem"), QStringLiteral("E&dit"));
    QAction *copy
        = addEntry(edit, QStringLiteral("CopyStudyMenuItem"), QStringLiteral("&Copy Study"),
                   QStringLiteral("CopyItemGeometry"), 8, nullptr);
    QAction *remove
        = addEntry(edit, QStringLiteral("DeleteStudyMenuItem"), QStringLiteral("&Delete Study"),
                   QStringLiteral("TrashGeometry"), 7, nullptr);
    m_WorkspaceCommands.Add(copy, WorkspaceCommands::Command<&WorkspaceViewModel::CopyStudyCmd>);
    m_WorkspaceCommands.Add(remove,
                            WorkspaceCommands::Command<&WorkspaceViewModel::DeleteStudyCmd>);
    edit->addSeparator();
    addEntry(edit, QStringLiteral("LocationsMenuItem"), QStringLiteral("&Locations"),
             QStringLiteral("LocationGeometry"), 2, m_ViewModel.OpenLocationsEditorCmd());
    addEntry(edit, QStringLiteral("DefaultSettingsMenuItem"), QStringLiteral("D&efault Settings"),
             QStringLiteral("WrenchGeometry"), 8, m_ViewModel.OpenDefaultSettingsEditorCmd());
    addEntry(edit, QStringLiteral("GraphSettingsMenuItem"), QStringLiteral("&Graph Settings"),
             QStringLiteral("GraphSettingsGeometry"), 8, m_ViewModel.OpenGraphSettingsEditorCmd());

    QMenu *view = addMenu(QStringLiteral("ViewMenuItem"), QStringLiteral("&View"));
    addEntry(view, QStringLiteral("ToggleThemeMenuItem"), QStringLiteral("&Toggle Theme"),
             QStringLiteral("ToggleGeometry"), 8, m_ViewModel.ToggleThemeCmd());
    addEntry(view, QStringLiteral("GraphDevHarnessMenuItem"), QStringLiteral("&Graph Dev Harness"),
             QStringLiteral("WrenchGeometry"), 8, m_ViewModel.OpenGraphDevHarnessCmd())
        ->setVisible(MainViewModel::ShowDevelopmentMenuItems());

    QMenu *help = addMenu(QStringLiteral("HelpMenuItem"), QStringLiteral("&Help"));
    addEntry(help, QStringLiteral("AboutDialogMenuItem"), QStringLiteral("&About Dialog"),
             QStringLiteral("InformationDialogGeometry"), 8, m_ViewModel.OpenAboutDialogCmd());
    addEntry(help, QStringLiteral("DocumentationMenuItem"), QStringLiteral("&Documentation"),
             QStringLiteral("QuestionGeometry"), 8, m_ViewModel.OpenDocumentationCmd());
}

QWidget *MainWindow::BuildTopBand()
{
    auto *band = new QWidget;
    band->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *toolbar = new MainToolbar(m_ViewModel, m_WorkspaceCommands, band);
    m_NewButton = toolbar->findChild<QToolButton *>(QStringLiteral("NewWorkspaceButton"));
    layout->addWidget(toolbar, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addStretch(1);
    layout->addSpacing(15);

    auto lamp = [band](const QString &name, const QString &text) {
        auto *indicator = new Qv::Controls::Core::StatusIndicator(band);
        indicator->setObjectName(name);
        indicator->SetText(text);
        indicator->SetSize(15);
        StyleClasses::Add(indicator, QStringLiteral("dynamicStatusIndicator"));
        return indicator;
    };
    m_RunningLamp = lamp(QStringLiteral("GeneratorIsRunningIndicator"),
                         QStringLiteral("Generator is running"));
    m_SavedLamp
        = lamp(QStringLiteral("ChangesAreSavedIndicator"), QStringLiteral("Changes are saved"));
    layout->addWidget(m_RunningLamp);
    layout->addSpacing(15);
    layout->addWidget(m_SavedLamp);
    layout->addSpacing(15);

    m_UpdateButton = new QToolButton(band);
    m_UpdateButton->setObjectName(QStringLiteral("UpdateAvailableButton"));
    StyleClasses::Add(m_UpdateButton, QStringLiteral("toolbarButton"));
    // Its own size and icon size win over the family's.
    m_UpdateButton->setFixedSize(23, 23);
    Qv::Controls::Core::Styles::PathIconStyles::SetIcon(
        m_UpdateButton,
        {QStringLiteral("DownloadGeometry"), {QStringLiteral("glyphType2")}, false, QSize(13, 13)});
    CommandBinding::Bind(m_UpdateButton, m_ViewModel.OpenUpdatePageCmd());
    m_UpdateButton->setVisible(m_ViewModel.IsUpdateAvailable());
    layout->addWidget(m_UpdateButton);
    layout->addSpacing(10);

    m_ThemeSwitch = new Qv::Controls::Core::ThemeSwitch(band);
    m_ThemeSwitch->setObjectName(QStringLiteral("ThemeSwitchControl"));
    m_ThemeSwitch->setFocusPolicy(Qt::NoFocus);
    m_ThemeSwitch->setCheckable(true);
    m_ThemeSwitch->setChecked(m_ViewModel.IsDarkTheme());
    m_ThemeSwitch->setToolTip(QStringLiteral("Dark theme"));
    connect(m_ThemeSwitch, &QAbstractButton::toggled, this, [this](bool dark) {
        if (dark != m_ViewModel.IsDarkTheme())
            m_ViewModel.SetIsDarkTheme(dark);
    });
    layout->addWidget(m_ThemeSwitch);
    return band;
}

QWidget *MainWindow::BuildWorkArea()
{
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("MainWindowGridSplitter"));
    splitter->setHandleWidth(15);
    splitter->setChildrenCollapsible(false);

    auto *left = new QWidget;
    left->setMinimumWidth(200);
    left->setMaximumWidth(350);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(7);
    m_StudiesList = new StudiesListView;
    m_StudiesList->setObjectName(QStringLiteral("StudiesListBox"));
    StyleClasses::Set(m_StudiesList, {QStringLiteral("listBox"), QStringLiteral("regularListBox")});
    m_StudiesList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_StudiesList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_StudiesList->installEventFilter(this);
    m_StudiesList->viewport()->setAcceptDrops(true);
    auto *studies = new Qv::Controls::Core::SideListFrame(QStringLiteral("Studies"), m_StudiesList);
    studies->setObjectName(QStringLiteral("StudiesListClipContentControl"));
    studies->Content()->setObjectName(QStringLiteral("StudiesPanel"));
    studies->Header()->setObjectName(QStringLiteral("StudiesHeader"));
    leftLayout->addWidget(studies, 1);

    m_StatusStrip = new ActivityStatusStrip;
    leftLayout->addWidget(m_StatusStrip);
    splitter->addWidget(left);

    auto *right = new QWidget;
    auto *rightLayout = new QGridLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_StudyHost = new Qv::Controls::Core::StudyViewHost;
    m_StudyHost->setObjectName(QStringLiteral("StudyContentControl"));
    m_StudyHost->setFocusPolicy(Qt::NoFocus);
    m_StudyHostLock = new Qv::Platform::Widgets::InputLock(m_StudyHost);
    m_StudyHost->SetItemTemplate([this](QObject *viewModel, QWidget *parent) -> QWidget * {
        Qv::AppShell::Views::StudyDataTemplateSelector selector;
        const QString key = selector.TemplateKeyOf(viewModel);
        const auto factory = m_StudyViews.constFind(key);
        if (factory != m_StudyViews.constEnd())
            return (*factory)(viewModel, parent);
        // Until the study screens are in, a study shows its name.
        auto *standIn = new QLabel(parent);
        standIn->setObjectName(QStringLiteral("StandInStudyView"));
        standIn->setTextFormat(Qt::PlainText);
        standIn->setAlignment(Qt::AlignCenter);
        auto *study = qobject_cast<Qv::Controls::SwissEph::ViewModels::StudyViewModel *>(viewModel);
        standIn->setText(study ? Qv::Platform::Abbreviate(study->Name()) : key);
        return standIn;
    });
    rightLayout->addWidget(m_StudyHost, 0, 0);
    m_Emblem = new EmptyWorkspaceEmblem(right);
    rightLayout->addWidget(m_Emblem, 0, 0);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({250, 900});

    connect(m_StudiesList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        auto *workspace = m_ViewModel.WorkspaceViewModel();
        if (!workspace)
            return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("StudiesContextMenu"));
        StyleClasses::Add(&menu, MenuItemStyles::ContextClass);
        QAction *copy = menu.addAction(QStringLiteral("&Copy"));
        SetGlyph(copy, QStringLiteral("CopyItemGeometry"), 8);
        copy->setObjectName(QStringLiteral("CopyStudyContextMenuItem"));
        CommandBinding::Bind(copy, workspace->CopyStudyCmd());
        QAction *remove = menu.addAction(QStringLiteral("&Delete"));
        SetGlyph(remove, QStringLiteral("TrashGeometry"), 7);
        remove->setObjectName(QStringLiteral("DeleteStudyContextMenuItem"));
        CommandBinding::Bind(remove, workspace->DeleteStudyCmd());
        menu.exec(m_StudiesList->viewport()->mapToGlobal(at));
    });
    return splitter;
}

void MainWindow::ReleaseWorkspace()
{
    for (const auto &connection : m_WorkspaceConnections)
        disconnect(connection);
    m_WorkspaceConnections.clear();
    m_StudyHost->SetSelectedItem(nullptr);
    m_StudyHost->SetItemsSource<Qv::Controls::SwissEph::ViewModels::StudyViewModel>(nullptr);
    if (m_StudiesModel) {
        m_StudiesList->setModel(nullptr);
        delete m_StudiesModel;
        m_StudiesModel = nullptr;
    }
    m_BoundWorkspace = nullptr;
}

void MainWindow::BindWorkspace()
{
    ReleaseWorkspace();
    WorkspaceViewModel *workspace = m_ViewModel.WorkspaceViewModel();
    m_BoundWorkspace = workspace;

    // The workspace commands of the menu and toolbar follow the workspace shown.
    m_WorkspaceCommands.Bind(workspace);

    if (!workspace) {
        UpdateTitle();
        UpdateLockState();
        return;
    }
    auto *studies = &workspace->StudyViewModels();
    m_StudiesModel = new StudiesListModel(studies, this);
    m_StudiesList->setModel(m_StudiesModel);
    connect(m_StudiesList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (m_SyncingSelection || !m_BoundWorkspace)
                    return;
                auto &list = m_BoundWorkspace->StudyViewModels();
                m_BoundWorkspace->SetSelectedStudyViewModel(
                    current.isValid() && current.row() < list.Count() ? list.At(current.row())
                                                                      : nullptr);
            });
    m_StudyHost->SetItemsSource(studies);
    if (!m_StudyViewDeferred && !studies->IsEmpty()) {
        m_StudyViewDeferred = true;
        // A timer, not a posted call: an event posted now could run before the loop's timers
        // and input get their turn.
        QTimer::singleShot(1, Qt::PreciseTimer, this, [this] {
            m_StudyViewDeferred = false;
            SyncListSelection();
        });
    }

    m_WorkspaceConnections
        << connect(workspace, &WorkspaceViewModel::SelectedStudyViewModelChanged, this,
                   &MainWindow::SyncListSelection)
        << connect(workspace, &WorkspaceViewModel::NameChanged, this, &MainWindow::UpdateTitle)
        << connect(workspace, &WorkspaceViewModel::IsLockedChanged, this,
                   &MainWindow::UpdateLockState)
        << connect(workspace, &WorkspaceViewModel::IsDirtyChanged, this,
                   [this] { m_SavedLamp->SetStatus(!m_BoundWorkspace->IsDirty()); })
        << connect(workspace, &WorkspaceViewModel::IsAnyStudyRunningChanged, this,
                   [this] { m_RunningLamp->SetStatus(m_BoundWorkspace->IsAnyStudyRunning()); });
    m_SavedLamp->SetStatus(!workspace->IsDirty());
    m_RunningLamp->SetStatus(workspace->IsAnyStudyRunning());
    SyncListSelection();
    UpdateTitle();
    UpdateLockState();
}

void MainWindow::SyncListSelection()
{
    auto *workspace = m_BoundWorkspace.data();
    auto *selected = workspace ? workspace->SelectedStudyViewModel() : nullptr;
    if (!m_StudyViewDeferred)
        m_StudyHost->SetSelectedItem(selected);
    m_Emblem->setVisible(selected == nullptr);
    if (!workspace || !m_StudiesModel)
        return;
    const int row = selected ? workspace->StudyViewModels().IndexOf(selected) : -1;
    m_SyncingSelection = true;
    if (row >= 0)
        m_StudiesList->setCurrentIndex(m_StudiesModel->index(row));
    else
        m_StudiesList->selectionModel()->clear();
    m_SyncingSelection = false;
}

void MainWindow::UpdateTitle()
{
    // A name read from a file can be of any length; a title of megabytes ends the connection to
    // the window system.
    setWindowTitle(QStringLiteral("Orvane - %1")
                       .arg(m_BoundWorkspace ? Qv::Platform::Abbreviate(m_BoundWorkspace->Name())
                                             : QString()));
}

void MainWindow::UpdateLockState()
{
    const bool locked = m_BoundWorkspace && m_BoundWorkspace->IsLocked();
    m_RecentFilesMenu->setEnabled(!locked);
    m_RecentFilesMenu->menuAction()->setEnabled(!locked);
    m_NewButton->setProperty("lockedOut", locked);
    if (locked)
        m_NewButton->setEnabled(false);
    else
        m_NewButton->setEnabled(m_ViewModel.NewWorkspaceCmd()->CanExecute());
    // Held from input rather than disabled: disabling every widget of every study screen (and
    // enabling them again) stalls the window at each save, and sends the focus away.
    m_StudyHostLock->SetIsLocked(locked);
}

void MainWindow::MoveStudy(int sourceIndex, int targetIndex)
{
    auto *workspace = m_BoundWorkspace.data();
    if (!workspace)
        return;
    auto &list = workspace->StudyViewModels();
    if (sourceIndex < 0 || targetIndex < 0 || sourceIndex >= list.Count()
        || targetIndex >= list.Count() || sourceIndex == targetIndex)
        return;
    auto *study = list.At(sourceIndex);
    list.Move(sourceIndex, targetIndex);
    workspace->SetSelectedStudyViewModel(study);
    SyncListSelection();
}

void MainWindow::SetStudyView(const QString &templateKey, StudyViewFactory factory)
{
    m_StudyViews.insert(templateKey, std::move(factory));
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_StudiesList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *workspace = m_BoundWorkspace.data();
        if (workspace && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            && key->modifiers() == Qt::NoModifier) {
            if (workspace->DeleteStudyCmd()->CanExecute())
                workspace->DeleteStudyCmd()->Execute();
            return false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_DragCanvas) {
        m_DragCanvas->setGeometry(rect());
        m_DragCanvas->raise();
    }
    const bool narrow = width() < 600;
    if (narrow == StyleClasses::Has(this, QStringLiteral("narrow")))
        return;
    StyleClasses::Toggle(this, QStringLiteral("narrow"), narrow);
    if (m_LampFade)
        FadeLamps(!narrow);
}

void MainWindow::FadeLamps(bool show)
{
    // Narrow: fade out over 0.1 s, then hide. Wide again: show at once and fade in over 0.4 s.
    m_LampFade->stop();
    m_LampFade->setDuration(show ? 400 : 100);
    m_LampFade->setStartValue(m_RunningLamp->IndicatorOpacity());
    m_LampFade->setEndValue(show ? 1.0 : 0.0);
    if (show) {
        m_RunningLamp->SetVisible(true);
        m_SavedLamp->SetVisible(true);
    }
    m_LampFade->start();
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    if (!m_Painted) {
        m_Painted = true;
        emit FirstPainted();
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_Closing) {
        event->accept();
        return;
    }
    event->ignore();
    if (m_Resolving)
        return;
    // Handled after this close has ended: a close requested from inside it would be refused.
    QMetaObject::invokeMethod(
        this, [this] { Qv::Platform::Async::FireAndForget(HandleCloseAttemptAsync()); },
        Qt::QueuedConnection);
}

QCoro::Task<void> MainWindow::HandleCloseAttemptAsync()
{
    QPointer<MainWindow> self(this);
    try {
        if (!m_ViewModel.CanExecuteExitApplicationCmd())
            co_return;
        auto exiting = m_ViewModel.ExitApplicationCmd()->ExecuteAsync(QVariant());
        co_await std::move(exiting);
    } catch (...) {
        if (self)
            self->m_Logger.LogError(QStringLiteral("Handling the window-closing request failed"),
                                    std::current_exception());
    }
}

QCoro::Task<void> MainWindow::ResolveGraphSettingsThenCloseAsync()
{
    if (m_Resolving)
        co_return;
    m_Resolving = true;
    QPointer<MainWindow> self(this);
    bool mayClose = true;
    try {
        // The graph-settings window asks about its own unsaved edits first.
        if (QPointer<Orvane::Views::GraphSettingsWindow> graphSettings
            = Orvane::Views::GraphSettingsWindowManager::CurrentWindow()) {
            auto resolving = graphSettings->TryResolveUnsavedChangesAsync();
            mayClose = co_await std::move(resolving);
        }
    } catch (...) {
        mayClose = false;
        if (self)
            m_Logger.LogError(QStringLiteral("Asking the Graph Settings window before closing "
                                             "failed"),
                              std::current_exception());
    }
    if (!self)
        co_return;
    if (mayClose)
        CloseAfterViewModelRequest();
    m_Resolving = false;
}

void MainWindow::CloseAfterViewModelRequest()
{
    // Owned windows close with this one, from code: their own guards let that pass.
    if (auto *graphSettings = Orvane::Views::GraphSettingsWindowManager::CurrentWindow())
        graphSettings->close();
    m_Closing = true;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

} // namespace Orvane::App
