#pragma once

#include "../StatusIndicator.h"

#include <QWidget>

namespace Qv::Controls::Core::Internal {

class ValueTransition;

// The lamp of a StatusIndicator: four rings and a filling painted from the palette of its state,
// blending from the previous palette while a change runs.
class StatusLamp final : public QWidget
{
    Q_OBJECT

public:
    explicit StatusLamp(QWidget *parent);

    void SetStatus(std::optional<bool> status);
    // The palette painted now.
    StatusIndicator::LampPalette CurrentPalette() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StatusIndicator::LampPalette m_From;
    StatusIndicator::LampPalette m_To;
    ValueTransition *m_Progress;
};

} // namespace Qv::Controls::Core::Internal
