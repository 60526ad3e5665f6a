#include "AppTestFixture.h"

#include <Orvane/ViewModels/StudyTypeCatalog.h>
#include <Qv.AppServices.Core/IActivityReportingService.h>
#include <Qv.Controls.Core/ProgressRing.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/SideListFrame.h>
#include <Qv.Controls.Core/StudyViewHost.h>
#include <Qv.Controls.Core/Styles/MenuItemStyles.h>
#include <Qv.Controls.Core/Styles/PathIconStyles.h>
#include <Qv.Controls.Core/TabControlBehavior.h>
#include <Qv.Controls.Core/ThemeSwitch.h>
#include <Qv.Controls.Core/ToolbarKeyboardNavigation.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

namespace AppTests {
namespace {

using Orvane::App::MainWindow;
using Qv::Controls::Core::Styles::MenuItemStyles;
using Qv::Controls::Core::Styles::PathIconStyles;
using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::ThemeRegistry;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

const char *const ToolbarButtons[] = {
    "NewWorkspaceButton",
    "OpenWorkspaceButton",
    "SaveWorkspaceButton",
    "EphemerisButton",
    "AspectEphemerisButton",
    "GraphicEphemerisButton",
    "GraphicAspectEphemerisButton",
    "CopyStudyButton",
    "DeleteStudyButton",
    "OpenLocationsEditorButton",
    "OpenDefaultSettingsEditorButton",
    "OpenGraphSettingsEditorButton",
};

class MainWindowChrome : public AppFixture
{
protected:
    // The program started with its window shown and active.
    MainWindow *ShowWindow()
    {
        Start();
        MainWindow *window = Application->Window();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    template<typename T = QWidget>
    T *Find(const char *name)
    {
        return Application->Window()->findChild<T *>(QString::fromLatin1(name));
    }

    static QWidget *Focused() { return QApplication::focusWidget(); }
    static QString NameOf(const QWidget *widget)
    {
        return widget ? widget->objectName() : QStringLiteral("(none)");
    }
};

} // namespace

TEST_F(MainWindowChrome, StartUpInstallsTheTabControlRule)
{
    Start(false);
    EXPECT_TRUE(Qv::Controls::Core::TabControlBehavior::IsInitialized());
}

// The twelve buttons are square toolbar buttons with 16 px glyph icons; the update button keeps
// its own 23 px square and 13 px icon.
TEST_F(MainWindowChrome, ToolbarButtonsTakeTheToolbarLook)
{
    ShowWindow();
    for (const char *name : ToolbarButtons) {
        SCOPED_TRACE(name);
        auto *button = Find<QToolButton>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(StyleClasses::Has(button, QStringLiteral("toolbarButton")));
        EXPECT_EQ(button->size(), QSize(28, 28));
        EXPECT_TRUE(
            Qv::Controls::Core::ToolbarKeyboardNavigation::IsToolbar(button->parentWidget()));
        const auto icon = PathIconStyles::IconOf(button);
        ASSERT_TRUE(icon.has_value());
        EXPECT_FALSE(icon->Size.isValid());
        EXPECT_NE(PathIconStyles::GlyphType(icon->StyleClasses), 0);
    }
    auto *update = Find<QToolButton>("UpdateAvailableButton");
    EXPECT_TRUE(StyleClasses::Has(update, QStringLiteral("toolbarButton")));
    EXPECT_EQ(update->size(), QSize(23, 23));
    EXPECT_EQ(PathIconStyles::IconOf(update)->Size, QSize(13, 13));
}

// The window starts with the focus on itself, so that Space runs nothing the user did not aim
// at; the toolbar is one Tab stop, walked with Left and Right; a click on a button leaves the
// focus where it was.
TEST_F(MainWindowChrome, TheToolbarIsOneStopWalkedWithTheArrowKeys)
{
    MainWindow *window = ShowWindow();
    AddStudy(QStringLiteral("Sun"));
    const auto *workspace = &Workspace();
    auto *list = Find<QListView>("StudiesListBox");
    auto *first = Find<QToolButton>("NewWorkspaceButton");
    auto *second = Find<QToolButton>("OpenWorkspaceButton");

    EXPECT_EQ(Focused(), window);
    QTest::keyClick(window, Qt::Key_Space);
    Qv::TestSupport::ProcessPendingEvents();
    EXPECT_EQ(&Workspace(), workspace);

    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(Focused(), first) << NameOf(Focused()).toStdString();
    QTest::keyClick(first, Qt::Key_Right);
    EXPECT_EQ(Focused(), second) << NameOf(Focused()).toStdString();
    // The update button is hidden: the next stop is the study list.
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_EQ(Focused(), list) << NameOf(Focused()).toStdString();
    // Back into the toolbar at the button used last.
    QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), second) << NameOf(Focused()).toStdString();
    QTest::keyClick(second, Qt::Key_Left);
    QTest::keyClick(first, Qt::Key_Left);
    EXPECT_EQ(Focused(), first) << NameOf(Focused()).toStdString();

