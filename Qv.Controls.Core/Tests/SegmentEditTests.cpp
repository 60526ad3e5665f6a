/*
 * Tests masked date and time editing at two levels: the engine, which turns a state and an input
 * into an optional edit, and the text boxes, driven by real Qt events. Both levels run the same
 * table of cases, written in a small caret notation that ParseState reads and Notation writes, so
 * engine and widget must agree on text and caret. Further tests cover which input counts as
 * handled, how masks split into segments, the clipboard and the empty template. A seeded random
 * run checks that the separators and the length survive a mix of input.
 */
#include <Qv.Controls.Core/Internal/SegmentEditEngine.h>
#include <Qv.Controls.Core/MaskedDateTextBox.h>
#include <Qv.Controls.Core/MaskedTimeTextBox.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTest>

#include <gmock/gmock.h>

#include <set>

using Qv::Controls::Core::MaskedDateTextBox;
using Qv::Controls::Core::MaskedSegmentTextBox;
using Qv::Controls::Core::MaskedTimeTextBox;
using namespace Qv::Controls::Core::Internal;

namespace {

const QString YearFirst = QStringLiteral("0000/00/00");

// A box state written as its text with "|" for the caret or "[" and "]" around the selection:
// "2024/|05/17", "2024/[05]/17".
SegmentEditState ParseState(const QString &notation)
{
    // Markers are not added to the text, so its size so far is the marker's position:
    // "2024/[05]/17" gives start 5 and end 7, with the caret at the end. A notation without a
    // marker would leave all three at -1.
    SegmentEditState state;
    int start = -1;
    int end = -1;
    for (const QChar c : notation) {
        if (c == QLatin1Char('|'))
            start = end = int(state.Text.size());
        else if (c == QLatin1Char('['))
            start = int(state.Text.size());
        else if (c == QLatin1Char(']'))
            end = int(state.Text.size());
        else
            state.Text.append(c);
    }
    state.SelectionStart = start;
    state.SelectionEnd = end;
    state.Caret = end;
    return state;
}

// Writes only the caret, so a remaining selection does not show in the result and has to be
// checked separately.
QString Notation(const QString &text, int caret)
{
    QString written = text;
    written.insert(caret, QLatin1Char('|'));
    return written;
}

// One step of typing: a digit key ("7"), a named key ("Back", "Delete", "Space"), typed text
// that is not a key ("text:٣") or a paste ("paste:2024-05-17").
struct Step
{
    QString Value;
};

std::vector<Step> Steps(const QStringList &values)
{
    std::vector<Step> steps;
    for (const QString &value : values)
        steps.push_back({value});
    return steps;
}

// Runs the steps through the engine alone, as the text box does: each edit is applied before
// the next step reads the state.
QString RunEngine(const SegmentEditEngine &engine, const QString &start,
                  const std::vector<Step> &steps)
{
    SegmentEditState state = ParseState(start);
    for (const Step &step : steps) {
        // Stays empty when the input changes nothing; the state, including its selection, then
        // carries over to the next step.
        std::optional<SegmentEdit> edit;
        // Prefixes and key names must match exactly. Everything else reaches the last branch as a
        // digit, where toInt would turn a misspelt name into 0.
        if (step.Value.startsWith(QLatin1String("paste:")))
            edit = engine.Paste(state, step.Value.mid(6));
        else if (step.Value.startsWith(QLatin1String("text:")))
            edit = engine.TextInput(state, step.Value.mid(5)).Edit;
        else if (step.Value == QLatin1String("Back"))
            edit = engine.KeyDown(state, SegmentKey::Back).Edit;
        else if (step.Value == QLatin1String("Delete"))
            edit = engine.KeyDown(state, SegmentKey::Delete).Edit;
        else if (step.Value == QLatin1String("Space"))
            edit = engine.KeyDown(state, SegmentKey::Space).Edit;
        else
            edit = engine.KeyDown(state, SegmentKey::Digit, step.Value.toInt()).Edit;
        // An applied edit collapses the selection to the new caret. Typing 1 over "2024/[05]/17"
        // leaves all three positions at 6, so a following digit would not replace the selection
        // again.
        if (edit)
            state = {edit->Text, edit->Caret, edit->Caret, edit->Caret};
    }
    return Notation(state.Text, state.Caret);
}

void PutState(MaskedSegmentTextBox &box, const QString &start)
{
    // The text goes in first, because setText moves the cursor to the end and drops any selection.
    const SegmentEditState state = ParseState(start);
    box.setText(state.Text);
    if (state.SelectionStart == state.SelectionEnd)
        box.setCursorPosition(state.Caret);
    else
        box.setSelection(state.SelectionStart, state.SelectionEnd - state.SelectionStart);
}

// The same steps as real key presses, typed text and Ctrl+V on the widget.
QString RunWidget(MaskedSegmentTextBox &box, const QString &start, const std::vector<Step> &steps)
{
    PutState(box, start);
    for (const Step &step : steps) {
        if (step.Value.startsWith(QLatin1String("paste:"))) {
            QGuiApplication::clipboard()->setText(step.Value.mid(6));
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        } else if (step.Value.startsWith(QLatin1String("text:"))) {
            // A commit delivers text without a key press, the way input methods do, which lets the
            // cases send digits of other scripts. sendEvent returns after delivery, so the event
            // can live on the stack.
            QInputMethodEvent commit;
            commit.setCommitString(step.Value.mid(5));
            QCoreApplication::sendEvent(&box, &commit);
        } else if (step.Value == QLatin1String("Back")) {
            QTest::keyClick(&box, Qt::Key_Backspace);
        } else if (step.Value == QLatin1String("Delete")) {
            QTest::keyClick(&box, Qt::Key_Delete);
        } else if (step.Value == QLatin1String("Space")) {
            QTest::keyClick(&box, Qt::Key_Space);
        } else {
            QTest::keyClicks(&box, step.Value);
        }
    }
    return Notation(box.text(), box.cursorPosition());
}

struct EditCase
{
    const char *Name;
    QString Start;
    QStringList Steps;
    QString Expected;
};

// Year-first date; "_" is the prompt character.
const std::vector<EditCase> &DateCases()
{
    // Where the caret stops depends on the case. At a plain caret, the digit that fills a segment
    // carries it past the separator, as in "2024/05/|__". In "202[4/0]5/17" positions 3 and 5 are
    // blanked, the separator at 4 stays, and 1 goes into position 3 with the caret left before the
    // separator.
    static const std::vector<EditCase> cases = {
        {"typing flows over separators",
         "|____/__/__",
         {"2", "0", "2", "4", "0", "5"},
         "2024/05/|__"},
        {"Back after a separator blanks the digit before it",
         "2024/|05/17",
         {"Back"},
         "202|_/05/17"},
        {"Delete before a separator blanks the digit after it",
         "2024|/05/17",
         {"Delete"},
         "2024/_|5/17"},
        {"a selected segment is refilled from its start", "2024/[05]/17", {"1"}, "2024/1|_/17"},
        {"a selection across a separator is blanked, then written",
         "202[4/0]5/17",
         {"1"},
         "2021|/_5/17"},
        {"a digit at the end of a full text changes nothing", "2024/05/17|", {"3"}, "2024/05/17|"},
        {"Delete over everything keeps the separators", "[2024/05/17]", {"Delete"}, "|____/__/__"},
        {"Space blanks the digit under the caret", "20|24/05/17", {"Space"}, "20_|4/05/17"},
        {"Space before a separator jumps it", "202|4/05/17", {"Space"}, "202_/|05/17"},
        {"Back at the start does nothing", "|2024/05/17", {"Back"}, "|2024/05/17"},
        {"Arabic-Indic and full-width digits are stored as ASCII",
         "|____/__/__",
         {QStringLiteral("text:\u0663"), QStringLiteral("text:\uFF11")},
         "31|__/__/__"},
        {"a paste keeps only the digits", "|____/__/__", {"paste:2024-05-17"}, "2024/05/17|"},
        {"a paste of other scripts' digits",
         "|____/__/__",
         {QStringLiteral("paste:\uFF12\uFF10\u0662\u0664")},
         "2024/|__/__"},
        {"a paste over a selection blanks it first", "[2024]/05/17", {"paste:19"}, "19|__/05/17"},
        {"digits beyond the last position are dropped",
         "2024/05/1|7",
         {"paste:999"},
         "2024/05/19|"},
        {"two digits in a row both land", "2024/05/|17", {"3", "1"}, "2024/05/31|"},
        {"a letter typed changes nothing", "2024/|05/17", {"text:x"}, "2024/|05/17"},
        {"the prompt character typed blanks a position", "2024/|05/17", {"text:_"}, "2024/_|5/17"},
    };
    return cases;
}

} // namespace

