#include "MessageText.h"

#include <QEvent>
#include <QTextBoundaryFinder>

namespace Qv::MessageDialogs::Internal {

namespace {

// A break opportunity that takes no room.
constexpr QChar BreakMark(0x200B);

// Characters after which a path or a joined name reads well when broken.
bool BreaksAfter(QChar c)
{
    return c == u'/' || c == u'\\' || c == u'_';
}

// The piece with a break mark between every two characters (never inside one character that
// takes two code units or carries combining marks).
QString BreakAnywhere(const QString &piece)
{
    QString broken;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, piece);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (start > 0)
            broken += BreakMark;
        broken += QStringView(piece).mid(start, end - start);
        start = end;
    }
    return broken;
}

// A run too wide for one line, with break marks after its separators and inside its pieces
// that are still too wide.
QString BreakRun(const QString &run, const QFontMetrics &metrics, int width)
{
    QString broken;
    qsizetype start = 0;
    for (qsizetype i = 0; i < run.size(); ++i) {
        if (!BreaksAfter(run[i]) && i + 1 < run.size())
            continue;
        const QString piece = run.mid(start, i + 1 - start);
        if (start > 0)
            broken += BreakMark;
        broken += metrics.horizontalAdvance(piece) <= width ? piece : BreakAnywhere(piece);
        start = i + 1;
    }
    return broken;
}

} // namespace

MessageText::MessageText(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void MessageText::SetMessage(const QString &message)
{
    m_Message = message;
    Refresh();
}

QString MessageText::Breakable(const QString &text, const QFontMetrics &metrics, int width)
{
    QString shown;
    shown.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            shown += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        const QString run = text.mid(i, end - i);
        shown += metrics.horizontalAdvance(run) <= width ? run : BreakRun(run, metrics, width);
        i = end;
    }
    return shown;
}

void MessageText::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Refresh();
}

void MessageText::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Refresh();
}

void MessageText::Refresh()
{
    // A fixed width holds before the label is laid out for the first time.
    const QMargins margins = contentsMargins();
    const int outer = minimumWidth() == maximumWidth() ? maximumWidth() : width();
    const int lineWidth = outer - margins.left() - margins.right() - 2 * margin();
    const QString shown = Breakable(m_Message, fontMetrics(), lineWidth);
    if (shown != text())
        setText(shown);
}

} // namespace Qv::MessageDialogs::Internal
