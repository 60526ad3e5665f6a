#include "KitLook.h"

#include <Qv.Controls.Core/PositiveIntegerTextBox.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using Qv::Controls::Core::PositiveIntegerTextBox;

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

class TextBoxHost final : public QWidget
{
public:
    TextBoxHost()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(Box);
        layout->addWidget(Other);
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }
    PositiveIntegerTextBox *Box = new PositiveIntegerTextBox;
    QLineEdit *Other = new QLineEdit;
    QList<int> KeysReached;

protected:
    void keyPressEvent(QKeyEvent *event) override { KeysReached << event->key(); }
};

} // namespace

TEST(PositiveIntegerTextBox, CoercionTable)
{
    struct Case
    {
        std::optional<std::int32_t> Value;
        std::int32_t Min;
        std::int32_t Max;
        std::optional<std::int32_t> Expected;
    };
    for (const Case &c :
         {Case{std::nullopt, 1, Max, std::nullopt}, Case{0, 1, Max, 1}, Case{-5, 1, Max, 1},
          Case{7, 1, Max, 7}, Case{0, 0, Max, 1}, Case{0, -3, Max, 1}, Case{5, 10, 20, 10},
          Case{50, 10, 20, 20}, Case{50, 10, 5, 50}, Case{-50, 10, 5, -50}}) {
        EXPECT_EQ(PositiveIntegerTextBox::CoerceNumber(c.Value, c.Min, c.Max), c.Expected);
    }
}

TEST(PositiveIntegerTextBox, CommitTable)
{
    UseApplicationLook();
    struct Case
    {
        const char *Name;
        QString Text;
        std::optional<std::int32_t> Number;
        QString Shown;
    };
    const std::vector<Case> cases = {
        {"a number", QStringLiteral("12"), 12, QStringLiteral("12")},
        {"zero becomes the lower bound", QStringLiteral("0"), 1, QStringLiteral("1")},
        {"too long for 32 bits", QStringLiteral("99999999999"), Max, QString::number(Max)},
        {"blanks around the digits", QStringLiteral("  42 "), 42, QStringLiteral("42")},
        {"a sign", QStringLiteral("+8"), 8, QStringLiteral("8")},
        {"an empty box", QString(), std::nullopt, QString()},
        {"unreadable text", QStringLiteral("4 2"), std::nullopt, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TextBoxHost host;
        host.Box->setFocus();
        host.Box->setText(c.Text);
        host.Other->setFocus();
        EXPECT_EQ(host.Box->Number(), c.Number);
        EXPECT_EQ(host.Box->text(), c.Shown);
    }
}

TEST(PositiveIntegerTextBox, AnEmptiedBoxTakesBackWhatItsSourceInsistsOn)
{
    UseApplicationLook();
    TextBoxHost host;
    std::int32_t source = 5;
    host.Box->BindNumber([&] { return std::optional<std::int32_t>(source); },
                         [&](const std::optional<std::int32_t> &value) {
                             if (value)
                                 source = *value;
                         });
    EXPECT_EQ(host.Box->text(), QStringLiteral("5"));
    host.Box->setFocus();
    host.Box->selectAll();
    QTest::keyClick(host.Box, Qt::Key_Delete);
    host.Other->setFocus();
    EXPECT_EQ(host.Box->Number(), 5);
    EXPECT_EQ(host.Box->text(), QStringLiteral("5"));
    host.Box->setFocus();
    host.Box->selectAll();
    QTest::keyClicks(host.Box, QStringLiteral("30"));
    QTest::keyClick(host.Box, Qt::Key_Return);
    EXPECT_EQ(source, 30);
    // Enter still reaches the window (its default button).
    EXPECT_TRUE(host.KeysReached.contains(Qt::Key_Return));
}

TEST(PositiveIntegerTextBox, KeyTable)
{
    UseApplicationLook();
    struct Case
    {
        const char *Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        QString Text;
        QString After;
        int Cursor;
    };
    // From "123" with the caret after the 2.
    const std::vector<Case> cases = {
        {"a digit types", Qt::Key_7, {}, QStringLiteral("7"), QStringLiteral("1273"), 3},
        {"a letter is swallowed", Qt::Key_A, {}, QStringLiteral("a"), QStringLiteral("123"), 2},
        {"Space is swallowed", Qt::Key_Space, {}, QStringLiteral(" "), QStringLiteral("123"), 2},
        {"a minus is swallowed", Qt::Key_Minus, {}, QStringLiteral("-"), QStringLiteral("123"), 2},
        {"Page Up is swallowed", Qt::Key_PageUp, {}, QString(), QStringLiteral("123"), 2},
        {"Left moves", Qt::Key_Left, {}, QString(), QStringLiteral("123"), 1},
        {"Home moves", Qt::Key_Home, {}, QString(), QStringLiteral("123"), 0},
        {"Back deletes", Qt::Key_Backspace, {}, QString(), QStringLiteral("13"), 1},
        {"Delete deletes", Qt::Key_Delete, {}, QString(), QStringLiteral("12"), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TextBoxHost host;
        host.Box->setFocus();
        host.Box->setText(QStringLiteral("123"));
        host.Box->setCursorPosition(2);
        QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers, c.Text);
        QCoreApplication::sendEvent(host.Box, &press);
        EXPECT_EQ(host.Box->text(), c.After);
        EXPECT_EQ(host.Box->cursorPosition(), c.Cursor);
    }
}

TEST(PositiveIntegerTextBox, PasteKeepsOnlyTheDigits)
{
    UseApplicationLook();
    TextBoxHost host;
    host.Box->setFocus();
    host.Box->setText(QStringLiteral("90"));
    host.Box->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("a1b2-c3"));
    QTest::keyClick(host.Box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(host.Box->text(), QStringLiteral("91230"));
    QGuiApplication::clipboard()->setText(QStringLiteral("none here"));
    host.Box->selectAll();
    QTest::keyClick(host.Box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(host.Box->text(), QStringLiteral("91230"));
    // Nothing is committed until the box is left.
    EXPECT_EQ(host.Box->Number(), std::nullopt);
}

TEST(PositiveIntegerTextBox, ChangingTheBoundsRecoercesAtOnce)
{
    PositiveIntegerTextBox box;
    box.SetNumber(50);
    box.SetMaxValue(20);
    EXPECT_EQ(box.Number(), 20);
    EXPECT_EQ(box.text(), QStringLiteral("20"));
    box.SetMinValue(30);
    // The maximum now lies below the lower bound: no clamping at all.
    EXPECT_EQ(box.Number(), 20);
    box.SetMaxValue(100);
    EXPECT_EQ(box.Number(), 30);
}
