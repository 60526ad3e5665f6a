#include <Qv.Controls.Core/ConventionDataTemplateSelector.h>
#include <Qv.Controls.Core/StudyViewHost.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QLabel>

#include <gmock/gmock.h>

using namespace Qv::Controls::Core;

namespace Samples {

class MainViewModel final : public QObject
{
    Q_OBJECT
};
class ViewModel final : public QObject
{
    Q_OBJECT
};
class Settings final : public QObject
{
    Q_OBJECT
};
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
    ViewFactory Factory()
    {
        return [this](QObject *item, QWidget *parent) -> QWidget * {
            ++Built;
            return new QLabel(item->objectName(), parent);
        };
    }
    int Built = 0;
};

} // namespace

TEST(ConventionDataTemplateSelector, TheKeyIsTheShortTypeNameLessTheSuffixPlusTheTemplateSuffix)
{
    const ConventionDataTemplateSelector byDefault;
    const StudySelector studies;
    Samples::MainViewModel main;
    Samples::ViewModel bare;
    Samples::Settings settings;
    Samples::SunStudyViewModel sun;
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
    std::unique_ptr<QWidget> view(selector.Build(&sun));
    ASSERT_TRUE(view);
    EXPECT_EQ(static_cast<QLabel *>(view.get())->text(), QStringLiteral("Sun"));
    EXPECT_EQ(selector.Build(nullptr), nullptr);
    EXPECT_FALSE(selector.Match(nullptr));

    Samples::MainViewModel main;
    EXPECT_THAT([&] { selector.Build(&main); },
                testing::ThrowsMessage<Qv::Platform::KeyNotFoundError>(testing::StrEq(
                    "No data template named 'MainViewModelDataTemplate' is registered for view "
                    "model type 'MainViewModel'. Add a DataTemplate with that key to the "
                    "StudySelector in the XAML resources.")));
}

TEST(StudyViewHost, KeepsOneViewPerItemAndSwitchesByVisibility)
{
    Qv::Platform::ObservableList<Samples::SunStudyViewModel *> items;
    Samples::SunStudyViewModel a(QStringLiteral("A")), b(QStringLiteral("A"));
    items.Add(&a);
    items.Add(&b);
    StudyViewHost host;
    host.resize(300, 200);
    CountingTemplate counting;
    host.SetItemTemplate(counting.Factory());
    host.SetItemsSource(&items);

    host.SetSelectedItem(&a);
    QPointer<QWidget> viewOfA = host.ShownView();
    host.SetSelectedItem(&b);
    host.SetSelectedItem(&a);
    EXPECT_EQ(counting.Built, 2) << "two equal items get two views, each built once";
    EXPECT_EQ(host.ShownView(), viewOfA);
    EXPECT_TRUE(viewOfA->isVisibleTo(&host));
    EXPECT_FALSE(host.ViewOf(&b)->isVisibleTo(&host));
    EXPECT_EQ(viewOfA->geometry(), host.rect());

    items.Remove(&a);
    EXPECT_EQ(host.ShownView(), nullptr) << "removing the selected item hides its view";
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
    host.SetSelectedItem(&b);
    host.SetItemsSource(&items);
    EXPECT_EQ(host.ShownView(), nullptr) << "selected before the source was given";
    host.SetSelectedItem(&a);
    host.SetSelectedItem(&b);
    EXPECT_EQ(host.ShownView(), nullptr) << "selected while the source lacks it";
    EXPECT_EQ(host.ViewOf(&b), nullptr);

    items.InsertRange(1, {&b});
    ASSERT_NE(host.ShownView(), nullptr);
    EXPECT_EQ(static_cast<QLabel *>(host.ShownView())->text(), QStringLiteral("B"));

    host.SetSelectedItem(nullptr);
    EXPECT_EQ(host.ShownView(), nullptr);
}

#include "TemplateSelectionTests.moc"
