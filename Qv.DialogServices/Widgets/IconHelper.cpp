/*
 * Makes window icons in two ways: by decoding an image file, or by filling a theme's path on a
 * transparent square. Input that gives no picture comes back as an empty optional, which leaves
 * the choice of a fallback to the caller.
 */
#include "IconHelper.h"

#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace Qv::DialogServices {

using Platform::Widgets::ThemeRegistry;

std::optional<QIcon> IconHelper::CreateWindowIconFromAsset(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    static const QString assetScheme = QStringLiteral("avares://");
    const QString path = trimmed.startsWith(assetScheme, Qt::CaseInsensitive)
                             ? QStringLiteral(":/") + trimmed.mid(assetScheme.size())
                             : trimmed;
    QFile asset(path);
    if (!asset.open(QIODevice::ReadOnly))
        return std::nullopt;
    QPixmap pixmap;
    // The image format is found from the data, not from the file's extension; bytes that are no
    // image give nothing.
    const bool loaded = pixmap.loadFromData(asset.readAll());
    asset.close();
    if (!loaded)
        return std::nullopt;
    return QIcon(pixmap);
}

std::optional<QIcon>
IconHelper::CreateWindowIconFromStreamGeometry(const QString &key, double paddingFactor,
                                               const QWidget *,
                                               const Platform::Widgets::ThemeRegistry *registry)
{
    // A QPixmap cannot be made before the GUI application exists.
    if (!QGuiApplication::instance())
        return std::nullopt;
    const ThemeRegistry &themes = registry ? *registry : ThemeRegistry::Current();
    std::optional<QPainterPath> geometry;
    try {
        geometry = themes.Geometry(key);
    } catch (...) {
        // Path data that does not parse is no geometry.
        return std::nullopt;
    }
    if (!geometry)
        return std::nullopt;
    const QRectF bounds = geometry->boundingRect();
    // Both are divisors below. A straight horizontal or vertical line ends here.
    if (bounds.width() == 0.0 || bounds.height() == 0.0)
        return std::nullopt;

    // The smaller ratio makes both dimensions fit. With padding 0.1 the side is 28.8; a 20 by 10
    // geometry gets min(2.88, 1.44) = 1.44 and is drawn 28.8 by 14.4.
    const double side = (1.0 - paddingFactor) * IconSide;
    const double scale = std::min(side / bounds.height(), side / bounds.width());
    QImage image(IconSide, IconSide, QImage::Format_ARGB32_Premultiplied);
    // 96 dots per inch.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::transparent);

    const std::optional<QColor> fill
        = themes.FindColor(QStringLiteral("TextFillColorSecondary"), themes.Variant());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill && fill->isValid() ? *fill : QColor(0, 0, 0, 255));
    QTransform transform;
    // Points are scaled first and moved afterwards, so these offsets are in image pixels. The
    // first term brings the geometry's corner to the origin, the second centres it: 1.6 from the
    // left and 8.8 from the top in the example above.
    transform.translate(-bounds.x() * scale + (IconSide - bounds.width() * scale) / 2.0,
                        -bounds.y() * scale + (IconSide - bounds.height() * scale) / 2.0);
    transform.scale(scale, scale);
    painter.setTransform(transform);
    painter.drawPath(*geometry);
    // Painting must have ended before the image is converted.
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

} // namespace Qv::DialogServices
