#pragma once

#include <QString>
#include <QWidget>

namespace Qv::Platform::Widgets {

class ThemeRegistry;

// A vector glyph shown as a widget: the theme's geometry of a key, stretched uniformly into the
// widget and filled with the theme colour of another key, both looked up at each paint. Follows
// the theme's variant switches.
class PathIcon final : public QWidget
{
    Q_OBJECT

public:
    PathIcon(QString geometryKey, QString colorKey, QWidget *parent = nullptr,
             const ThemeRegistry *registry = nullptr);

    const QString &GeometryKey() const { return m_GeometryKey; }
    const QString &ColorKey() const { return m_ColorKey; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_GeometryKey;
    QString m_ColorKey;
    const ThemeRegistry *m_Registry;
};

} // namespace Qv::Platform::Widgets