    list->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(Find<QToolButton>("OpenLocationsEditorButton"), Qt::LeftButton);
    EXPECT_EQ(Focused(), list) << NameOf(Focused()).toStdString();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != window && top->isVisible())
            top->close();
}

// The switch is the kit's theme switch (36 × 23, moon and sun), not a Tab stop, and turns the
// dark theme on and off.
TEST_F(MainWindowChrome, TheThemeSwitchIsTheKitsThemeSwitch)
{
    ShowWindow();
    auto *toggle = Find<Qv::Controls::Core::ThemeSwitch>("ThemeSwitchControl");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->TrackRect().size(), QSizeF(36, 23));
    EXPECT_EQ(toggle->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(toggle->isChecked(), ViewModel().IsDarkTheme());
    const bool dark = ViewModel().IsDarkTheme();
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(ViewModel().IsDarkTheme(), !dark);
    ViewModel().SetIsDarkTheme(dark);
    EXPECT_EQ(toggle->isChecked(), dark);
}

// Only the bar's own entries are top-level items; the entries in its menus are sub-menu items,
// 28 high; "Recent Files" opens a parent-kind submenu.
TEST_F(MainWindowChrome, MenuEntriesCarryTheirKind)
{
    MainWindow *window = ShowWindow();
    EXPECT_TRUE(StyleClasses::Has(window->menuBar(), MenuItemStyles::MainClass));
    for (QAction *top : window->menuBar()->actions()) {
        SCOPED_TRACE(top->text().toStdString());
        QMenu *menu = top->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(MenuItemStyles::KindOf(menu), MenuItemStyles::Kind::Sub);
        EXPECT_FALSE(StyleClasses::Has(menu, MenuItemStyles::MainClass));
        menu->ensurePolished();
        for (QAction *entry : menu->actions()) {
            if (!entry->isSeparator() && entry->isVisible()) {
                EXPECT_EQ(menu->actionGeometry(entry).height(), MenuItemStyles::EntryHeight)
                    << entry->text().toStdString();
            }
        }
    }
    EXPECT_TRUE(StyleClasses::Has(Find<QMenu>("RecentFilesMenu"), MenuItemStyles::ParentClass));
}

// The study list stands in the kit's rounded frame under its "Studies" band; its icons are the
// list icons, 14 px in the text colour.
TEST_F(MainWindowChrome, TheStudyListIsASideList)
{
    ShowWindow();
    Workspace().NewStudyCmd()->Execute(
        QVariant::fromValue(&Orvane::ViewModels::StudyTypeCatalog::Ephemerides()));
    auto *frame = Find<Qv::Controls::Core::SideListFrame>("StudiesListClipContentControl");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(StyleClasses::Has(frame, QStringLiteral("roundedListClip")));
    EXPECT_EQ(frame->Header()->text(), QStringLiteral("Studies"));
    EXPECT_EQ(frame->Content()->objectName(), QStringLiteral("StudiesPanel"));
    auto *list = Find<QListView>("StudiesListBox");
    EXPECT_EQ(frame->Body(), list);
    EXPECT_EQ(list->iconSize(), QSize(14, 14));
    const QIcon icon = list->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    ThemeRegistry &theme = ThemeRegistry::Current();
    const QImage drawn = icon.pixmap(QSize(14, 14)).toImage();
    int opaque = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y).alpha() == 255) {
                ++opaque;
                EXPECT_EQ(drawn.pixelColor(x, y).rgb(),
                          theme.Color(Keys::TextFillColorPrimary).rgb());
            }
    EXPECT_GT(opaque, 0);
}

