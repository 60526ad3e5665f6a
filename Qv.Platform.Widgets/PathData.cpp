#include "PathData.h"

#include <Qv.Platform/Exceptions.h>

#include <QStringList>

#include <cmath>
#include <numbers>
#include <string>

namespace Qv::Platform::Widgets {

namespace {

// An arc is split so that no piece turns more than a quarter circle, where one cubic per piece
// stays well within a hundredth of a unit of the true curve.
constexpr double MaxArcPieceAngle = std::numbers::pi / 2.0;

class PathReader
{
public:
    explicit PathReader(QStringView text)
        : m_Text(text)
    { }

    QPainterPath Read()
    {
        SkipSeparators();
        ReadFillRule();
        SkipSeparators();
        if (AtEnd())
            return m_Path;
        QChar command = m_Text[m_Pos];
        if (command != u'M' && command != u'm')
            Fail(QStringLiteral("the path must begin with a move command"));
        while (!AtEnd()) {
            if (IsCommandLetter(m_Text[m_Pos])) {
                command = m_Text[m_Pos++];
            } else if (!AtNumber() || !m_HaveCommand || m_LastCommand.toUpper() == u'Z') {
                Fail(QStringLiteral("expected a command letter"));
            } else {
                // A number after a command's arguments repeats the command; a move repeats as
                // a line.
                command = m_LastCommand;
                if (command == u'M')
                    command = u'L';
                else if (command == u'm')
                    command = u'l';
            }
            RunCommand(command);
            m_LastCommand = command;
            m_HaveCommand = true;
            SkipSeparators();
        }
        return m_Path;
    }

private:
    static bool IsCommandLetter(QChar c)
    {
        switch (c.toUpper().unicode()) {
        case u'M':
        case u'L':
        case u'H':
        case u'V':
        case u'C':
        case u'S':
        case u'Q':
        case u'T':
        case u'A':
        case u'Z':
            return true;
        default:
            return false;
        }
    }

    [[noreturn]] void Fail(const QString &what) const
    {
        throw Qv::Platform::FormatError(
            QStringLiteral("Invalid path data at position %1: %2.").arg(m_Pos).arg(what));
    }

    bool AtEnd() const { return m_Pos >= m_Text.size(); }

    void SkipSeparators()
    {
        while (!AtEnd() && (m_Text[m_Pos].isSpace() || m_Text[m_Pos] == u','))
            ++m_Pos;
    }

    void SkipWhitespace()
    {
        while (!AtEnd() && m_Text[m_Pos].isSpace())
            ++m_Pos;
    }

    void ReadFillRule()
    {
        if (AtEnd() || m_Text[m_Pos] != u'F')
            return;
        ++m_Pos;
        SkipWhitespace();
        if (AtEnd() || (m_Text[m_Pos] != u'0' && m_Text[m_Pos] != u'1'))
            Fail(QStringLiteral("expected 0 or 1 after the fill rule F"));
        m_Path.setFillRule(m_Text[m_Pos] == u'1' ? Qt::WindingFill : Qt::OddEvenFill);
        ++m_Pos;
    }

    bool AtNumber() const
    {
        if (AtEnd())
            return false;
        const QChar c = m_Text[m_Pos];
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }

    double Number()
    {
        SkipSeparators();
        const qsizetype start = m_Pos;
        auto digits = [this] {
            qsizetype n = 0;
            while (!AtEnd() && m_Text[m_Pos] >= u'0' && m_Text[m_Pos] <= u'9') {
                ++m_Pos;
                ++n;
            }
            return n;
        };
        if (!AtEnd() && (m_Text[m_Pos] == u'-' || m_Text[m_Pos] == u'+'))
            ++m_Pos;
        qsizetype mantissa = digits();
        if (!AtEnd() && m_Text[m_Pos] == u'.') {
            ++m_Pos;
            mantissa += digits();
        }
        if (mantissa == 0) {
            m_Pos = start;
            Fail(QStringLiteral("expected a number"));
        }
        if (!AtEnd() && (m_Text[m_Pos] == u'e' || m_Text[m_Pos] == u'E')) {
            const qsizetype exponentStart = m_Pos;
            ++m_Pos;
            if (!AtEnd() && (m_Text[m_Pos] == u'-' || m_Text[m_Pos] == u'+'))
                ++m_Pos;
            if (digits() == 0)
                m_Pos = exponentStart; // "e" not followed by digits belongs to nothing here
        }
        const std::string digitsText = m_Text.mid(start, m_Pos - start).toLatin1().toStdString();
        const double value = std::strtod(digitsText.c_str(), nullptr);
        if (!std::isfinite(value)) {
            m_Pos = start;
            Fail(QStringLiteral("the number is out of range"));
        }
        return value;
    }

