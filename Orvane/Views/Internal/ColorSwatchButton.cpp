#include "ColorSwatchButton.h"

#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>

namespace Orvane::Views::Internal {

namespace {

constexpr int SwatchSize = 16;
constexpr int Padding = 6;

QString HexOf(const QColor &color)
{
    return color.name(QColor::HexArgb).toUpper();
}

} // namespace

ColorSwatchButton::ColorSwatchButton(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    Qv::Platform::Widgets::StyleClasses::Add(this, QStringLiteral("regularButton"));
    // Wider than the class's command buttons: the swatch and the colour text share it.
    setFixedWidth(SwatchSize + 4 * Padding
                  + fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDDDD")));
    connect(this, &QPushButton::clicked, this, &ColorSwatchButton::OpenDialog);
}

void ColorSwatchButton::SetColor(const QColor &color)
{
    if (color == m_Color)
        return;
    m_Color = color;
    setToolTip(HexOf(color));
    setAccessibleDescription(HexOf(color));
    update();
}

void ColorSwatchButton::OpenDialog()
{
    if (m_Dialog) {
        m_Dialog->raise();
        m_Dialog->activateWindow();
        return;
    }
    const QColor original = m_Color;
    m_Dialog = new QColorDialog(original, window());
    m_Dialog->setOption(QColorDialog::ShowAlphaChannel);
    m_Dialog->setOption(QColorDialog::DontUseNativeDialog);
    m_Dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_Dialog->setWindowModality(Qt::WindowModal);
    connect(m_Dialog, &QColorDialog::currentColorChanged, this, &ColorSwatchButton::Pick);
    connect(m_Dialog, &QColorDialog::colorSelected, this, &ColorSwatchButton::Pick);
    connect(m_Dialog, &QDialog::rejected, this, [this, original] { Pick(original); });
    m_Dialog->open();
}

void ColorSwatchButton::Pick(const QColor &color)
{
    if (!color.isValid() || color == m_Color)
        return;
    SetColor(color);
    emit ColorPicked(color);
}

void ColorSwatchButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto &theme = Qv::Platform::Widgets::ThemeRegistry::Current();
    const QRectF swatch(Padding, (height() - SwatchSize) / 2.0, SwatchSize, SwatchSize);
    // A checkerboard under the swatch shows how transparent the colour is.
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(swatch, 3, 3);
    painter.setClipPath(clip);
    painter.fillRect(swatch, Qt::white);
    const double cell = SwatchSize / 4.0;
    for (int row = 0; row < 4; ++row)
        for (int column = row % 2; column < 4; column += 2)
            painter.fillRect(
                QRectF(swatch.left() + column * cell, swatch.top() + row * cell, cell, cell),
                QColor(0xCC, 0xCC, 0xCC));
    painter.fillRect(swatch, m_Color);
    painter.restore();
    painter.setPen(QPen(theme.Color(QStringLiteral("ControlStrokeColorDefault")), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);

    painter.setPen(theme.Color(isEnabled() ? QStringLiteral("TextFillColorPrimary")
                                           : QStringLiteral("TextFillColorDisabled")));
    const QRect text = rect().adjusted(Padding * 2 + SwatchSize, 0, -Padding, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, HexOf(m_Color));
}

} // namespace Orvane::Views::Internal
