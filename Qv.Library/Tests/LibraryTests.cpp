#include <Qv.Library/CsvFormatter.h>
#include <Qv.Library/DataGridLayout.h>
#include <Qv.Library/EnumExtensions.h>
#include <Qv.Library/ObservantCollection.h>
#include <Qv.Library/PerformantCollection.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace Qv::Library;
using namespace Qv::Platform;

TEST(CsvFormatter, DoublesQuotesAndAddsNone)
{
    EXPECT_EQ(CsvFormatter::EscapeField(QStringLiteral("\"Word\"")),
              QStringLiteral("\"\"Word\"\""));
    EXPECT_EQ(CsvFormatter::EscapeField(QStringLiteral("a,b")), QStringLiteral("a,b"));
    EXPECT_EQ(CsvFormatter::EscapeField(QString()), QStringLiteral(""));
    EXPECT_FALSE(CsvFormatter::EscapeField(QString()).isNull());
}

namespace {
enum class Shade { Light = 0, Dark = 1, Plain = 2, Blank = 3 };
} // namespace

template<>
struct Qv::Library::EnumTraits<Shade>
{
    static constexpr std::array<EnumMember<Shade>, 4> Members{{
        {Shade::Light, "Light", "Light theme"},
        {Shade::Dark, "Dark", "Dark theme"},
        {Shade::Plain, "Plain"},
        {Shade::Blank, "Blank", ""},
    }};
};

TEST(EnumExtensions, DescriptionElseNameElseNumber)
{
    EXPECT_EQ(EnumExtensions::GetDescription(Shade::Dark), QStringLiteral("Dark theme"));
    EXPECT_EQ(EnumExtensions::GetDescription(Shade::Plain), QStringLiteral("Plain"));
    // An empty description is present.
    EXPECT_EQ(EnumExtensions::GetDescription(Shade::Blank), QStringLiteral(""));
    EXPECT_EQ(EnumExtensions::GetDescription(static_cast<Shade>(7)), QStringLiteral("7"));
    EXPECT_EQ(EnumExtensions::GetName(Shade::Dark), QStringLiteral("Dark"));
}

TEST(PerformantCollection, AddRangeRaisesCountItemsAndOneReset)
{
    for (const std::vector<int> &range : {std::vector<int>{1, 2, 3}, std::vector<int>{}}) {
        SCOPED_TRACE(range.size());
        PerformantCollection<int> list;
        QStringList order;
        QObject context;
        QObject::connect(&list, &ObservableListBase::CountChanged, &context,
                         [&] { order << QStringLiteral("Count"); });
        QObject::connect(&list, &ObservableListBase::ItemsChanged, &context,
                         [&] { order << QStringLiteral("Item[]"); });
        QObject::connect(&list, &ObservableListBase::Changed, &context, [&](const ListChange &c) {
            order << (c.Action == ListChange::Reset ? QStringLiteral("Reset")
                                                    : QStringLiteral("other"));
        });
        list.AddRange(range);
        EXPECT_EQ(order, (QStringList{"Count", "Item[]", "Reset"}));
        EXPECT_EQ(list.Items(), range);
    }
}

namespace {

class Watched : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue NOTIFY ValueChanged)

public:
    int Value() const { return m_Value; }
    void SetValue(int v)
    {
        if (v == m_Value)
            return;
        m_Value = v;
        emit ValueChanged();
    }

signals:
    void ValueChanged();

private:
    int m_Value = 0;
};

} // namespace

TEST(ObservantCollection, AnItemsPropertyChangeIsAResetUntilTheItemLeaves)
{
    ObservantCollection<Watched> list;
    auto a = std::make_shared<Watched>();
    auto b = std::make_shared<Watched>();
    auto c = std::make_shared<Watched>();
    list.Add(a);
    list.Add(nullptr);
    list.AddRange({b});
    QSignalSpy changes(&list, &ObservableListBase::Changed);

    a->SetValue(1);
    b->SetValue(1);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0).at(0).value<ListChange>().Action, ListChange::Reset);

    list.Remove(a);
    list.Replace(1, c);
    changes.clear();
    a->SetValue(2);
    b->SetValue(2);
    EXPECT_EQ(changes.count(), 0);
    c->SetValue(2);
    EXPECT_EQ(changes.count(), 1);

    list.Clear();
    changes.clear();
    c->SetValue(3);
    EXPECT_EQ(changes.count(), 0);
}

