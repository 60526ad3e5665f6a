#pragma once

#include <Qv.Platform/ObservableObject.h>

#include <QBrush>
#include <QColor>

#include <functional>

namespace Orvane::ViewModels {

// One colour row of the graph-settings editor: a body (or the colour of every body without one)
// and the colour its graphs are drawn in.
class GraphColorItemViewModel final : public Qv::Platform::ObservableObject
{
    Q_OBJECT
    Q_PROPERTY(QString Label READ Label CONSTANT)
    Q_PROPERTY(QString ColorPickerAutomationId READ ColorPickerAutomationId CONSTANT)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor NOTIFY ColorChanged)
    Q_PROPERTY(QBrush PreviewBrush READ PreviewBrush NOTIFY PreviewBrushChanged)
    Q_PROPERTY(bool HasExplicitColor READ HasExplicitColor NOTIFY HasExplicitColorChanged)

public:
    static constexpr Qv::Platform::PropertyName ColorProperty{u"Color"};
    static constexpr Qv::Platform::PropertyName PreviewBrushProperty{u"PreviewBrush"};
    static constexpr Qv::Platform::PropertyName HasExplicitColorProperty{u"HasExplicitColor"};

    using ChangeCallback = std::function<void()>;

    // colorText is read with the colour parser; a null text or one that does not parse gives
    // the fallback colour. changed runs after every change of Color.
    GraphColorItemViewModel(const QString &automationIdPrefix, QString label,
                            const QString &colorText, QColor fallbackColor, bool hasExplicitColor,
                            ChangeCallback changed, QObject *parent = nullptr);

    const QString &Label() const { return m_Label; }
    const QString &ColorPickerAutomationId() const { return m_ColorPickerAutomationId; }
    QColor Color() const { return m_Color; }
    // Another colour makes the row's colour its own and runs the change callback.
    void SetColor(const QColor &color);
    QBrush PreviewBrush() const { return QBrush(m_Color); }
    // The colour belongs to the body (stored or chosen) and is written back on save.
    bool HasExplicitColor() const { return m_HasExplicitColor; }

    // "#AARRGGBB", upper-case digits.
    QString ToColorHex() const { return ToColorHex(m_Color); }
    static QString ToColorHex(const QColor &color);
    // The colour of a text, or an invalid colour when there is none or it does not parse.
    static QColor Parse(const QString &colorText);

signals:
    void ColorChanged();
    void PreviewBrushChanged();
    void HasExplicitColorChanged();

private:
    QString m_Label;
    QString m_ColorPickerAutomationId;
    QColor m_Color;
    bool m_HasExplicitColor;
    ChangeCallback m_Changed;
};

} // namespace Orvane::ViewModels
