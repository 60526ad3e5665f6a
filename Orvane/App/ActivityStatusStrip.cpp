#include "ActivityStatusStrip.h"

#include <Qv.Controls.Core/ProgressRing.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/RoundedFrame.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace Orvane::App {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using Qv::Controls::Core::ProgressRing;

namespace {

constexpr int RingSize = 16;
// The text stands low in the strip; the ring is centred beside it.
const QMargins TextPadding{5, 1, 5, 5};
const QMargins RingMargin{5, 2, 5, 2};

} // namespace

ActivityStatusStrip::ActivityStatusStrip(QWidget *parent)
    : QWidget(parent)
    , m_Text(new QLabel)
    , m_Ring(new ProgressRing)
{
    setObjectName(QStringLiteral("StatusStrip"));
    setFixedHeight(StripHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setColumnStretch(0, 1);
    m_Text->setObjectName(QStringLiteral("ActivityText"));
    m_Text->setTextFormat(Qt::PlainText);
    m_Text->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_Text->setContentsMargins(TextPadding);
    auto *strength = new QGraphicsOpacityEffect(m_Text);
    strength->setOpacity(TextOpacity);
    m_Text->setGraphicsEffect(strength);
    layout->addWidget(m_Text, 0, 0, 1, 2);
    m_Ring->setObjectName(QStringLiteral("ActivityProgressRing"));
    m_Ring->setFixedSize(RingSize + RingMargin.left() + RingMargin.right(),
                         RingSize + RingMargin.top() + RingMargin.bottom());
    m_Ring->setContentsMargins(RingMargin);
    m_Ring->SetColor(RingColor);
    layout->addWidget(m_Ring, 0, 1, Qt::AlignCenter);
    connect(&Qv::Platform::Widgets::ThemeRegistry::Current(),
            &Qv::Platform::Widgets::ThemeRegistry::ThemeChanged, this, [this] { update(); });
}

void ActivityStatusStrip::SetActivity(const QString &text, bool idle)
{
    m_Text->setText(text);
    m_Ring->SetIsActive(!idle);
}

void ActivityStatusStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Qv::Controls::Core::Styles::RoundedFrame::Paint(
        &painter, rect(), CornerRadius, QColor(Qt::transparent),
        Qv::Platform::Widgets::ThemeRegistry::Current().Color(Keys::ControlStrokeColorDefault),
        BorderWidth);
}

} // namespace Orvane::App
