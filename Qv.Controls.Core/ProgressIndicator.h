#pragma once

#include <QWidget>

namespace Qv::Controls::Core {

namespace Internal {
class ValueTransition;
}

// The progress bar of a study's run with the percentage written over it. It fades in over
// 300 ms while a run is under way and out again afterwards, keeping its place in the layout while
// invisible.
class ProgressIndicator final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BarWidth = 165;
    static constexpr int BarHeight = 24;
    static constexpr int BarLeftMargin = 1;
    static constexpr int BarBorderWidth = 2;
    static constexpr int FadeMs = 300;
    static constexpr int TextPixelSize = 14;
    static constexpr double TextOpacity = 0.9;

    explicit ProgressIndicator(QWidget *parent = nullptr);

    bool IsRunning() const { return m_IsRunning; }
    void SetIsRunning(bool running);
    int PercentComplete() const { return m_PercentComplete; }
    // Shown as given; the bar stays full above 100 and empty below 0.
    void SetPercentComplete(int percent);

    // The opacity the content is drawn with now.
    double ContentOpacity() const;
    // The bar's fill: the share of the bar the value covers, 0 to 1.
    static double FillFraction(int percent);
    // "42", then "%".
    static QString PercentText(int percent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_IsRunning = false;
    int m_PercentComplete = 0;
    Internal::ValueTransition *m_Opacity;
};

} // namespace Qv::Controls::Core