    bool Flag()
    {
        SkipSeparators();
        if (AtEnd() || (m_Text[m_Pos] != u'0' && m_Text[m_Pos] != u'1'))
            Fail(QStringLiteral("expected an arc flag, 0 or 1"));
        return m_Text[m_Pos++] == u'1';
    }

    QPointF Point(bool relative)
    {
        const double x = Number();
        const double y = Number();
        return relative ? m_Current + QPointF(x, y) : QPointF(x, y);
    }

    // Drawing after a close starts from the closed figure's first point.
    void EnsureFigure()
    {
        if (m_NeedMove) {
            m_Path.moveTo(m_Current);
            m_NeedMove = false;
        }
    }

    void RunCommand(QChar command)
    {
        const bool relative = command.isLower();
        const char16_t kind = command.toUpper().unicode();
        if (kind != u'Z' && !AtNumberAfterSeparators())
            Fail(QStringLiteral("expected a number after %1").arg(command));
        QPointF previousControl = m_LastControl;
        const char16_t previousKind = m_LastCommand.toUpper().unicode();
        m_LastControl = QPointF();
        switch (kind) {
        case u'M': {
            m_Current = Point(relative);
            m_FigureStart = m_Current;
            m_Path.moveTo(m_Current);
            m_NeedMove = false;
            break;
        }
        case u'L':
            EnsureFigure();
            m_Current = Point(relative);
            m_Path.lineTo(m_Current);
            break;
        case u'H': {
            EnsureFigure();
            const double x = Number();
            m_Current.setX(relative ? m_Current.x() + x : x);
            m_Path.lineTo(m_Current);
            break;
        }
        case u'V': {
            EnsureFigure();
            const double y = Number();
            m_Current.setY(relative ? m_Current.y() + y : y);
            m_Path.lineTo(m_Current);
            break;
        }
        case u'C': {
            EnsureFigure();
            const QPointF c1 = Point(relative);
            const QPointF c2 = Point(relative);
            const QPointF end = Point(relative);
            m_Path.cubicTo(c1, c2, end);
            m_Current = end;
            m_LastControl = c2;
            break;
        }
        case u'S': {
            EnsureFigure();
            const QPointF c1 = (previousKind == u'C' || previousKind == u'S')
                                   ? 2 * m_Current - previousControl
                                   : m_Current;
            const QPointF c2 = Point(relative);
            const QPointF end = Point(relative);
            m_Path.cubicTo(c1, c2, end);
            m_Current = end;
            m_LastControl = c2;
            break;
        }
        case u'Q': {
            EnsureFigure();
            const QPointF c = Point(relative);
            const QPointF end = Point(relative);
            m_Path.quadTo(c, end);
            m_Current = end;
            m_LastControl = c;
            break;
        }
        case u'T': {
            EnsureFigure();
            const QPointF c = (previousKind == u'Q' || previousKind == u'T')
                                  ? 2 * m_Current - previousControl
                                  : m_Current;
            const QPointF end = Point(relative);
            m_Path.quadTo(c, end);
            m_Current = end;
            m_LastControl = c;
            break;
        }
        case u'A': {
            EnsureFigure();
            const double rx = Number();
            const double ry = Number();
            const double rotation = Number();
            const bool largeArc = Flag();
            const bool sweep = Flag();
            const QPointF end = Point(relative);
            ArcTo(rx, ry, rotation, largeArc, sweep, end);
            m_Current = end;
            break;
        }
        case u'Z':
            if (!m_NeedMove)
                m_Path.closeSubpath();
            m_Current = m_FigureStart;
            m_NeedMove = true;
            break;
        }
    }

    bool AtNumberAfterSeparators()
    {
        SkipSeparators();
        return AtNumber();
    }

