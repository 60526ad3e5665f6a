#include "SideListFrame.h"

#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace Qv::Controls::Core {

using Qv::Platform::Widgets::StyleClasses;

namespace {

// The band's line under the title: the title row stands above it.
constexpr int BandLineWidth = 1;

} // namespace

SideListFrame::SideListFrame(const QString &title, QWidget *body, QWidget *parent)
    : RoundedClipFrame(parent)
    , m_Header(new QLabel(title))
    , m_Body(body)
{
    StyleClasses::Add(this, QStringLiteral("roundedListClip"));
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *band = new QFrame;
    StyleClasses::Add(band, QStringLiteral("headerBorder"));
    auto *bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, BandLineWidth);
    m_Header->setTextFormat(Qt::PlainText);
    StyleClasses::Add(m_Header, QStringLiteral("listBoxHeader"));
    bandLayout->addWidget(m_Header);
    column->addWidget(band);
    if (body)
        column->addWidget(body, 1);
    SetContent(panel);
}

} // namespace Qv::Controls::Core
