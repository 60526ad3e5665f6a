#include "GraphColorItemViewModel.h"

namespace Orvane::ViewModels {

GraphColorItemViewModel::GraphColorItemViewModel(const QString &automationIdPrefix, QString label,
                                                 const QString &colorText, QColor fallbackColor,
                                                 bool hasExplicitColor, ChangeCallback changed,
                                                 QObject *parent)
    : ObservableObject(parent)
    , m_Label(std::move(label))
    , m_ColorPickerAutomationId(automationIdPrefix + QStringLiteral("ColorPicker"))
    , m_HasExplicitColor(hasExplicitColor)
    , m_Changed(std::move(changed))
{
    const QColor parsed = Parse(colorText);
    m_Color = parsed.isValid() ? parsed : fallbackColor;
}

void GraphColorItemViewModel::SetColor(const QColor &color)
{
    if (color == m_Color)
        return;
    SetProperty(m_Color, color, ColorProperty, &GraphColorItemViewModel::ColorChanged);
    SetProperty(m_HasExplicitColor, true, HasExplicitColorProperty,
                &GraphColorItemViewModel::HasExplicitColorChanged);
    OnPropertyChanging(PreviewBrushProperty);
    OnPropertyChanged(PreviewBrushProperty, &GraphColorItemViewModel::PreviewBrushChanged);
    if (m_Changed)
        m_Changed();
}

QString GraphColorItemViewModel::ToColorHex(const QColor &color)
{
    return color.name(QColor::HexArgb).toUpper();
}

QColor GraphColorItemViewModel::Parse(const QString &colorText)
{
    if (colorText.isEmpty())
        return {};
    return QColor(colorText);
}

} // namespace Orvane::ViewModels