TEST(SegmentEditEngine, ExamplesThroughTheEngine)
{
    // The engine is const and receives the state with each call, so one instance serves all cases
    // without carrying anything over.
    const SegmentEditEngine engine(YearFirst, MaskedDateTextBox::ComputeSegments(YearFirst));
    for (const EditCase &c : DateCases()) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RunEngine(engine, c.Start, Steps(c.Steps)), c.Expected);
    }
}

TEST(SegmentEditEngine, ExamplesThroughTheWidget)
{
    // One box runs all cases; PutState replaces its text, cursor and selection before each one.
    MaskedDateTextBox box(YearFirst);
    for (const EditCase &c : DateCases()) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RunWidget(box, c.Start, Steps(c.Steps)), c.Expected);
    }
    EXPECT_EQ(box.selectedText(), QString());
}

TEST(SegmentEditEngine, PasteWithoutDigitsKeepsTheSelection)
{
    const SegmentEditEngine engine(YearFirst, MaskedDateTextBox::ComputeSegments(YearFirst));
    // No digits means no edit at all, so the selected 05 is not blanked first, unlike a paste of
    // 19 over a selection.
    EXPECT_FALSE(engine.Paste(ParseState(QStringLiteral("2024/[05]/17")), u"May").has_value());
    MaskedDateTextBox box(YearFirst);
    PutState(box, QStringLiteral("2024/[05]/17"));
    QGuiApplication::clipboard()->setText(QStringLiteral("May"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("2024/05/17"));
    EXPECT_EQ(box.selectedText(), QStringLiteral("05"));
}

TEST(SegmentEditEngine, WhatIsHandled)
{
    const SegmentEditEngine engine(YearFirst, MaskedDateTextBox::ComputeSegments(YearFirst));
    // The caret is at 10, past the last position. A digit has nowhere to go and is left unhandled,
    // while Space and Back are still taken.
    const SegmentEditState full = ParseState(QStringLiteral("2024/05/17|"));
    EXPECT_FALSE(engine.KeyDown(full, SegmentKey::Digit, 3).Handled);
    EXPECT_FALSE(engine.TextInput(full, u"3").Handled);
    EXPECT_FALSE(engine.TextInput(full, u"x").Handled);
    EXPECT_TRUE(engine.KeyDown(full, SegmentKey::Space).Handled);
    EXPECT_TRUE(engine.KeyDown(full, SegmentKey::Back).Handled);
    // Back, Delete and digits leave an empty text to the host; Space is always taken.
    const SegmentEditState empty;
    EXPECT_FALSE(engine.KeyDown(empty, SegmentKey::Back).Handled);
    EXPECT_FALSE(engine.KeyDown(empty, SegmentKey::Delete).Handled);
    EXPECT_FALSE(engine.KeyDown(empty, SegmentKey::Digit, 1).Handled);
    EXPECT_TRUE(engine.KeyDown(empty, SegmentKey::Space).Handled);
    EXPECT_FALSE(engine.KeyDown(full, SegmentKey::Other).Handled);
}

TEST(SegmentEditEngine, PasteIntoAnEmptyTextUsesTheTemplate)
{
    const SegmentEditEngine engine(QStringLiteral("00:00:00"), {{0, 2}, {3, 5}, {6, 8}});
    // The empty text first becomes "__:__:__". The dot is dropped, 7 and 3 fill positions 0 and 1,
    // and the caret passes the separator at 2 to land on 3.
    EXPECT_EQ(engine.Paste({}, u"7.3"), (SegmentEdit{QStringLiteral("73:__:__"), 3}));
}

TEST(SegmentEditEngine, DateSegmentsFollowTheMask)
{
    // Segments are half-open: {0, 4} covers the four year digits and its end, 4, is the index of
    // the separator.
    EXPECT_EQ(MaskedDateTextBox::ComputeSegments(YearFirst),
              (std::vector<Segment>{{0, 4}, {5, 7}, {8, 10}}));
    EXPECT_EQ(MaskedDateTextBox::ComputeSegments(QStringLiteral("00/00/0000")),
              (std::vector<Segment>{{0, 2}, {3, 5}, {6, 10}}));
}

TEST(MaskedSegmentTextBox, ShowsTheTemplateWhenEmpty)
{
    MaskedTimeTextBox box;
    EXPECT_EQ(box.text(), QStringLiteral("__:__:__"));
    box.setText(QStringLiteral("13:07:00"));
    box.clear();
    EXPECT_EQ(box.text(), QStringLiteral("__:__:__"));
}

// Whatever arrives, the text keeps its length and its separators.
TEST(MaskedSegmentTextBox, RandomKeystrokesKeepTheTemplate)
{
    MaskedDateTextBox box(YearFirst);
    // The fixed seed repeats the same sequence on each run, so the step number in a failure
    // message can be reproduced.
    QRandomGenerator random(20240517);
    const QList<Qt::Key> keys = {Qt::Key_0,      Qt::Key_5,      Qt::Key_9,    Qt::Key_Backspace,
                                 Qt::Key_Delete, Qt::Key_Space,  Qt::Key_Left, Qt::Key_Right,
                                 Qt::Key_Home,   Qt::Key_End,    Qt::Key_A,    Qt::Key_Slash,
                                 Qt::Key_Minus,  Qt::Key_Insert, Qt::Key_K,    Qt::Key_U};
    const QList<Qt::KeyboardModifiers> modifiers
        = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    std::set<QString> seen;
    QStringList clipboardTexts = {QStringLiteral("12/31"), QStringLiteral("abc"),
                                  QStringLiteral("2024-05-17T10:00"), QString()};
    for (int i = 0; i < 4000; ++i) {
        // Out of 100 draws, about 5 paste, 5 select, 3 cut, 2 commit text and 85 press a key with
        // a random modifier.
        const int what = random.bounded(100);
        if (what < 5) {
            QGuiApplication::clipboard()->setText(
                clipboardTexts[random.bounded(clipboardTexts.size())]);
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        } else if (what < 10) {
            const int from = random.bounded(11);
            // The upper bound is exclusive, so a selection starting at 8 gets a length of 0 to 2
            // and cannot run past the tenth character.
            box.setSelection(from, random.bounded(11 - from));
        } else if (what < 13) {
            QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
        } else if (what < 15) {
            QInputMethodEvent commit;
            commit.setCommitString(random.bounded(2) ? QStringLiteral("\u0661x")
                                                     : QStringLiteral("/ "));
            QCoreApplication::sendEvent(&box, &commit);
        } else {
            const Qt::Key key = keys[random.bounded(keys.size())];
            const Qt::KeyboardModifiers modifier = modifiers[random.bounded(modifiers.size())];
            QTest::keyClick(&box, key, modifier);
        }
        const QString text = box.text();
        seen.insert(text);
        // The length is asserted first because the checks below index up to position 9.
        ASSERT_EQ(text.size(), 10) << i << ": " << text.toStdString();
        ASSERT_EQ(text[4], QLatin1Char('/')) << i;
        ASSERT_EQ(text[7], QLatin1Char('/')) << i;
        // These are the positions other than the separators at 4 and 7. Only ASCII digits pass, so
        // the committed Arabic-Indic digit must have been converted.
        for (const int p : {0, 1, 2, 3, 5, 6, 8, 9})
            ASSERT_TRUE(text[p] == QLatin1Char('_')
                        || (text[p] >= QLatin1Char('0') && text[p] <= QLatin1Char('9')))
                << i << ": " << text.toStdString();
    }
    // The loop really edited: many different texts went by.
    EXPECT_GT(seen.size(), 200u);
}

TEST(MaskedSegmentTextBox, CutCopiesThenBlanks)
{
    MaskedDateTextBox box(YearFirst);
    PutState(box, QStringLiteral("2024/[05]/17"));
    // The cut puts 05 on the clipboard but turns its positions into prompts instead of removing
    // them, so the text keeps its length and the caret goes to the start of the selection.
    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("05"));
    EXPECT_EQ(Notation(box.text(), box.cursorPosition()), QStringLiteral("2024/|__/17"));
}

TEST(MaskedSegmentTextBox, RefusesDrops)
{
    // With both off, text can be neither dropped into the box nor dragged out of it.
    MaskedDateTextBox box(YearFirst);
    EXPECT_FALSE(box.acceptDrops());
    EXPECT_FALSE(box.dragEnabled());
}
