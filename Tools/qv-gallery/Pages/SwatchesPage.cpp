// "swatches": every colour key of the theme with its light and dark value side by side.
#include "GalleryPage.h"

#include <Qv.Controls.Core/Styles/StyleSheetTemplate.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;

constexpr int RowsPerColumn = 33;
constexpr int CheckerCell = 5;

// One colour of one variant, read from the registry when painting, over a checkerboard so that
// transparency shows.
class Swatch final : public QWidget
{
public:
    Swatch(QString key, ThemeVariant variant)
        : m_Key(std::move(key))
        , m_Variant(variant)
    {
        setFixedSize(44, 18);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        for (int y = 0; y < height(); y += CheckerCell)
            for (int x = 0; x < width(); x += CheckerCell)
                p.fillRect(x, y, CheckerCell, CheckerCell,
                           ((x + y) / CheckerCell) % 2 ? QColor(0xCC, 0xCC, 0xCC) : Qt::white);
        p.fillRect(rect(), ThemeRegistry::Current().Color(m_Key, m_Variant));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QString m_Key;
    ThemeVariant m_Variant;
};

QString Hex(const QColor &c)
{
    return QStringLiteral("#%1").arg(c.rgba(), 8, 16, QLatin1Char('0')).toUpper().replace("0X", "");
}

QWidget *Create()
{
    const ThemeRegistry &registry = ThemeRegistry::Current();
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    int row = 0;
    int block = 0;
    const auto addHeader = [&](int column) {
        for (const auto &[offset, text] : {std::pair{0, "Key"}, {1, "Light"}, {3, "Dark"}}) {
            auto *label = new QLabel(QString::fromLatin1(text));
            QFont bold = label->font();
            bold.setWeight(QFont::DemiBold);
            label->setFont(bold);
            grid->addWidget(label, 0, column + offset);
        }
    };
    addHeader(0);
    for (const QString &key : registry.ColorKeys()) {
        // Aliases (the check-box brushes) repeat colours listed under their own keys.
        if (!registry.ColorAliasOf(key).isEmpty())
            continue;
        if (row == RowsPerColumn) {
            row = 0;
            ++block;
            addHeader(block * 6);
            grid->setColumnMinimumWidth(block * 6 - 1, 24);
        }
        const int column = block * 6;
        grid->addWidget(new QLabel(key), row + 1, column);
        int offset = 1;
        for (ThemeVariant v : {ThemeVariant::Light, ThemeVariant::Dark}) {
            grid->addWidget(new Swatch(key, v), row + 1, column + offset);
            auto *hex = new QLabel(Hex(registry.Color(key, v)));
            hex->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(hex, row + 1, column + offset + 1);
            offset += 2;
        }
        ++row;
    }
    grid->setRowStretch(RowsPerColumn + 1, 1);
    return page;
}

const GalleryPageRegistration s_Page{{QStringLiteral("swatches"),
                                      QStringLiteral("Every theme colour, light and dark."),
                                      &Create,
                                      {}}};

} // namespace

} // namespace Qv::Tools::Gallery
