#include "StyleSheetTemplate.h"

#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform/Exceptions.h>

#include <QColor>

#include <cmath>

namespace Qv::Controls::Core::Styles {

using Qv::Platform::InvalidOperationError;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;

QString StyleSheetTemplate::ColorText(const QColor &color)
{
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb).toUpper();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QString StyleSheetTemplate::Expand(const QString &text, const ThemeRegistry &registry,
                                   ThemeVariant variant)
{
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = text.indexOf(u"${", pos);
        if (open < 0) {
            out += QStringView(text).mid(pos);
            return out;
        }
        out += QStringView(text).mid(pos, open - pos);
        // A token holds a key and an opacity only; anything else before a brace means the
        // brace closes a rule, not the token.
        qsizetype close = open + 2;
        while (close < text.size()
               && (text[close].isLetterOrNumber() || text[close] == u'_' || text[close] == u'@'
                   || text[close] == u'.' || text[close] == u' '))
            ++close;
        if (close >= text.size() || text[close] != u'}')
            throw InvalidOperationError(
                QStringLiteral("The style sheet has an unclosed theme token at position %1.")
                    .arg(open));
        const QString token = text.mid(open + 2, close - open - 2);
        const qsizetype at = token.indexOf(u'@');
        const QString key = (at < 0 ? token : token.left(at)).trimmed();
        double opacity = 1.0;
        if (at >= 0) {
            bool ok = false;
            opacity = token.mid(at + 1).trimmed().toDouble(&ok);
            if (!ok || !(opacity >= 0.0 && opacity <= 1.0))
                throw InvalidOperationError(
                    QStringLiteral("The style sheet token \"%1\" has an opacity outside 0 to 1.")
                        .arg(token));
        }
        if (const auto colour = registry.FindColor(key, variant)) {
            QColor value = *colour;
            value.setAlpha(int(std::lround(value.alpha() * opacity)));
            out += ColorText(value);
        } else if (const auto number = registry.Number(key); number && at < 0) {
            out += QString::number(*number);
        } else {
            throw InvalidOperationError(
                QStringLiteral("The style sheet names the unknown theme key \"%1\".").arg(key));
        }
        pos = close + 1;
    }
}

} // namespace Qv::Controls::Core::Styles
