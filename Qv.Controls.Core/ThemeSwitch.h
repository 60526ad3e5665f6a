#pragma once

#include "ToggleSwitch.h"

namespace Qv::Controls::Core {

// The main window's light/dark switch: a toggle switch with the `themeSwitch` look, a framed
// track that shows a moon while off and a sun while on (on: the dark theme). No text.
class ThemeSwitch final : public ToggleSwitch
{
    Q_OBJECT

public:
    explicit ThemeSwitch(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    QSize TrackSize() const override;
};

} // namespace Qv::Controls::Core
