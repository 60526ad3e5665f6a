#include "SegmentEditEngine.h"

#include <QChar>

#include <algorithm>

namespace Qv::Controls::Core::Internal {

namespace {

const QChar MaskDigit = QLatin1Char('0');

QChar DigitChar(int digit)
{
    return QChar(char16_t(u'0' + digit));
}

// The code point at `at` (a surrogate pair read as one) and the position after it; U+FFFD
// for a lone surrogate.
char32_t CodePointAt(QStringView text, qsizetype &at)
{
    const QChar c = text[at++];
    if (c.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[at++]);
    if (c.isSurrogate())
        return U'\uFFFD';
    return c.unicode();
}

struct Span
{
    int Lo;
    int Hi;
    bool Collapsed() const { return Lo == Hi; }
};

Span SelectionOf(const SegmentEditState &state)
{
    const int lo = std::min(state.SelectionStart, state.SelectionEnd);
    const int hi = std::max(state.SelectionStart, state.SelectionEnd);
    return lo == hi ? Span{state.Caret, state.Caret} : Span{lo, hi};
}

} // namespace

SegmentEditEngine::SegmentEditEngine(QString mask, std::vector<Segment> segments, QChar promptChar)
    : m_Mask(std::move(mask))
    , m_Segments(std::move(segments))
    , m_PromptChar(promptChar)
{ }

QString SegmentEditEngine::DisplayText() const
{
    QString text = m_Mask;
    for (QChar &c : text) {
        if (c == MaskDigit)
            c = m_PromptChar;
    }
    return text;
}

bool SegmentEditEngine::IsEditable(QStringView text, int position) const
{
    if (position < 0 || position >= text.size())
        return false;
    const QChar c = text[position];
    return c == m_PromptChar || c.isDigit();
}

int SegmentEditEngine::NextEditablePosition(QStringView text, int from) const
{
    for (int p = std::max(from, 0); p < text.size(); ++p) {
        if (IsEditable(text, p))
            return p;
    }
    return int(text.size());
}

int SegmentEditEngine::PreviousEditablePosition(QStringView text, int from) const
{
    for (int p = std::min(from, int(text.size())) - 1; p >= 0; --p) {
        if (IsEditable(text, p))
            return p;
    }
    return -1;
}

void SegmentEditEngine::BlankEditablePositions(QString &chars, int from, int to) const
{
    for (int p = std::max(from, 0); p < to && p < chars.size(); ++p) {
        if (IsEditable(chars, p))
            chars[p] = m_PromptChar;
    }
}

std::optional<int> SegmentEditEngine::TryGetSelectedSegment(int start, int end) const
{
    for (const Segment &segment : m_Segments) {
        if (segment.Start == start && segment.End == end)
            return segment.Start;
    }
    return std::nullopt;
}

std::optional<int> SegmentEditEngine::ToAsciiDigit(char32_t codePoint)
{
    if (QChar::category(codePoint) != QChar::Number_DecimalDigit)
        return std::nullopt;
    const int value = QChar::digitValue(codePoint);
    if (value < 0 || value > 9)
        return std::nullopt;
    return value;
}

int SegmentEditEngine::SkipForward(QStringView text, int from) const
{
    int i = from;
    while (i < text.size() && !IsEditable(text, i))
        ++i;
    return i;
}

SegmentOutcome SegmentEditEngine::TypeDigit(const SegmentEditState &state, int digit) const
{
    QString text = state.Text;
    const int length = int(text.size());
    const Span span = SelectionOf(state);
    if (span.Collapsed()) {
        int i = SkipForward(text, span.Lo);
        if (i >= length)
            return {};
        text[i] = DigitChar(digit);
        i = SkipForward(text, i + 1);
        return {true, SegmentEdit{text, std::min(i, length)}};
    }
    if (const auto start = TryGetSelectedSegment(span.Lo, span.Hi)) {
        for (int p = span.Lo; p < span.Hi; ++p)
            text[p] = m_PromptChar;
        text[*start] = DigitChar(digit);
        return {true, SegmentEdit{text, *start + 1}};
    }
    BlankEditablePositions(text, span.Lo, span.Hi);
    const int i = SkipForward(text, span.Lo);
    if (i >= length)
        return {true, std::nullopt};
    text[i] = DigitChar(digit);
    return {true, SegmentEdit{text, i + 1}};
}

SegmentOutcome SegmentEditEngine::KeyDown(const SegmentEditState &state, SegmentKey key,
                                          int digit) const
{
    if (key == SegmentKey::Space)
        return {true, TypedBlank(state)};
    if (state.Text.isEmpty())
        return {};
    const Span span = SelectionOf(state);
    switch (key) {
    case SegmentKey::Back:
        if (span.Collapsed()) {
            const int p = PreviousEditablePosition(state.Text, span.Lo);
            if (p < 0)
                return {true, std::nullopt};
            QString text = state.Text;
            text[p] = m_PromptChar;
            return {true, SegmentEdit{text, p}};
        }
        return {true, DeleteSelection(state)};
    case SegmentKey::Delete:
        return {true, DeleteSelection(state)};
    case SegmentKey::Digit:
        if (digit < 0 || digit > 9)
            return {};
        return TypeDigit(state, digit);
    case SegmentKey::Space:
    case SegmentKey::Other:
        break;
    }
    return {};
}

std::optional<SegmentEdit> SegmentEditEngine::DeleteSelection(const SegmentEditState &state) const
{
    if (state.Text.isEmpty())
        return std::nullopt;
    QString text = state.Text;
    const Span span = SelectionOf(state);
    if (span.Collapsed()) {
        const int p = NextEditablePosition(text, span.Lo);
        if (p >= text.size())
            return std::nullopt;
        text[p] = m_PromptChar;
        return SegmentEdit{text, NextEditablePosition(text, p + 1)};
    }
    BlankEditablePositions(text, span.Lo, span.Hi);
    return SegmentEdit{text, span.Lo};
}

SegmentOutcome SegmentEditEngine::TextInput(const SegmentEditState &state, QStringView input) const
{
    if (input.isEmpty())
        return {};
    qsizetype at = 0;
    const char32_t codePoint = CodePointAt(input, at);
    if (codePoint == U'\uFFFD')
        return {};
    if (codePoint == U' ' || codePoint == m_PromptChar.unicode())
        return {true, TypedBlank(state)};
    const auto digit = ToAsciiDigit(codePoint);
    if (!digit || state.Text.isEmpty())
        return {};
    return TypeDigit(state, *digit);
}

std::optional<SegmentEdit> SegmentEditEngine::TypedBlank(const SegmentEditState &state) const
{
    if (state.Text.isEmpty())
        return std::nullopt;
    QString text = state.Text;
    const Span span = SelectionOf(state);
    int p = 0;
    int caret = 0;
    if (span.Collapsed()) {
        p = NextEditablePosition(text, span.Lo);
        caret = NextEditablePosition(text, p + 1);
    } else {
        BlankEditablePositions(text, span.Lo, span.Hi);
        p = NextEditablePosition(text, span.Lo);
        caret = p + 1;
    }
    if (p >= text.size())
        return std::nullopt;
    text[p] = m_PromptChar;
    return SegmentEdit{text, caret};
}

std::optional<SegmentEdit> SegmentEditEngine::Paste(const SegmentEditState &state,
                                                    QStringView clipboard) const
{
    if (clipboard.isEmpty())
        return std::nullopt;
    QString text = state.Text.isEmpty() ? DisplayText() : state.Text;
    if (text.isEmpty())
        return std::nullopt;
    const int length = int(text.size());
    const Span span = SelectionOf(state);
    int i = std::max(span.Lo, 0);
    if (!span.Collapsed())
        BlankEditablePositions(text, span.Lo, span.Hi);
    int written = 0;
    for (qsizetype at = 0; at < clipboard.size();) {
        const auto digit = ToAsciiDigit(CodePointAt(clipboard, at));
        if (!digit)
            continue;
        i = SkipForward(text, i);
        if (i >= length)
            break;
        text[i] = DigitChar(*digit);
        ++i;
        ++written;
    }
    if (written == 0)
        return std::nullopt;
    i = SkipForward(text, i);
    return SegmentEdit{text, std::min(i, length)};
}

} // namespace Qv::Controls::Core::Internal