// The status strip has its thin rounded frame, and its ring turns while the program is busy.
TEST_F(MainWindowChrome, TheRingTurnsWhileBusy)
{
    ShowWindow();
    auto *strip = Find("StatusStrip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->height(), 26);
    const QImage image = strip->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, image.height() / 2).rgb(),
              ThemeRegistry::Current().Color(Keys::ControlStrokeColorDefault).rgb());

    auto *ring = Find<Qv::Controls::Core::ProgressRing>("ActivityProgressRing");
    auto *activity = ViewModel().ActivityReportingService();
    ASSERT_NE(activity, nullptr);
    activity->ActivityUnderway(QStringLiteral("Saving"));
    EXPECT_TRUE(QTest::qWaitFor([ring] { return ring->IsActive(); }, 1000));
    EXPECT_TRUE(ring->IsTurning());
    activity->SetIsIdle(true);
    EXPECT_TRUE(QTest::qWaitFor([ring] { return !ring->IsTurning(); }, 1000));
}

// The activity text stands at 85 % of the primary text's strength, in both variants.
TEST_F(MainWindowChrome, TheActivityTextIsSoftened)
{
    ShowWindow();
    auto *strip = Find("StatusStrip");
    auto *text = Find<QLabel>("ActivityText");
    ASSERT_NE(text, nullptr);
    ViewModel().ActivityReportingService()->ActivityUnderway(QStringLiteral("Saving"));
    ASSERT_TRUE(QTest::qWaitFor([text] { return text->text() == QStringLiteral("Saving"); }, 1000));
    ThemeRegistry &theme = ThemeRegistry::Current();
    for (auto variant :
         {Qv::Platform::Widgets::ThemeVariant::Light, Qv::Platform::Widgets::ThemeVariant::Dark}) {
        SCOPED_TRACE(qPrintable(Qv::Platform::Widgets::ThemeVariantName(variant)));
        theme.SetVariant(variant);
        const QImage image = strip->grab().toImage();
        const QColor ground = image.pixelColor(8, 6);
        const QColor primary = theme.Color(Keys::TextFillColorPrimary);
        // The strongest ink of the text, left of the ring: the cores of its stems.
        auto *ring = Find("ActivityProgressRing");
        QRect area(text->mapTo(strip, QPoint(0, 0)), text->size());
        area.setRight(ring->mapTo(strip, QPoint(0, 0)).x() - 1);
        QColor strongest = ground;
        const auto distance = [&ground](const QColor &c) {
            return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green())
                   + std::abs(c.blue() - ground.blue());
        };
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (distance(image.pixelColor(x, y)) > distance(strongest))
                    strongest = image.pixelColor(x, y);
        const auto softened = [&](int t, int g) {
            return qRound(0.85 * t + 0.15 * g);
        };
        EXPECT_NEAR(strongest.red(), softened(primary.red(), ground.red()), 4);
        EXPECT_NEAR(strongest.green(), softened(primary.green(), ground.green()), 4);
        EXPECT_NEAR(strongest.blue(), softened(primary.blue(), ground.blue()), 4);
    }
    theme.SetVariant(Qv::Platform::Widgets::ThemeVariant::Light);
}

namespace {

// What a stop shows: the window's pixels around it, where a frame drawn round a control falls.
constexpr int FocusLookReach = 3;

QRect AreaOf(const QWidget *widget, const QWidget *window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())
        .adjusted(-FocusLookReach, -FocusLookReach, FocusLookReach, FocusLookReach)
        .intersected(window->rect());
}

