#pragma once

#include <QColor>
#include <QColorDialog>
#include <QPointer>
#include <QPushButton>

namespace Orvane::Views::Internal {

// The colour picker of a colour row: a button showing the colour as a swatch and its
// "#AARRGGBB" text, which opens a colour dialog (with alpha) over its window. Every colour the
// dialog shows while open is taken at once, so the graphs follow the choice live; Cancel puts
// back the colour the dialog opened with.
class ColorSwatchButton final : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorSwatchButton(QWidget *parent = nullptr);

    QColor Color() const { return m_Color; }
    // Shows the colour; emits nothing.
    void SetColor(const QColor &color);
    // The open colour dialog, or none.
    QColorDialog *Dialog() const { return m_Dialog; }
    void OpenDialog();

signals:
    // The user chose a colour.
    void ColorPicked(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Pick(const QColor &color);

    QColor m_Color;
    QPointer<QColorDialog> m_Dialog;
};

} // namespace Orvane::Views::Internal
