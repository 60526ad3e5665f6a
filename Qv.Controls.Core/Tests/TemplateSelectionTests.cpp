/*
 * Checks how a view model's type name leads to a registered view factory, and how StudyViewHost
 * builds, keeps, shows and releases the views of its items. The sample view models supply type
 * names and object names; the counting and logging factories record what the host builds and when.
 * A view may be built in parts, one for each turn of the event loop, so those tests drive the loop
 * by hand and compare the log after chosen turns. Views belong to item pointers: they stay while
 * the item is in the source and go when it leaves.
 */
#include <Qv.Controls.Core/ConventionDataTemplateSelector.h>
#include <Qv.Controls.Core/PartBuiltView.h>
#include <Qv.Controls.Core/StudyViewHost.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

using namespace Qv::Controls::Core;

namespace Samples {

// These classes exist for their names. Q_OBJECT gives each a type name at run time, and the
// namespace must not appear in a key.
class MainViewModel final : public QObject
{
    Q_OBJECT
};
// Its name is nothing but the default suffix, so taking the suffix off leaves an empty string.
class ViewModel final : public QObject
{
    Q_OBJECT
};
class Settings final : public QObject
{
    Q_OBJECT
};
// The object name carries the study's name into the views, which show it as text, so a test can
// tell whose view it sees.
class SunStudyViewModel final : public QObject
{
    Q_OBJECT

public:
    explicit SunStudyViewModel(QString name = {}) { setObjectName(name); }
};

} // namespace Samples

namespace {

class StudySelector final : public ConventionDataTemplateSelector
{
public:
    StudySelector() { SetViewModelSuffix(QStringLiteral("StudyViewModel")); }
};

// A view factory that counts what it built; each view shows its item's name.
struct CountingTemplate
{
    // The factory holds a pointer to this struct, so it must not be called once the struct is
    // gone.
    ViewFactory Factory()
    {
        return [this](QObject *item, QWidget *parent) -> QWidget * {
            ++Built;
            return new QLabel(item->objectName(), parent);
        };
    }
    int Built = 0;
};

// A view of three parts that notes each part it builds ("A1", "A2", …) in a shared log. Its
// factory leaves it unparented, for the host to place.
class ThreePartView final : public QLabel, public IPartBuiltView
{
public:
    ThreePartView(const QString &name, QStringList &log)
        : QLabel(name)
        , m_Log(log)
    { }
    bool HasPartsLeft() const override { return m_Built < 3; }
    // The counter goes up before it is logged, so the parts of "A" read A1, A2, A3, after which
    // HasPartsLeft turns false.
    void BuildNextPart() override { m_Log << text() + QString::number(++m_Built); }

private:
    // Views made by one PartsTemplate write into the same list, so it shows the order of parts
    // across views as well. The list has to outlive each call of BuildNextPart.
    QStringList &m_Log;
    int m_Built = 0;
};

struct PartsTemplate
{
    ViewFactory Factory()
    {
        return [this](QObject *item, QWidget *) -> QWidget * {
            return new ThreePartView(item->objectName(), Log);
        };
    }
    QStringList Log;
};

// One turn of the event loop: what is posted, then the timers due.
void Turn()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString ShownName(const StudyViewHost &host)
{
    // Gives "none" both when no view is shown and when the view isn't a label, so comparisons need
    // no null check.
    auto *label = qobject_cast<QLabel *>(host.ShownView());
    return label ? label->text() : QStringLiteral("none");
}

} // namespace

TEST(ConventionDataTemplateSelector, TheKeyIsTheShortTypeNameLessTheSuffixPlusTheTemplateSuffix)
{
    const ConventionDataTemplateSelector byDefault;
    const StudySelector studies;
    Samples::MainViewModel main;
    Samples::ViewModel bare;
    Samples::Settings settings;
    Samples::SunStudyViewModel sun;
    // The cases refer to the selectors and objects above and don't copy them. MainViewModel less
    // "ViewModel" is Main, giving MainDataTemplate; the study selector looks for "StudyViewModel",
    // doesn't find it in MainViewModel, and keeps the whole name.
    const struct
    {
        const char *Name;
        const ConventionDataTemplateSelector &Selector;
        const QObject &Data;
        QString Key;
    } cases[] = {
        {"suffix present", byDefault, main, "MainDataTemplate"},
        {"name equals the suffix", byDefault, bare, "DataTemplate"},
        {"no suffix", byDefault, settings, "SettingsDataTemplate"},
        {"study suffix", studies, sun, "SunDataTemplate"},
        {"study suffix absent", studies, main, "MainViewModelDataTemplate"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Selector.TemplateKeyOf(&c.Data), c.Key);
    }
}

