#include "Culture.h"

#include <vector>

namespace Qv::Platform {

namespace {

// One piece of a Qt date-time pattern: a run of one pattern letter, a quoted literal, or any
// other single character.
struct PatternToken
{
    QString Text;
    bool IsLetter = false;

    QChar Letter() const { return IsLetter ? Text.front() : QChar(); }
    bool IsSpace() const { return !IsLetter && Text.size() == 1 && Text.front().isSpace(); }
};

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

std::vector<PatternToken> Tokenize(const QString &pattern)
{
    std::vector<PatternToken> tokens;
    const qsizetype size = pattern.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = pattern[i];
        qsizetype end = i + 1;
        const bool letter = IsAsciiLetter(c);
        if (c == u'\'') {
            // A quoted literal ends at the next lone quote; a doubled quote stands for itself.
            while (end < size) {
                if (pattern[end] != u'\'') {
                    ++end;
                } else if (end + 1 < size && pattern[end + 1] == u'\'') {
                    end += 2;
                } else {
                    ++end;
                    break;
                }
            }
        } else if ((c == u'a' || c == u'A') && end < size
                   && (pattern[end] == u'p' || pattern[end] == u'P')) {
            ++end; // "AP", "ap": the AM/PM text
        } else if (letter) {
            while (end < size && pattern[end] == c)
                ++end;
        }
        tokens.push_back({pattern.mid(i, end - i), letter});
        i = end;
    }
    return tokens;
}

// Letters Qt prints as fields; any other letter Qt copies into the text as it stands.
bool QtInterprets(QChar letter)
{
    return QStringView(u"dMyhHmszaAt").contains(letter);
}

bool AreBrackets(const PatternToken &open, const PatternToken &close)
{
    static const QString pairs[]
        = {QStringLiteral("()"), QStringLiteral("[]"), QStringLiteral("\uFF08\uFF09")};
    for (const QString &pair : pairs)
        if (open.Text == pair.left(1) && close.Text == pair.right(1))
            return true;
    return false;
}

// Removes tokens [first, last] with the spacing that separated them from their neighbours, so
// that what remains keeps single separators and neither leads nor trails with a space.
void Remove(std::vector<PatternToken> &tokens, std::vector<bool> &removed, std::size_t first,
            std::size_t last)
{
    const auto kept = [&](std::size_t i) {
        return !removed[i];
    };
    std::size_t before = first;
    while (before > 0 && (!kept(before - 1) || tokens[before - 1].IsSpace()))
        --before;
    std::size_t after = last + 1;
    while (after < tokens.size() && (!kept(after) || tokens[after].IsSpace()))
        ++after;
    const bool atStart = before == 0;
    const bool atEnd = after == tokens.size();
    const bool spaceBefore = before < first;
    const bool spaceAfter = after > last + 1;
    for (std::size_t i = first; i <= last; ++i)
        removed[i] = true;
    if (atStart || (spaceBefore && spaceAfter) || (atEnd && !spaceBefore)) {
        for (std::size_t i = last + 1; i < after; ++i)
            removed[i] = true;
    } else if (atEnd) {
        for (std::size_t i = before; i < first; ++i)
            removed[i] = true;
    }
}

// A pattern whose dates keep their century and whose times carry no zone: any year field is
// widened to four digits, a zone field goes with its brackets and spacing, and letters Qt would
// print as they stand are dropped.
QString ClockPattern(const QString &pattern)
{
    std::vector<PatternToken> tokens = Tokenize(pattern);
    std::vector<bool> removed(tokens.size(), false);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (removed[i] || !tokens[i].IsLetter)
            continue;
        const QChar letter = tokens[i].Letter();
        if (letter == u'y') {
            tokens[i].Text = QStringLiteral("yyyy");
        } else if (letter == u't') {
            const bool bracketed
                = i > 0 && i + 1 < tokens.size() && AreBrackets(tokens[i - 1], tokens[i + 1]);
            if (bracketed)
                Remove(tokens, removed, i - 1, i + 1);
            else
                Remove(tokens, removed, i, i);
        } else if (!QtInterprets(letter)) {
            Remove(tokens, removed, i, i);
        }
    }
    QString result;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (!removed[i])
            result += tokens[i].Text;
    return result;
}

} // namespace

Culture Culture::Invariant()
{
    Culture culture;
    culture.Name = QStringLiteral("Invariant");
    return culture;
}

Culture Culture::FromLocale(const QLocale &locale)
{
    Culture culture;
    culture.Name = locale.name();
    culture.DecimalSeparator = locale.decimalPoint();
    culture.NegativeSign = locale.negativeSign();
    culture.NaNSymbol = QStringLiteral("NaN");
    culture.PositiveInfinitySymbol = QStringLiteral("\u221E");
    culture.NegativeInfinitySymbol = culture.NegativeSign + QStringLiteral("\u221E");
    culture.ShortDatePattern = ClockPattern(locale.dateFormat(QLocale::ShortFormat));
    culture.LongTimePattern = ClockPattern(locale.timeFormat(QLocale::LongFormat));
    return culture;
}

const Culture &Culture::Current()
{
    static const Culture current = FromLocale(QLocale::system());
    return current;
}

} // namespace Qv::Platform
