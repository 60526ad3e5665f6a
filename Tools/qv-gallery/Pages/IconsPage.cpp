// "icons": every geometry of the theme, enabled and disabled, at 16 and 32 px.
#include "GalleryPage.h"

#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Platform::Widgets::PathIconEngine;
using Qv::Platform::Widgets::ThemeRegistry;

constexpr int Columns = 4;

// One icon in one mode, drawn at each paint so that it takes the theme of the moment.
class IconImage final : public QWidget
{
public:
    IconImage(QIcon icon, QIcon::Mode mode, int size)
        : m_Icon(std::move(icon))
        , m_Mode(mode)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_Icon.paint(&painter, rect(), Qt::AlignCenter, m_Mode);
    }

private:
    QIcon m_Icon;
    QIcon::Mode m_Mode;
};

QWidget *IconCell(const QString &key)
{
    auto *cell = new QWidget;
    auto *layout = new QGridLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(6);
    auto *name = new QLabel(key);
    name->setMinimumWidth(250);
    layout->addWidget(name, 0, 0, 1, 5);
    const QIcon icon = PathIconEngine::Icon(
        key,
        {QStringLiteral("TextFillColorPrimary"), QStringLiteral("GlyphDisabledColor"), {}, {}});
    int column = 0;
    for (int size : {16, 32}) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            layout->addWidget(new IconImage(icon, mode, size), 1, column++,
                              Qt::AlignLeft | Qt::AlignBottom);
        }
    }
    layout->setColumnStretch(4, 1);
    return cell;
}

QWidget *Create()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    const QStringList keys = ThemeRegistry::Current().GeometryKeys();
    const int rows = int((keys.size() + Columns - 1) / Columns);
    for (int i = 0; i < keys.size(); ++i)
        grid->addWidget(IconCell(keys[i]), i % rows, i / rows);
    return page;
}

const GalleryPageRegistration s_Page{
    {QStringLiteral("icons"),
     QStringLiteral("Every geometry, enabled and disabled, at 16 and 32 px."),
     &Create,
     {}}};

} // namespace

} // namespace Qv::Tools::Gallery
