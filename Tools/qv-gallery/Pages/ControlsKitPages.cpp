// The controls kit's pages: the whole-number box, the dropdown, the presets flyout, the status
// and progress indicators, the items-editor grid and a reorderable list.
#include "GalleryPage.h"

#include <Qv.Controls.Contracts/IPreset.h>
#include <Qv.Controls.Contracts/IPresetCommands.h>
#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Controls.Core/ItemRole.h>
#include <Qv.Controls.Core/ItemsEditorDataGrid.h>
#include <Qv.Controls.Core/ListBoxDragReorder.h>
#include <Qv.Controls.Core/ListBoxKeyboardReorder.h>
#include <Qv.Controls.Core/PositiveIntegerTextBox.h>
#include <Qv.Controls.Core/PresetsFlyoutMenu.h>
#include <Qv.Controls.Core/ProgressIndicator.h>
#include <Qv.Controls.Core/StatusIndicator.h>
#include <Qv.Library/Interfaces/INamedItem.h>
#include <Qv.Platform/Command.h>
#include <Qv.Platform/ObservableList.h>
#include <Qv.Platform/ObservableListModel.h>

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace Qv::Tools::Gallery {

namespace {

using namespace Qv::Controls::Core;
using Qv::Controls::Contracts::IPreset;

QWidget *Page(QLayout *layout)
{
    auto *page = new QWidget;
    page->setMinimumSize(520, 320);
    layout->setContentsMargins(16, 16, 16, 16);
    page->setLayout(layout);
    return page;
}

// --- boxes ---

QWidget *CreateBoxes()
{
    auto *form = new QFormLayout;
    form->setSpacing(10);
    auto *interval = new PositiveIntegerTextBox;
    interval->SetNumber(12);
    interval->setObjectName(QStringLiteral("GalleryInterval"));
    form->addRow(QStringLiteral("Interval (focused)"), interval);
    form->addRow(QStringLiteral("Interval (empty)"), new PositiveIntegerTextBox);
    auto *locked = new PositiveIntegerTextBox;
    locked->SetNumber(1);
    locked->setEnabled(false);
    form->addRow(QStringLiteral("Interval (disabled)"), locked);
    return Page(form);
}

const GalleryPageRegistration s_Boxes{
    {QStringLiteral("integer-box"),
     QStringLiteral("Whole-number boxes: focused, empty, "
                    "disabled."),
     &CreateBoxes, [](QWidget *page) {
         page->window()->activateWindow();
         page->findChild<QWidget *>(QStringLiteral("GalleryInterval"))->setFocus();
     }}};

// --- dropdown ---

struct Choice final : Qv::Library::Interfaces::INamedItem
{
    explicit Choice(QString name)
        : m_Name(std::move(name))
    { }
    QString Name() const override { return m_Name; }
    QString m_Name;
};

QWidget *CreateDropdowns()
{
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    auto *choices = new Qv::Platform::ObservableList<std::shared_ptr<Choice>>;
    for (const char *name :
         {"Tropical", "Sidereal (Lahiri)", "Sidereal (Fagan-Bradley)", "Draconic"})
        choices->Add(std::make_shared<Choice>(QString::fromLatin1(name)));
    const auto add = [&](int row, const QString &label, bool locked, const QString &name) {
        grid->addWidget(new QLabel(label), row, 0);
        auto *dropdown = new Dropdown;
        dropdown->setObjectName(name);
        dropdown->SetItemsSource(choices);
        dropdown->SetText(QStringLiteral("Tropical"));
        dropdown->SetIsLocked(locked);
        dropdown->setFixedWidth(220);
        grid->addWidget(dropdown, row, 1);
    };
    add(0, QStringLiteral("Zodiac (open)"), false, QStringLiteral("GalleryOpenDropdown"));
    add(1, QStringLiteral("Zodiac (locked)"), true, QString());
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    QWidget *page = Page(grid);
    // The list lives as long as the page.
    QObject::connect(page, &QObject::destroyed, [choices] { delete choices; });
    return page;
}

const GalleryPageRegistration s_Dropdown{
    {QStringLiteral("dropdown"),
     QStringLiteral("Dropdowns: one open with the second item highlighted, one locked."),
     &CreateDropdowns, [](QWidget *page) {
         auto *dropdown = page->findChild<Dropdown *>(QStringLiteral("GalleryOpenDropdown"));
         page->window()->activateWindow();
         dropdown->setFocus();
         QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
         QCoreApplication::sendEvent(dropdown, &down);
         if (QWidget *list = QApplication::focusWidget()) {
             QKeyEvent next(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
             QCoreApplication::sendEvent(list, &next);
         }
     }}};

// --- presets flyout ---

class GalleryPreset final : public IPreset
{
public:
    GalleryPreset(QString name, bool isDefault)
        : m_Name(std::move(name))
        , m_IsDefault(isDefault)
    { }
    QString Name() const override { return m_Name; }
    void SetName(const QString &name) override { m_Name = name; }
    bool IsDefault() const override { return m_IsDefault; }
    void SetIsDefault(bool isDefault) override { m_IsDefault = isDefault; }

private:
    QString m_Name;
    bool m_IsDefault;
};

class GalleryPresetCommands final : public Qv::Controls::Contracts::IPresetCommands
{
public:
    Qv::Platform::AsyncCommand *NewCmd() const override { return m_Async.get(); }
    Qv::Platform::AsyncCommand *ClearDefaultCmd() const override { return m_Async.get(); }
    Qv::Platform::Command *ApplyCmd() const override { return m_Apply.get(); }
    Qv::Platform::AsyncCommand *SetDefaultCmd() const override { return m_Async.get(); }
    Qv::Platform::AsyncCommand *RenameCmd() const override { return m_Async.get(); }
    Qv::Platform::AsyncCommand *ReplaceCmd() const override { return m_Async.get(); }
    Qv::Platform::AsyncCommand *DeleteCmd() const override { return m_Async.get(); }

private:
    std::unique_ptr<Qv::Platform::AsyncCommand> m_Async
        = std::make_unique<Qv::Platform::AsyncCommand>(
            [](QVariant) -> QCoro::Task<void> { co_return; });
    std::unique_ptr<Qv::Platform::Command> m_Apply
        = std::make_unique<Qv::Platform::Command>([](const QVariant &) {});
};

QWidget *CreateFlyout()
{
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Ephemeris settings")), 0, 0);
    auto *flyout = new PresetsFlyoutMenu;
    flyout->setObjectName(QStringLiteral("GalleryFlyout"));
    auto *presets = new Qv::Platform::ObservableList<std::shared_ptr<GalleryPreset>>;
    presets->Add(std::make_shared<GalleryPreset>(QStringLiteral("Greenwich, tropical"), true));
    presets->Add(std::make_shared<GalleryPreset>(QStringLiteral("Delhi, Lahiri"), false));
    auto *commands = new GalleryPresetCommands;
    flyout->SetItemsSource(presets);
    flyout->SetPresetCommands(commands);
    grid->addWidget(flyout, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Locked")), 1, 0);
    auto *locked = new PresetsFlyoutMenu;
    locked->SetIsLocked(true);
    grid->addWidget(locked, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    QWidget *page = Page(grid);
    QObject::connect(page, &QObject::destroyed, [presets, commands] {
        delete presets;
        delete commands;
    });
    return page;
}

const GalleryPageRegistration s_Flyout{
    {QStringLiteral("presets-flyout"),
     QStringLiteral("The presets flyout open on its presets: two, the first the default and "
                    "highlighted."),
     &CreateFlyout, [](QWidget *page) {
         page->findChild<PresetsFlyoutMenu *>(QStringLiteral("GalleryFlyout"))->OpenFlyout();
         // Open the "Presets" entry's list.
         if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
             if (QAction *presets = menu->actions().value(0)) {
                 menu->setActiveAction(presets);
                 if (QMenu *list = presets->menu()) {
                     list->popup(menu->mapToGlobal(menu->actionGeometry(presets).topRight()));
                     list->setActiveAction(list->actions().value(0));
                 }
             }
         }
     }}};

// --- indicators ---

QWidget *CreateIndicators()
{
    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    grid->addWidget(new QLabel(QStringLiteral("Progress (running)")), 0, 0);
    // The figures beside the fill, across its edge, and over it.
    auto *bars = new QHBoxLayout;
    bars->setSpacing(12);
    for (int percent : {42, 50, 100}) {
        auto *running = new ProgressIndicator;
        running->SetIsRunning(true);
        running->SetPercentComplete(percent);
        bars->addWidget(running);
    }
    bars->addStretch();
    grid->addLayout(bars, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Progress (idle, keeps its place)")), 1, 0);
    grid->addWidget(new ProgressIndicator, 1, 1);
    const auto lamp = [&](int row, std::optional<bool> status, const QString &text) {
        auto *indicator = new StatusIndicator;
        indicator->SetStatus(status);
        indicator->SetText(text);
        indicator->SetSize(15);
        grid->addWidget(indicator, row, 1, Qt::AlignLeft);
    };
    grid->addWidget(new QLabel(QStringLiteral("Status: none, yes, no")), 2, 0);
    lamp(2, std::nullopt, QStringLiteral("Generator is running"));
    lamp(3, true, QStringLiteral("Changes are saved"));
    lamp(4, false, QStringLiteral("Changes are saved"));
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(2, 1);
    return Page(grid);
}

const GalleryPageRegistration s_Indicators{
    {QStringLiteral("indicators"),
     QStringLiteral("Progress at 42, 50 and 100 % and idle; status lamps with no status, yes and "
                    "no."),
     &CreateIndicators,
     {}}};

// --- editor grid ---

class GalleryPlace final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY Changed)
    Q_PROPERTY(double Latitude READ Latitude WRITE SetLatitude NOTIFY Changed)
    Q_PROPERTY(double Longitude READ Longitude WRITE SetLongitude NOTIFY Changed)
    Q_PROPERTY(QString TimeZone READ TimeZone WRITE SetTimeZone NOTIFY Changed)

public:
    GalleryPlace(QString name, double latitude, double longitude, QString zone, QObject *parent)
        : QObject(parent)
        , m_Name(std::move(name))
        , m_Latitude(latitude)
        , m_Longitude(longitude)
        , m_TimeZone(std::move(zone))
    { }
    QString Name() const { return m_Name; }
    void SetName(const QString &name) { m_Name = name, emit Changed(); }
    double Latitude() const { return m_Latitude; }
    void SetLatitude(double value) { m_Latitude = value, emit Changed(); }
    double Longitude() const { return m_Longitude; }
    void SetLongitude(double value) { m_Longitude = value, emit Changed(); }
    QString TimeZone() const { return m_TimeZone; }
    void SetTimeZone(const QString &zone) { m_TimeZone = zone, emit Changed(); }

signals:
    void Changed();

private:
    QString m_Name;
    double m_Latitude;
    double m_Longitude;
    QString m_TimeZone;
};

QWidget *CreateEditorGrid()
{
    auto *layout = new QVBoxLayout;
    auto *grid = new ItemsEditorDataGrid;
    auto *places = new Qv::Platform::ObservableList<GalleryPlace *>;
    grid->SetColumns({{QStringLiteral("Name"), "Name"},
                      {QStringLiteral("Latitude"), "Latitude"},
                      {QStringLiteral("Longitude"), "Longitude"},
                      {QStringLiteral("Time Zone"), "TimeZone"}});
    grid->SetStarWidths({{2, 120}, {1, 70}, {1, 70}, {1, 110}});
    places->Add(new GalleryPlace(QStringLiteral("Greenwich"), 51.4779, -0.0015,
                                 QStringLiteral("Europe/London"), grid));
    places->Add(new GalleryPlace(QStringLiteral("New Delhi"), 28.6139, 77.209,
                                 QStringLiteral("Asia/Kolkata"), grid));
    places->Add(new GalleryPlace(QStringLiteral("Buenos Aires"), -34.6037, -58.3816,
                                 QStringLiteral("America/Argentina/Buenos_Aires"), grid));
    places->Add(new GalleryPlace(QStringLiteral("Sydney"), -33.8688, 151.2093,
                                 QStringLiteral("Australia/Sydney"), grid));
    grid->SetItemsSource(places);
    layout->addWidget(grid);
    QWidget *page = Page(layout);
    page->setMinimumSize(560, 260);
    QObject::connect(page, &QObject::destroyed, [places] { delete places; });
    return page;
}

const GalleryPageRegistration s_EditorGrid{
    {QStringLiteral("editor-grid"),
     QStringLiteral("The items-editor grid: the second row selected, a cell of the third being "
                    "edited."),
     &CreateEditorGrid, [](QWidget *page) {
         auto *grid = page->findChild<ItemsEditorDataGrid *>();
         page->window()->activateWindow();
         grid->setFocus();
         grid->SetSelectedIndex(1);
         grid->selectionModel()->select(grid->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
         grid->setCurrentIndex(grid->model()->index(2, 1));
         grid->selectionModel()->select(grid->model()->index(1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
         grid->edit(grid->model()->index(2, 1));
     }}};

// --- reorderable list ---

class GalleryStudy final : public QObject
{
    Q_OBJECT

public:
    GalleryStudy(QString name, QObject *parent)
        : QObject(parent)
        , m_Name(std::move(name))
    { }
    QString m_Name;
};

QWidget *CreateReorderList()
{
    auto *layout = new QVBoxLayout;
    auto *list = new QListView;
    list->setObjectName(QStringLiteral("GalleryStudies"));
    list->setFixedWidth(260);
    auto *studies = new Qv::Platform::ObservableList<GalleryStudy *>;
    for (const char *name : {"Ephemerides 2024", "Aspects of Mars", "Moon graph", "Nodes 1900"})
        studies->Add(new GalleryStudy(QString::fromLatin1(name), list));
    auto *model = new Qv::Platform::ObservableListModel(
        studies,
        [studies](int row, int role) -> QVariant {
            if (role == Qt::DisplayRole)
                return (*studies)[row]->m_Name;
            if (role == ItemRole)
                return QVariant::fromValue<QObject *>((*studies)[row]);
            return {};
        },
        list);
    list->setModel(model);
    list->viewport()->setAcceptDrops(true);
    const auto move = [studies, list](int from, int to) {
        studies->Move(from, to);
        list->setCurrentIndex(list->model()->index(to, 0));
    };
    auto *keys = new ListBoxKeyboardReorder<GalleryStudy>(list, move);
    layout->addWidget(new QLabel(QStringLiteral("Alt+Up and Alt+Down move the selected study; "
                                                "a drag moves it too.")));
    layout->addWidget(list);
    layout->addStretch();
    QWidget *page = Page(layout);
    // The page is the drag's canvas: the ghost of the dragged study follows the pointer over it.
    auto *drag = new ListBoxDragReorder<GalleryStudy>(
        list, page, 248,
        [](GalleryStudy *study) {
            auto *name = new QLabel(study->m_Name);
            name->setTextFormat(Qt::PlainText);
            return name;
        },
        move);
    QObject::connect(page, &QObject::destroyed, [studies, keys, drag] {
        delete drag;
        delete keys;
        delete studies;
    });
    return page;
}

const GalleryPageRegistration s_ReorderList{
    {QStringLiteral("reorder-list"),
     QStringLiteral("A list of studies after Alt+Down moved the first one to the second place."),
     &CreateReorderList, [](QWidget *page) {
         auto *list = page->findChild<QListView *>(QStringLiteral("GalleryStudies"));
         page->window()->activateWindow();
         list->setFocus();
         list->setCurrentIndex(list->model()->index(0, 0));
         QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
         QCoreApplication::sendEvent(list, &altDown);
     }}};

} // namespace

} // namespace Qv::Tools::Gallery

#include "ControlsKitPages.moc"
