// qv-icon-author: turns the icon sketches (centre lines with a pen width, and filled shapes) into
// the single filled paths the program draws, and writes them as the C++ table of icon
// geometries:
//
//     qv-icon-author Orvane/Assets/IconSketches.txt > Orvane/Assets/IconGeometries.cpp
//
// A sketch file holds one block per icon:
//
//     icon SunGeometry
//     stroke 1.6 round M4 12 A8 8 0 1 0 20 12 A8 8 0 1 0 4 12 Z
//     fill M12 10.5 A1.5 1.5 0 1 0 12 13.5 A1.5 1.5 0 1 0 12 10.5 Z
//
// "stroke WIDTH CAP DATA" outlines the centre line with round joins (CAP: round, flat or
// square); "fill DATA" takes the shape as drawn. Every figure is turned so that the non-zero rule
// fills the union of all parts, and a figure lying inside another figure of the same part is a
// hole. Lines starting with # are comments.
#include <Qv.Platform.Widgets/PathData.h>
#include <Qv.Platform/Exceptions.h>

#include <QCoreApplication>
#include <QFile>
#include <QPainterPathStroker>
#include <QTextStream>

#include <vector>

using Qv::Platform::Widgets::PathData;

namespace {

std::vector<QPainterPath> Figures(const QPainterPath &path)
{
    std::vector<QPainterPath> figures;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            figures.emplace_back();
            figures.back().moveTo(e);
            break;
        case QPainterPath::LineToElement:
            figures.back().lineTo(e);
            break;
        case QPainterPath::CurveToElement:
            figures.back().cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return figures;
}

double SignedArea(const QPolygonF &polygon)
{
    double area = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % polygon.size()];
        area += a.x() * b.y() - b.x() * a.y();
    }
    return area / 2;
}

// Outer figures turn one way and holes the other, so the parts of an icon add up.
QPainterPath Oriented(const QPainterPath &part)
{
    const std::vector<QPainterPath> figures = Figures(part);
    std::vector<QPolygonF> polygons;
    for (const QPainterPath &f : figures) {
        QPainterPath closed = f;
        closed.closeSubpath();
        polygons.push_back(closed.toFillPolygon());
    }
    QPainterPath result;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (polygons[i].isEmpty())
            continue;
        int depth = 0;
        for (std::size_t j = 0; j < figures.size(); ++j)
            if (j != i && std::abs(SignedArea(polygons[j])) > std::abs(SignedArea(polygons[i]))
                && polygons[j].containsPoint(polygons[i].first(), Qt::OddEvenFill))
                ++depth;
        const bool clockwise = SignedArea(polygons[i]) > 0;
        const bool wantClockwise = depth % 2 == 0;
        QPainterPath figure = clockwise == wantClockwise ? figures[i] : figures[i].toReversed();
        figure.closeSubpath();
        result.addPath(figure);
    }
    return result;
}

QPainterPath Stroke(double width, const QString &cap, const QPainterPath &centre)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(cap == u"flat"     ? Qt::FlatCap
                        : cap == u"square" ? Qt::SquareCap
                                           : Qt::RoundCap);
    return stroker.createStroke(centre);
}

int Fail(const QString &message)
{
    QTextStream(stderr) << "qv-icon-author: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2)
        return Fail(QStringLiteral("usage: qv-icon-author SKETCHES"));
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Fail(QStringLiteral("cannot read %1").arg(args[1]));

    struct Icon
    {
        QString Key;
        QPainterPath Path;
    };
    std::vector<Icon> icons;
    QTextStream in(&file);
    int lineNumber = 0;
    try {
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            ++lineNumber;
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QString word = line.section(u' ', 0, 0);
            if (word == u"icon") {
                icons.push_back({line.section(u' ', 1).trimmed(), QPainterPath()});
                icons.back().Path.setFillRule(Qt::WindingFill);
            } else if (icons.empty()) {
                return Fail(QStringLiteral("line %1: a part before any icon").arg(lineNumber));
            } else if (word == u"stroke") {
                const double width = line.section(u' ', 1, 1).toDouble();
                const QString cap = line.section(u' ', 2, 2);
                const QPainterPath centre = PathData::Parse(line.section(u' ', 3));
                icons.back().Path.addPath(Oriented(Stroke(width, cap, centre)));
            } else if (word == u"fill") {
                icons.back().Path.addPath(Oriented(PathData::Parse(line.section(u' ', 1))));
            } else {
                return Fail(
                    QStringLiteral("line %1: unknown part \"%2\"").arg(lineNumber).arg(word));
            }
        }
    } catch (const Qv::Platform::Exception &e) {
        return Fail(QStringLiteral("line %1: %2").arg(lineNumber).arg(e.Message()));
    }

    QTextStream out(stdout);
    out << "// Written by qv-icon-author from IconSketches.txt; change the sketches, not this "
           "file.\n"
           "#include \"IconGeometries.h\"\n\n"
           "namespace Orvane::Assets {\n\n"
           "namespace {\n\n"
           "const IconGeometry s_Icons[] = {\n";
    for (Icon &icon : icons) {
        icon.Path.setFillRule(Qt::WindingFill);
        const QString data = PathData::Format(icon.Path, 2);
        out << "    {\"" << icon.Key << "\",\n";
        // Long path data is split at spaces into string pieces of a readable width.
        constexpr qsizetype Width = 88;
        qsizetype from = 0;
        while (from < data.size()) {
            qsizetype to = data.size();
            if (to - from > Width) {
                to = data.lastIndexOf(u' ', from + Width);
                to = to > from ? to + 1 : from + Width;
            }
            out << "     \"" << data.mid(from, to - from) << '"'
                << (to >= data.size() ? "},\n" : "\n");
            from = to;
        }
    }
    out << "};\n\n"
           "} // namespace\n\n"
           "std::span<const IconGeometry> IconGeometries()\n"
           "{\n"
           "    return s_Icons;\n"
           "}\n\n"
           "} // namespace Orvane::Assets\n";
    return 0;
}
