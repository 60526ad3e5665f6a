#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace Qv::Controls::Core::Internal {

// One field of a template: the digit positions from Start up to End (exclusive).
struct Segment
{
    int Start = 0;
    int End = 0;

    friend bool operator==(const Segment &, const Segment &) = default;
};

// The text of a segment box and where its selection and caret stand.
struct SegmentEditState
{
    QString Text;
    int SelectionStart = 0;
    int SelectionEnd = 0;
    int Caret = 0;
};

// A new text with the caret (selection collapsed on it).
struct SegmentEdit
{
    QString Text;
    int Caret = 0;

    friend bool operator==(const SegmentEdit &, const SegmentEdit &) = default;
};

// What a key or a text input did: whether it was taken (and so must reach nothing else), and the
// edit to apply, if any. A taken input may change nothing.
struct SegmentOutcome
{
    bool Handled = false;
    std::optional<SegmentEdit> Edit;
};

// The keys the segment rules know; every other key is Other.
enum class SegmentKey { Back, Delete, Space, Digit, Other };

// The editing rules of a fixed template of digit positions and separators ("0000/00/00",
// "00:00:00"): typing overwrites and flows over separators, Back and Delete blank positions,
// a selection that is exactly one segment is refilled from its start, and a paste keeps only
// digits. No rule inserts or removes a character, so the text keeps its length and separators.
// Pure: the text box that hosts it feeds it states and applies the edits it returns.
class SegmentEditEngine final
{
public:
    static constexpr QChar DefaultPromptChar = QLatin1Char('_');

    // The mask holds "0" for a digit position and anything else for a separator.
    SegmentEditEngine(QString mask, std::vector<Segment> segments,
                      QChar promptChar = DefaultPromptChar);

    const QString &Mask() const { return m_Mask; }
    const std::vector<Segment> &Segments() const { return m_Segments; }
    QChar PromptChar() const { return m_PromptChar; }
    // The template with no digits: the prompt character in every digit position.
    QString DisplayText() const;

    // A key press; `digit` is the digit of a Digit key (0 to 9).
    SegmentOutcome KeyDown(const SegmentEditState &state, SegmentKey key, int digit = -1) const;
    // Typed text (a character, an input method's commit); only its first code point counts.
    SegmentOutcome TextInput(const SegmentEditState &state, QStringView input) const;
    // Space, a typed space or the prompt character: blanks the next digit position.
    std::optional<SegmentEdit> TypedBlank(const SegmentEditState &state) const;
    // Writes the digits of the pasted text over the selection or from the caret; nothing when no
    // digit was written. An empty text is taken as the template without digits.
    std::optional<SegmentEdit> Paste(const SegmentEditState &state, QStringView clipboard) const;
    // The Delete rule over the selection (or the caret): what Cut leaves behind.
    std::optional<SegmentEdit> DeleteSelection(const SegmentEditState &state) const;

    // A digit or the prompt character stands there.
    bool IsEditable(QStringView text, int position) const;
    // The first editable position at or after max(from, 0); the length when there is none.
    int NextEditablePosition(QStringView text, int from) const;
    // The last editable position before min(from, length); -1 when there is none.
    int PreviousEditablePosition(QStringView text, int from) const;
    // The prompt character in every editable position p with from <= p < to.
    void BlankEditablePositions(QString &chars, int from, int to) const;
    // The start of the segment that is exactly (start, end); none otherwise.
    std::optional<int> TryGetSelectedSegment(int start, int end) const;

    // The ASCII digit of a code point that is a decimal digit of any script ("٣" gives 3).
    static std::optional<int> ToAsciiDigit(char32_t codePoint);

private:
    int SkipForward(QStringView text, int from) const;
    SegmentOutcome TypeDigit(const SegmentEditState &state, int digit) const;

    QString m_Mask;
    std::vector<Segment> m_Segments;
    QChar m_PromptChar;
};

} // namespace Qv::Controls::Core::Internal
