#pragma once

#include <Qv.Controls.Core/RoundedClipFrame.h>

QT_BEGIN_NAMESPACE
class QLabel;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

// A side list as the views compose it: the rounded frame (`roundedListClip`) around a panel that
// holds the header band (`headerBorder`) with its centred title row (`listBoxHeader`) over the
// body, the list itself. The frame's curve cuts the band and the list at the corners.
class SideListFrame final : public RoundedClipFrame
{
    Q_OBJECT

public:
    SideListFrame(const QString &title, QWidget *body, QWidget *parent = nullptr);

    QLabel *Header() const { return m_Header; }
    QWidget *Body() const { return m_Body; }

private:
    QLabel *m_Header;
    QWidget *m_Body;
};

} // namespace Qv::Controls::Core
