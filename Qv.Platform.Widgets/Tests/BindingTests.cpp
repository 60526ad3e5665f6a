#include <Qv.Platform.Widgets/Binding.h>
#include <Qv.Platform.Widgets/DataContext.h>
#include <Qv.Platform/ObservableObject.h>

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <gmock/gmock.h>

#include <memory>

using namespace Qv::Platform;
using namespace Qv::Platform::Widgets;

namespace {

// A facet-like object: a name that refuses to become empty.
class Choice final : public ObservableObject
{
public:
    static constexpr PropertyName NameProperty{u"Name"};

    QString Name() const { return m_Name; }
    void SetName(const QString &name)
    {
        if (!name.isEmpty())
            SetProperty(m_Name, name, NameProperty);
    }

private:
    QString m_Name = QStringLiteral("Tropical");
};

// What the views declare they bind to, implemented by a view model.
class ISettings
{
public:
    virtual ~ISettings() = default;
    virtual Choice *ZodiacChoice() const = 0;
};

class Settings final : public ObservableObject, public ISettings
{
public:
    static constexpr PropertyName ZodiacChoiceProperty{u"ZodiacChoice"};

    Choice *ZodiacChoice() const override { return m_Choice; }
    void SetZodiacChoice(Choice *choice) { SetProperty(m_Choice, choice, ZodiacChoiceProperty); }

private:
    Choice *m_Choice = nullptr;
};

BindingPath<QString> ZodiacName()
{
    return PathFrom<ISettings>()
        .Then(&ISettings::ZodiacChoice, ChangeWatch::Named(Settings::ZodiacChoiceProperty))
        .Then(&Choice::Name, ChangeWatch::Named(Choice::NameProperty), &Choice::SetName);
}

} // namespace

TEST(Binding, NestedPathFollowsEveryStepAndAReplacedIntermediate)
{
    Choice first;
    Choice second;
    second.SetName(QStringLiteral("Sidereal"));
    Settings settings;
    settings.SetZodiacChoice(&first);
    QLineEdit box;
    Bind(
        &box, ZodiacName(), [&](const QString &name) { box.setText(name); }, &settings);
    EXPECT_EQ(box.text(), "Tropical");

    first.SetName(QStringLiteral("Draconic"));
    EXPECT_EQ(box.text(), "Draconic");

    // The intermediate is replaced: the old one is no longer listened to.
    settings.SetZodiacChoice(&second);
    EXPECT_EQ(box.text(), "Sidereal");
    first.SetName(QStringLiteral("Heliacal"));
    EXPECT_EQ(box.text(), "Sidereal");

    settings.SetZodiacChoice(nullptr);
    EXPECT_EQ(box.text(), "");
}

TEST(Binding, TwoWayWritesThroughTheSetterAndReadsTheSourceBack)
{
    Choice choice;
    Settings settings;
    settings.SetZodiacChoice(&choice);
    QLineEdit box;
    // As the settings fields do: the value the box commits is written back through the binding.
    Binding<QString> *binding = Bind(
        &box, ZodiacName(), [&](const QString &name) { box.setText(name); }, &settings);
    QObject::connect(&box, &QLineEdit::editingFinished, binding,
                     [&] { binding->Write(box.text()); });

    box.setText(QStringLiteral("Sidereal"));
    emit box.editingFinished();
    EXPECT_EQ(choice.Name(), "Sidereal");

    // The source refuses an empty name: the box shows the source's value again.
    box.setText(QString());
    emit box.editingFinished();
    EXPECT_EQ(choice.Name(), "Sidereal");
    EXPECT_EQ(box.text(), "Sidereal");
}

TEST(Binding, ADataContextOfAnotherTypeGivesTheDefaultAndThrowsNothing)
{
    Choice notSettings;
    QWidget view;
    auto *box = new QLineEdit(&view);
    box->setText(QStringLiteral("stale"));
    Bind(box, ZodiacName(), [&](const QString &name) { box->setText(name); });
    EXPECT_EQ(box->text(), "");

    DataContext::Set(&view, &notSettings);
    EXPECT_EQ(box->text(), "");
}

TEST(Binding, FollowsTheInheritedDataContextSetLaterAndItsReplacement)
{
    Choice choice;
    Settings first;
    first.SetZodiacChoice(&choice);
    Settings second;
    QWidget window;
    auto *panel = new QWidget(&window);
    auto *box = new QLineEdit(panel);
    Bind(box, ZodiacName(), [&](const QString &name) { box->setText(name); });

    DataContext::Set(&window, &first);
    EXPECT_EQ(box->text(), "Tropical");

    // A context set nearer the box wins over the window's.
    DataContext::Set(panel, &second);
    EXPECT_EQ(box->text(), "");

    // Moving the box out from under the panel brings the window's context back.
    box->setParent(&window);
    EXPECT_EQ(box->text(), "Tropical");
}

TEST(Binding, ARootThatGoesAwayLeavesTheDefault)
{
    auto choice = std::make_unique<Choice>();
    auto settings = std::make_unique<Settings>();
    settings->SetZodiacChoice(choice.get());
    QLineEdit box;
    Bind(
        &box, ZodiacName(), [&](const QString &name) { box.setText(name); }, settings.get());
    EXPECT_EQ(box.text(), "Tropical");
    settings.reset();
    EXPECT_EQ(box.text(), "");
}

namespace {

// A widget that binds one of its children to a path rooted at itself, as composite controls do.
class Composite final : public QWidget
{
public:
    explicit Composite(bool *destroying)
        : m_Destroying(destroying)
        , m_Box(new QLineEdit(this))
    {
        Bind(
            m_Box, PathFrom<Composite>().Then(&Composite::Name, {}),
            [this](const QString &name) {
                // Reaching a member once the destructor has run is the fault this guards.
                EXPECT_FALSE(*m_Destroying);
                m_Box->setText(name);
            },
            this);
    }
    ~Composite() override { *m_Destroying = true; }

    QString Name() const { return QStringLiteral("Draconic"); }
    QLineEdit *Box() const { return m_Box; }

private:
    bool *m_Destroying;
    QLineEdit *m_Box;
};

} // namespace

TEST(Binding, ARootThatHoldsTheTargetIsNotReadWhileItGoes)
{
    bool destroying = false;
    auto composite = std::make_unique<Composite>(&destroying);
    EXPECT_EQ(composite->Box()->text(), "Draconic");
    composite.reset();
    EXPECT_TRUE(destroying);
}