    // The elliptical arc from the current point to `end`, as cubic pieces; radii too small to
    // reach the end are scaled up, and a zero radius draws a straight line.
    void ArcTo(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, QPointF end)
    {
        const QPointF start = m_Current;
        if (start == end)
            return;
        rx = std::abs(rx);
        ry = std::abs(ry);
        if (rx == 0.0 || ry == 0.0) {
            m_Path.lineTo(end);
            return;
        }
        const double phi = rotationDegrees * std::numbers::pi / 180.0;
        const double cosPhi = std::cos(phi);
        const double sinPhi = std::sin(phi);
        const double dx = (start.x() - end.x()) / 2.0;
        const double dy = (start.y() - end.y()) / 2.0;
        const double x1 = cosPhi * dx + sinPhi * dy;
        const double y1 = -sinPhi * dx + cosPhi * dy;
        const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        if (lambda > 1.0) {
            const double scale = std::sqrt(lambda);
            rx *= scale;
            ry *= scale;
        }
        const double rx2 = rx * rx;
        const double ry2 = ry * ry;
        const double numerator = rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1;
        const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
        double factor = denominator > 0.0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0.0;
        if (largeArc == sweep)
            factor = -factor;
        const double cx1 = factor * rx * y1 / ry;
        const double cy1 = -factor * ry * x1 / rx;
        const double cx = cosPhi * cx1 - sinPhi * cy1 + (start.x() + end.x()) / 2.0;
        const double cy = sinPhi * cx1 + cosPhi * cy1 + (start.y() + end.y()) / 2.0;

        auto angle = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        const double theta1 = angle(1.0, 0.0, (x1 - cx1) / rx, (y1 - cy1) / ry);
        double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
        if (!sweep && delta > 0.0)
            delta -= 2.0 * std::numbers::pi;
        else if (sweep && delta < 0.0)
            delta += 2.0 * std::numbers::pi;
        if (!std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy)) {
            m_Path.lineTo(end);
            return;
        }

        const int pieces = std::max(1, int(std::ceil(std::abs(delta) / MaxArcPieceAngle - 1e-9)));
        const double step = delta / pieces;
        const double k = 4.0 / 3.0 * std::tan(step / 4.0);
        auto onEllipse = [&](double t) {
            const double ex = rx * std::cos(t);
            const double ey = ry * std::sin(t);
            return QPointF(cx + cosPhi * ex - sinPhi * ey, cy + sinPhi * ex + cosPhi * ey);
        };
        auto derivative = [&](double t) {
            const double ex = -rx * std::sin(t);
            const double ey = ry * std::cos(t);
            return QPointF(cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey);
        };
        double t = theta1;
        QPointF from = start;
        for (int i = 0; i < pieces; ++i) {
            const double next = t + step;
            // The last piece ends exactly on the requested point, free of rounding drift.
            const QPointF to = i == pieces - 1 ? end : onEllipse(next);
            m_Path.cubicTo(from + k * derivative(t), to - k * derivative(next), to);
            from = to;
            t = next;
        }
    }

    QStringView m_Text;
    qsizetype m_Pos = 0;
    QPainterPath m_Path;
    QPointF m_Current;
    QPointF m_FigureStart;
    QPointF m_LastControl;
    QChar m_LastCommand;
    bool m_HaveCommand = false;
    bool m_NeedMove = false;
};

QString FormatNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"-0")
        text = QStringLiteral("0");
    return text;
}

} // namespace

QPainterPath PathData::Parse(QStringView text)
{
    return PathReader(text).Read();
}

QString PathData::Format(const QPainterPath &path, int decimals)
{
    QStringList parts;
    if (path.fillRule() == Qt::WindingFill)
        parts << QStringLiteral("F1");
    auto point = [&](QPointF p) {
        return FormatNumber(p.x(), decimals) + u',' + FormatNumber(p.y(), decimals);
    };
    // Decided on the points as written, which is how reading will see them: a figure whose last
    // point writes as its first was closed (closing puts the end there), a line or a curve that
    // writes as the point already reached is left out, and a move that nothing follows gives way
    // to the next move (reading would drop both).
    QString figureStart;
    QString last;
    int figureElements = 0;
    auto closeFigure = [&] {
        if (figureElements > 1 && last == figureStart)
            parts << QStringLiteral("Z");
        figureElements = 0;
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (figureElements == 1)
                parts.removeLast();
            closeFigure();
            figureStart = last = point(e);
            parts << u'M' + last;
            figureElements = 1;
            break;
        case QPainterPath::LineToElement: {
            const QString to = point(e);
            if (to == last)
                break;
            parts << u'L' + to;
            last = to;
            ++figureElements;
            break;
        }
        case QPainterPath::CurveToElement: {
            const QString c1 = point(e);
            const QString c2 = point(path.elementAt(i + 1));
            const QString to = point(path.elementAt(i + 2));
            i += 2;
            if (c1 == last && c2 == last && to == last)
                break;
            parts << u'C' + c1 + u' ' + c2 + u' ' + to;
            last = to;
            ++figureElements;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    closeFigure();
    return parts.join(u' ');
}

} // namespace Qv::Platform::Widgets