QImage Pixels(QWidget *window, const QRect &area)
{
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// Blanks what lies under another widget in a picture of the area.
void Blank(QImage &image, const QRect &area, const QRect &other)
{
    const QRect local = other.translated(-area.topLeft()).intersected(image.rect());
    for (int y = local.top(); y <= local.bottom(); ++y)
        for (int x = local.left(); x <= local.right(); ++x)
            image.setPixel(x, y, 0);
}

QString Describe(const QWidget *widget)
{
    QString path;
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (!w->objectName().isEmpty()) {
            path = w->objectName();
            break;
        }
    return QStringLiteral("%1 (%2)").arg(path,
                                         QString::fromLatin1(widget->metaObject()->className()));
}

} // namespace

// With one study shown, every Tab stop from the study list round to it again shows the focus:
// the stop looks different while it holds the focus than once the focus has moved on.
TEST_F(MainWindowChrome, EveryTabStopShowsItsFocus)
{
    Qv::Platform::Widgets::Animations::SetInstant(true);
    MainWindow *window = ShowWindow();
    window->resize(1400, 900);
    Workspace().NewStudyCmd()->Execute(
        QVariant::fromValue(&Orvane::ViewModels::StudyTypeCatalog::Ephemerides()));
    auto *host = Find<Qv::Controls::Core::StudyViewHost>("StudyContentControl");
    const auto studyShown = [host] {
        for (QWidget *widget : host->findChildren<QWidget *>())
            if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus))
                return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(studyShown, 10000));
    Qv::TestSupport::ProcessPendingEvents();

    // From the window's own first focus into the toolbar, round the window and back.
    QTest::keyClick(window, Qt::Key_Tab);
    QWidget *first = Focused();
    ASSERT_NE(first, nullptr);
    QStringList unseen;
    QStringList walked;
    QWidget *current = first;
    for (int stop = 0; stop < 200 && current; ++stop) {
        walked << Describe(current);
        const QRect area = AreaOf(current, window);
        QImage focused = Pixels(window, area);
        QTest::keyClick(current, Qt::Key_Tab);
        QWidget *next = Focused();
        if (!next || next == current)
            break;
        QImage after = Pixels(window, area);
        // The next stop's own focus look is not this one's.
        Blank(focused, area, AreaOf(next, window));
        Blank(after, area, AreaOf(next, window));
        if (focused == after)
            unseen << Describe(current);
        if (next == first)
            break;
        current = next;
    }
    EXPECT_GT(walked.size(), 5) << walked.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(unseen.isEmpty()) << "no focus look: "
                                  << unseen.join(QStringLiteral(", ")).toStdString()
                                  << "\nwalk: " << walked.join(QStringLiteral(", ")).toStdString();
    Qv::Platform::Widgets::Animations::SetInstant(false);
}

} // namespace AppTests

namespace AppTests {

// Tab reads a study as its screen does: the settings from the name down to the lists, then the
// results and the buttons under them, whichever part of the screen was built first.
TEST_F(MainWindowChrome, TabWalksTheSettingsBeforeTheResults)
{
    MainWindow *window = ShowWindow();
    Workspace().NewStudyCmd()->Execute(
        QVariant::fromValue(&Orvane::ViewModels::StudyTypeCatalog::Ephemerides()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *metrics = Find("MetricSelectionsListBox");
            return metrics && metrics->isVisible();
        },
        10000));
    Qv::TestSupport::ProcessPendingEvents();

    QStringList walked;
    QTest::keyClick(window, Qt::Key_Tab);
    QWidget *first = Focused();
    for (QWidget *current = first; current && walked.size() < 200;) {
        walked << NameOf(current);
        QTest::keyClick(current, Qt::Key_Tab);
        current = Focused();
        if (current == first)
            break;
    }
    const auto at = [&](const char *name) {
        return walked.indexOf(QString::fromLatin1(name));
    };
    const QString walk = walked.join(QStringLiteral(", "));
    ASSERT_GE(at("StudyNameTextBox"), 0) << walk.toStdString();
    ASSERT_GE(at("MetricSelectionsListBox"), 0) << walk.toStdString();
    ASSERT_GE(at("RecordsDataGrid"), 0) << walk.toStdString();
    EXPECT_LT(at("StudyNameTextBox"), at("MetricSelectionsListBox")) << walk.toStdString();
    EXPECT_LT(at("MetricSelectionsListBox"), at("RecordsDataGrid")) << walk.toStdString();
}

} // namespace AppTests