TEST(ConventionDataTemplateSelector, BuildsTheRegisteredViewAndNamesAMissingKey)
{
    StudySelector selector;
    CountingTemplate counting;
    selector.Templates().insert(QStringLiteral("SunDataTemplate"), counting.Factory());
    Samples::SunStudyViewModel sun(QStringLiteral("Sun"));
    // Built without a parent, the view belongs to the test.
    std::unique_ptr<QWidget> view(selector.Build(&sun));
    ASSERT_TRUE(view);
    EXPECT_EQ(static_cast<QLabel *>(view.get())->text(), QStringLiteral("Sun"));
    // A null item is no error: it matches nothing and gets no view.
    EXPECT_EQ(selector.Build(nullptr), nullptr);
    EXPECT_FALSE(selector.Match(nullptr));

    Samples::MainViewModel main;
    // An item without a registered template is an error, and the message has to name the key
    // looked for, the short type name and the selector.
    EXPECT_THAT([&] { selector.Build(&main); },
                testing::ThrowsMessage<Qv::Platform::KeyNotFoundError>(testing::StrEq(
                    "No data template named 'MainViewModelDataTemplate' is registered for view "
                    "model type 'MainViewModel'. Add a DataTemplate with that key to the "
                    "StudySelector in the XAML resources.")));
}

TEST(StudyViewHost, KeepsOneViewPerItemAndSwitchesByVisibility)
{
    Qv::Platform::ObservableList<Samples::SunStudyViewModel *> items;
    // Both items carry the same name on purpose, so that a host telling items apart by anything
    // but their address would mix up the views.
    Samples::SunStudyViewModel a(QStringLiteral("A")), b(QStringLiteral("A"));
    items.Add(&a);
    items.Add(&b);
    StudyViewHost host;
    host.resize(300, 200);
    CountingTemplate counting;
    host.SetItemTemplate(counting.Factory());
    host.SetItemsSource(&items);

    host.SetSelectedItem(&a);
    // The QPointer turns null when the view is deleted, which the check after the removal relies
    // on.
    QPointer<QWidget> viewOfA = host.ShownView();
    host.SetSelectedItem(&b);
    // Going back to a must find its first view again: the count stays at 2.
    host.SetSelectedItem(&a);
    EXPECT_EQ(counting.Built, 2) << "two equal items get two views, each built once";
    EXPECT_EQ(host.ShownView(), viewOfA);
    // This host is never shown, so isVisible() would be false for either view. isVisibleTo asks
    // only whether the view itself is hidden inside the host.
    EXPECT_TRUE(viewOfA->isVisibleTo(&host));
    EXPECT_FALSE(host.ViewOf(&b)->isVisibleTo(&host));
    EXPECT_EQ(viewOfA->geometry(), host.rect());

    items.Remove(&a);
    EXPECT_EQ(host.ShownView(), nullptr) << "removing the selected item hides its view";
    // The removed view is hidden at once, but its deletion may wait for the event loop, so the
    // pointer is checked only after the pending events.
    Qv::TestSupport::ProcessPendingEvents();
    EXPECT_FALSE(viewOfA);
    EXPECT_EQ(host.ViewCount(), 1);

    items.Add(&a);
    host.SetSelectedItem(&a);
    EXPECT_EQ(counting.Built, 3) << "selecting it again builds a fresh view";

    items.Clear();
    EXPECT_EQ(host.ViewCount(), 0);
}

