#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/ObservableList.h>
#include <Qv.Platform/ObservableListModel.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace Qv::Platform;

TEST(ObservableList, EachChangeIsAnnouncedOnceBeforeAndAfter)
{
    ObservableList<QString> list;
    std::vector<ListChange> before;
    std::vector<ListChange> after;
    std::vector<int> countsSeenAfter;
    QObject context;
    QObject::connect(&list, &ObservableListBase::AboutToChange, &context,
                     [&](const ListChange &c) { before.push_back(c); });
    QObject::connect(&list, &ObservableListBase::Changed, &context, [&](const ListChange &c) {
        after.push_back(c);
        countsSeenAfter.push_back(list.Count());
    });
    QSignalSpy counts(&list, &ObservableListBase::CountChanged);

    list.Add(QStringLiteral("a"));
    list.Insert(0, QStringLiteral("b"));
    list.AddRange({QStringLiteral("c"), QStringLiteral("d")});
    list.Move(0, 3);
    list.Replace(1, QStringLiteral("e"));
    EXPECT_TRUE(list.Remove(QStringLiteral("e")));
    EXPECT_FALSE(list.Remove(QStringLiteral("zz")));
    list.AddRange({});
    list.InsertRange(1, {QStringLiteral("f"), QStringLiteral("g")});
    list.InsertRange(2, {});
    EXPECT_EQ(list.Items(), (std::vector<QString>{"a", "f", "g", "d", "b"}));
    list.Clear();
    list.AddRange({QStringLiteral("h")});
    EXPECT_EQ(list.TakeAll(), std::vector<QString>{"h"});

    const std::vector<ListChange> expected = {
        {ListChange::Insert, 0, 1, -1},  {ListChange::Insert, 0, 1, -1},
        {ListChange::Reset, -1, 0, -1},  {ListChange::Move, 0, 1, 3},
        {ListChange::Replace, 1, 1, -1}, {ListChange::Remove, 1, 1, -1},
        {ListChange::Reset, -1, 0, -1},  {ListChange::Insert, 1, 2, -1},
        {ListChange::Reset, -1, 0, -1},  {ListChange::Reset, -1, 0, -1},
        {ListChange::Reset, -1, 0, -1},
    };
    EXPECT_EQ(before, expected);
    EXPECT_EQ(after, expected);
    EXPECT_EQ(countsSeenAfter, (std::vector<int>{1, 2, 4, 4, 4, 3, 3, 5, 0, 1, 0}));
    // Move and Replace leave the count alone; an empty range announces nothing.
    EXPECT_EQ(counts.count(), 9);
}

TEST(ObservableList, MoveAndOutOfRangeIndexes)
{
    ObservableList<int> list({1, 2, 3, 4});
    list.Move(3, 1);
    EXPECT_EQ(list.Items(), (std::vector<int>{1, 4, 2, 3}));
    list.Move(0, 3);
    EXPECT_EQ(list.Items(), (std::vector<int>{4, 2, 3, 1}));
    EXPECT_THROW(list.RemoveAt(4), ArgumentOutOfRangeError);
    EXPECT_THROW(list.Insert(5, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(list.Move(0, 4), ArgumentOutOfRangeError);
    EXPECT_THROW(list.At(-1), ArgumentOutOfRangeError);
}

TEST(ObservableList, AChangeFromAHandlerIsRefusedOnlyWhenOthersListen)
{
    ObservableList<int> list;
    QObject context;
    bool refused = false;
    QObject::connect(&list, &ObservableListBase::Changed, &context, [&](const ListChange &c) {
        if (c.Action != ListChange::Insert || list.Count() > 1)
            return;
        try {
            list.Add(99);
        } catch (const InvalidOperationError &) {
            refused = true;
        }
    });
    // One listener may change the list from its handler.
    list.Add(1);
    EXPECT_EQ(list.Items(), (std::vector<int>{1, 99}));
    EXPECT_FALSE(refused);

    list.Clear();
    QObject::connect(&list, &ObservableListBase::Changed, &context, [](const ListChange &) {});
    list.Add(1);
    EXPECT_TRUE(refused);
    EXPECT_EQ(list.Items(), std::vector<int>{1});
}

TEST(ObservableListModel, FollowsTheListAndPassesTheModelTester)
{
    ObservableList<QString> list({QStringLiteral("x"), QStringLiteral("y")});
    auto *model = MakeListModel(&list, [](const QString &s) { return s.toUpper(); });
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model->rowCount(), 2);
    list.Add(QStringLiteral("z"));
    list.Move(0, 2);
    list.Move(1, 1);
    list.Move(2, 0);
    list.Replace(0, QStringLiteral("w"));
    list.RemoveAt(1);
    list.AddRange({QStringLiteral("v")});
    list.InsertRange(1, {QStringLiteral("t"), QStringLiteral("u")});
    ASSERT_EQ(model->rowCount(), 5);
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->data(model->index(row)).toString();
    EXPECT_EQ(shown, (QStringList{"W", "T", "U", "Z", "V"}));
    list.Clear();
    EXPECT_EQ(model->rowCount(), 0);
    delete model;
}
