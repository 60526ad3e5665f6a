#include "StatusLamp.h"

#include "FrameTransition.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Qv::Controls::Core::Internal {

namespace {

// Margins of the lamp's parts from its edge, and their stroke widths.
constexpr double FillingMargin = 1.5;
constexpr double FillingStroke = 1.5;
constexpr double OutlineStroke = 1.5;
constexpr double BloomMargin = 2.5;
constexpr double BloomStroke = 1;
constexpr int BloomBlurRadius = 3;
constexpr double FlareMargin = 3.5;
constexpr double FlareStroke = 0.7;
const QColor FillingEdge = QColor::fromRgba(0xFF0A0C0D);
const QColor OutlineColor = QColor::fromRgba(0xFF6A6E71);
const QColor BloomColor = QColor::fromRgba(0xFFFF3700);

QLinearGradient Gradient(const QPointF &from, const QPointF &to,
                         const std::vector<StatusIndicator::GradientStop> &stops)
{
    QLinearGradient gradient(from, to);
    for (const auto &stop : stops)
        gradient.setColorAt(stop.At, stop.Color);
    return gradient;
}

// An ellipse whose stroke lies inside `element`.
QRectF StrokeRect(const QRectF &element, double stroke)
{
    const double half = stroke / 2;
    return element.adjusted(half, half, -half, -half);
}

// Three box passes approximate the glow's Gaussian blur.
void Blur(QImage &image, int radius)
{
    const int w = image.width();
    const int h = image.height();
    const int box = std::max(1, radius / 2);
    QImage scratch = image;
    for (int pass = 0; pass < 3; ++pass) {
        for (int horizontal = 0; horizontal < 2; ++horizontal) {
            const int length = horizontal ? w : h;
            const int lines = horizontal ? h : w;
            for (int line = 0; line < lines; ++line) {
                for (int i = 0; i < length; ++i) {
                    int sum[4] = {0, 0, 0, 0};
                    int count = 0;
                    for (int k = -box; k <= box; ++k) {
                        const int j = i + k;
                        if (j < 0 || j >= length)
                            continue;
                        const QRgb p = horizontal ? image.pixel(j, line) : image.pixel(line, j);
                        sum[0] += qAlpha(p);
                        sum[1] += qRed(p);
                        sum[2] += qGreen(p);
                        sum[3] += qBlue(p);
                        ++count;
                    }
                    const QRgb mixed
                        = qRgba(sum[1] / count, sum[2] / count, sum[3] / count, sum[0] / count);
                    if (horizontal)
                        scratch.setPixel(i, line, mixed);
                    else
                        scratch.setPixel(line, i, mixed);
                }
            }
            image = scratch;
        }
    }
}

} // namespace

StatusLamp::StatusLamp(QWidget *parent)
    : QWidget(parent)
    , m_From(StatusIndicator::PaletteFor(std::nullopt))
    , m_To(m_From)
    , m_Progress(new ValueTransition(this, StatusIndicator::TransitionMs, 1.0))
{
    setObjectName(QStringLiteral("StatusCheckBox"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusLamp::SetStatus(std::optional<bool> status)
{
    m_From = CurrentPalette();
    m_To = StatusIndicator::PaletteFor(status);
    m_Progress->Jump(0.0);
    m_Progress->SetTarget(1.0);
}

StatusIndicator::LampPalette StatusLamp::CurrentPalette() const
{
    return StatusIndicator::Blend(m_From, m_To, m_Progress->Value());
}

void StatusLamp::paintEvent(QPaintEvent *)
{
    const StatusIndicator::LampPalette palette = CurrentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF cell = rect();

    const QRectF filling
        = cell.adjusted(FillingMargin, FillingMargin, -FillingMargin, -FillingMargin);
    painter.setPen(QPen(FillingEdge, FillingStroke));
    painter.setBrush(Gradient(filling.topLeft(), filling.bottomLeft(), palette.Filling));
    painter.drawEllipse(StrokeRect(filling, FillingStroke));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(OutlineColor, OutlineStroke));
    painter.drawEllipse(StrokeRect(cell, OutlineStroke));

    const double scale = devicePixelRatioF();
    auto layer = [&] {
        QImage image((cell.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        return image;
    };
    if (palette.Bloom) {
        QImage bloom = layer();
        QPainter ring(&bloom);
        ring.setRenderHint(QPainter::Antialiasing);
        const QRectF element = cell.adjusted(BloomMargin, BloomMargin, -BloomMargin, -BloomMargin);
        ring.setPen(QPen(BloomColor, BloomStroke));
        ring.drawEllipse(StrokeRect(element, BloomStroke));
        ring.end();
        Blur(bloom, int(std::lround(BloomBlurRadius * scale)));
        painter.drawImage(QPointF(0, 0), bloom);
    }

    // The flare shows at the top and fades out below the middle.
    QImage flare = layer();
    QPainter ring(&flare);
    ring.setRenderHint(QPainter::Antialiasing);
    const QRectF element = cell.adjusted(FlareMargin, FlareMargin, -FlareMargin, -FlareMargin);
    ring.setPen(
        QPen(QBrush(Gradient(element.topLeft(), element.topRight(), palette.Flare)), FlareStroke));
    ring.drawEllipse(StrokeRect(element, FlareStroke));
    ring.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient mask(QPointF(element.center().x(), element.center().y()),
                         QPointF(element.center().x(), element.bottom()));
    mask.setColorAt(0, QColor::fromRgba(0xFFFFFFFF));
    mask.setColorAt(0.076, QColor::fromRgba(0xA9A9A9A9));
    mask.setColorAt(0.275, QColor::fromRgba(0x35353535));
    mask.setColorAt(0.402, QColor::fromRgba(0x00000000));
    ring.fillRect(cell, mask);
    ring.end();
    painter.drawImage(QPointF(0, 0), flare);
}

} // namespace Qv::Controls::Core::Internal
