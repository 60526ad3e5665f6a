#pragma once

#include <QWidget>

QT_BEGIN_NAMESPACE
class QLabel;
QT_END_NAMESPACE

namespace Qv::Controls::Core {
class ProgressRing;
}

namespace Orvane::App {

// The strip under the study list: the activity text centred in a thin rounded frame and, at its
// right, a green ring that turns while the program is busy. It takes neither clicks nor focus.
class ActivityStatusStrip final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int StripHeight = 26;
    static constexpr double CornerRadius = 5;
    static constexpr double BorderWidth = 1;
    // The activity text is drawn a little softer than full strength.
    static constexpr double TextOpacity = 0.85;
    static inline const QColor RingColor{0x00, 0x80, 0x00};

    explicit ActivityStatusStrip(QWidget *parent = nullptr);

    void SetActivity(const QString &text, bool idle);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_Text;
    Qv::Controls::Core::ProgressRing *m_Ring;
};

} // namespace Orvane::App