TEST(StudyViewHost, ASelectionNotYetInTheSourceIsShownWhenItsItemArrives)
{
    Qv::Platform::ObservableList<Samples::SunStudyViewModel *> items;
    Samples::SunStudyViewModel a(QStringLiteral("A")), b(QStringLiteral("B"));
    items.Add(&a);
    StudyViewHost host;
    CountingTemplate counting;
    host.SetItemTemplate(counting.Factory());
    // The host has to remember a selection it can't show yet, first without a source and then with
    // one that lacks the item.
    host.SetSelectedItem(&b);
    host.SetItemsSource(&items);
    EXPECT_EQ(host.ShownView(), nullptr) << "selected before the source was given";
    host.SetSelectedItem(&a);
    host.SetSelectedItem(&b);
    EXPECT_EQ(host.ShownView(), nullptr) << "selected while the source lacks it";
    // No view is built ahead of time for an item that isn't in the source.
    EXPECT_EQ(host.ViewOf(&b), nullptr);

    // The selection isn't set again here: the arrival of the item alone has to bring up its view.
    items.InsertRange(1, {&b});
    ASSERT_NE(host.ShownView(), nullptr);
    EXPECT_EQ(static_cast<QLabel *>(host.ShownView())->text(), QStringLiteral("B"));

    host.SetSelectedItem(nullptr);
    EXPECT_EQ(host.ShownView(), nullptr);
}

TEST(StudyViewHost, AViewBuiltInPartsGetsOnePartPerTurnAndIsShownWhole)
{
    Qv::Platform::ObservableList<Samples::SunStudyViewModel *> items;
    Samples::SunStudyViewModel a(QStringLiteral("A")), b(QStringLiteral("B"));
    items.AddRange({&a, &b});
    StudyViewHost host;
    host.resize(300, 200);
    host.show();
    PartsTemplate parts;
    host.SetItemTemplate(parts.Factory());
    host.SetItemsSource(&items);

    host.SetSelectedItem(&a);
    // The view already exists at this point, as ViewOf shows below, but it has no parts and isn't
    // shown.
    EXPECT_EQ(ShownName(host), QStringLiteral("none"));
    const auto state = [&] {
        // The factory leaves the view without a parent, so its parent tells whether the host has
        // taken it in yet.
        const bool placed = host.ViewOf(&a)->parentWidget() == &host;
        return (placed ? QStringLiteral("placed ") : QStringLiteral("apart "))
               + parts.Log.join(QLatin1Char(' ')) + QStringLiteral(" | ") + ShownName(host);
    };
    QStringList seen{state()};
    // Five turns are needed: one puts the view under the host, three build a part each, and the
    // last shows it. The state before the first turn is recorded too, which makes six entries.
    for (int turn = 0; turn < 5; ++turn) {
        Turn();
        seen << state();
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("apart  | none"), QStringLiteral("placed  | none"),
                                 QStringLiteral("placed A1 | none"),
                                 QStringLiteral("placed A1 A2 | none"),
                                 QStringLiteral("placed A1 A2 A3 | none"),
                                 QStringLiteral("placed A1 A2 A3 | A")}));
    EXPECT_TRUE(host.ShownView()->isVisible());
    EXPECT_EQ(host.ShownView()->geometry(), host.rect());

    // While B's view is built, A's stays in sight.
    host.SetSelectedItem(&b);
    // Two turns only put B's view in place and build its first part, so it isn't whole yet.
    Turn();
    Turn();
    EXPECT_EQ(ShownName(host), QStringLiteral("A"));
    EXPECT_TRUE(host.ShownView()->isVisible());
    EXPECT_FALSE(host.ViewOf(&b)->isVisible());
}