TEST(ObservantCollection, OneOutsideListenerMayStillChangeTheListFromItsHandler)
{
    ObservantCollection<Watched> list;
    QObject context;
    QObject::connect(&list, &ObservableListBase::Changed, &context, [&](const ListChange &c) {
        if (c.Action == ListChange::Insert && list.Count() == 1)
            list.Add(std::make_shared<Watched>());
    });
    list.Add(std::make_shared<Watched>());
    EXPECT_EQ(list.Count(), 2);
}

TEST(DataGridLayout, NullEntriesAndColumnsWithoutIdentifierAreLeftOutWithAWarning)
{
    QStringList warnings;
    const auto layout = DataGridLayout::ReadJson(
        Json::Parse(std::string_view(
            R"({"ColumnLayouts":[null,{"Identifier":"a","DisplayIndex":1},{"DisplayIndex":2},{"Identifier":"","IsVisible":true}]})")),
        "$", [&](const QString &w) { warnings << w; });
    ASSERT_EQ(layout.ColumnLayouts()->Count(), 2);
    EXPECT_EQ(*layout.ColumnLayouts()->At(0), ColumnLayout(QStringLiteral("a"), 1, false));
    EXPECT_EQ(*layout.ColumnLayouts()->At(1), ColumnLayout(QStringLiteral(""), 0, true));
    EXPECT_EQ(
        warnings,
        (QStringList{
            QStringLiteral("The column layout at $.ColumnLayouts[0] is null and was left out."),
            QStringLiteral("The column layout at $.ColumnLayouts[2] has no identifier and "
                           "was left out.")}));
}

TEST(DataGridLayout, ColumnLayoutsAreNeverMissing)
{
    DataGridLayout layout;
    EXPECT_EQ(layout.ColumnLayouts()->Count(), 0);
    layout.SetColumnLayouts(nullptr);
    ASSERT_NE(layout.ColumnLayouts(), nullptr);
    EXPECT_EQ(layout.ColumnLayouts()->Count(), 0);
    for (const char *text : {"{}", R"({"ColumnLayouts":null})", R"({"Other":1})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(
            DataGridLayout::ReadJson(Json::Parse(std::string_view(text))).ColumnLayouts()->Count(),
            0);
    }
}

TEST(DataGridLayout, RoundTripsTheStoredForm)
{
    DataGridLayout layout;
    layout.ColumnLayouts()->Add(
        std::make_shared<ColumnLayout>(QStringLiteral("Sun.Longitude"), 2, true));
    layout.ColumnLayouts()->Add(std::make_shared<ColumnLayout>(QString(), 0, false));
    Json::JsonWriter writer({true, Json::NewLine::Lf});
    layout.WriteJson(writer);
    const QByteArray expected = "{\n"
                                "  \"ColumnLayouts\": [\n"
                                "    {\n"
                                "      \"Identifier\": \"Sun.Longitude\",\n"
                                "      \"DisplayIndex\": 2,\n"
                                "      \"IsVisible\": true\n"
                                "    },\n"
                                "    {\n"
                                "      \"Identifier\": null,\n"
                                "      \"DisplayIndex\": 0,\n"
                                "      \"IsVisible\": false\n"
                                "    }\n"
                                "  ]\n"
                                "}";
    EXPECT_EQ(writer.Bytes(), expected);
    QStringList warnings;
    const auto back = DataGridLayout::ReadJson(Json::Parse(expected), "$.L",
                                               [&](const QString &w) { warnings << w; });
    ASSERT_EQ(back.ColumnLayouts()->Count(), 1);
    EXPECT_EQ(*back.ColumnLayouts()->At(0), ColumnLayout(QStringLiteral("Sun.Longitude"), 2, true));
    EXPECT_EQ(warnings, QStringList{QStringLiteral(
                            "The column layout at $.L.ColumnLayouts[1] has no identifier and was "
                            "left out.")});

    EXPECT_THROW(DataGridLayout::ReadJson(
                     Json::Parse(std::string_view(R"({"ColumnLayouts":[{"DisplayIndex":"2"}]})"))),
                 JsonError);
}

#include "LibraryTests.moc"