TEST(StudyViewHost, ASelectionOrSourceChangeWhileAViewIsBuiltInPartsLeavesNothingBroken)
{
    Qv::Platform::ObservableList<Samples::SunStudyViewModel *> items;
    Samples::SunStudyViewModel a(QStringLiteral("A")), b(QStringLiteral("B")),
        c(QStringLiteral("C"));
    items.AddRange({&a, &b, &c});
    StudyViewHost host;
    host.show();
    PartsTemplate parts;
    host.SetItemTemplate(parts.Factory());
    host.SetItemsSource(&items);
    // Eight turns are more than the five a view needs, so whatever can still happen has happened.
    // Deletions left for later are carried out after that.
    const auto settle = [] {
        for (int turn = 0; turn < 8; ++turn)
            Turn();
        Qv::TestSupport::ProcessPendingEvents();
    };

    // Back to A before B is whole: A at once, B waits half built until it is selected again.
    host.SetSelectedItem(&a);
    settle();
    host.SetSelectedItem(&b);
    // These two turns place B's view and build B1.
    Turn();
    Turn();
    host.SetSelectedItem(&a);
    EXPECT_EQ(ShownName(host), QStringLiteral("A"));
    // B isn't selected now, so no further part of it may be built, however many turns pass.
    settle();
    EXPECT_EQ(parts.Log.join(QLatin1Char(' ')), QStringLiteral("A1 A2 A3 B1"));
    // Building goes on with B2. A second B1 in the log would mean that the half-built view had
    // been thrown away.
    host.SetSelectedItem(&b);
    settle();
    EXPECT_EQ(parts.Log.join(QLatin1Char(' ')), QStringLiteral("A1 A2 A3 B1 B2 B3"));
    EXPECT_EQ(ShownName(host), QStringLiteral("B"));

    // The item whose view is being built leaves the source, then every item does.
    parts.Log.clear();
    host.SetSelectedItem(&c);
    Turn();
    Turn();
    // C's view is in place with one part built when its item leaves the source.
    QPointer<QWidget> viewOfC = host.ViewOf(&c);
    items.Remove(&c);
    settle();
    EXPECT_FALSE(viewOfC);
    // Selecting A moves the selection off C, so that the next selection of C is a real change.
    host.SetSelectedItem(&a);
    items.Add(&c);
    host.SetSelectedItem(&c);
    Turn();
    Turn();
    // Again C's view has only its first part. A turn still due for it must not reach the released
    // view, or the log would show C2.
    items.Clear();
    settle();
    EXPECT_EQ(parts.Log.join(QLatin1Char(' ')), QStringLiteral("C1 C1"))
        << "a fresh view for C, and no part built for a released view";
    EXPECT_EQ(host.ViewCount(), 0);
    EXPECT_EQ(host.ShownView(), nullptr);

    // A view not yet put under the host goes with the host.
    items.Add(&a);
    // No turn follows, so the view has no parent that would delete it. The host itself has to
    // release it when it is destroyed at the end of this test.
    host.SetSelectedItem(&a);
    ASSERT_NE(host.ViewOf(&a), nullptr);
    EXPECT_EQ(host.ViewOf(&a)->parentWidget(), nullptr);
}

#include "TemplateSelectionTests.moc"

// A view that holds the focus and is hidden (another study selected) or removed leaves the focus
// on the host: it does not pass on to the next control of the window, where a key the user
// meant for the study (Space) would run something else.
TEST(StudyViewHost, TheFocusOfAHiddenViewStaysWithTheHost)
{
    Qv::Platform::ObservableList<Samples::SunStudyViewModel *> items;
    Samples::SunStudyViewModel a(QStringLiteral("A")), b(QStringLiteral("B"));
    items.Add(&a);
    items.Add(&b);
    // The window holds a button that accepts focus beside the host, so focus that isn't kept by
    // the host has somewhere else to go.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("New"));
    button->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(button);
    auto *host = new StudyViewHost;
    // This policy keeps Tab and clicks from focusing the host, but not a call of setFocus, so the
    // host can still hold the focus for its view.
    host->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(host, 1);
    // A line edit is used here because, unlike a plain label, it takes focus from Tab.
    host->SetItemTemplate([](QObject *item, QWidget *parent) -> QWidget * {
        return new QLineEdit(item->objectName(), parent);
    });
    host->SetItemsSource(&items);
    host->SetSelectedItem(&a);
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    // Without an active window focusWidget() would be null and the checks below would say nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    host->ShownView()->setFocus(Qt::TabFocusReason);
    // Hides the view that has the focus by choosing another study.
    host->SetSelectedItem(&b);
    EXPECT_EQ(QApplication::focusWidget(), host);

    host->ShownView()->setFocus(Qt::TabFocusReason);
    // Here the focused view goes because its item does, and no other item is selected in its
    // place.
    items.Remove(&b);
    EXPECT_EQ(QApplication::focusWidget(), host);
    // Tab goes on from there into the study shown.
    host->SetSelectedItem(&a);
    // The key goes to the host, which holds the focus although a view is shown again: selecting a
    // study doesn't move the focus into it, Tab does.
    QTest::keyClick(host, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), host->ShownView());
}
