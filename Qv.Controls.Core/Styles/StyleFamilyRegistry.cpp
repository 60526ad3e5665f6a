#include "StyleFamilyRegistry.h"

namespace Qv::Controls::Core::Styles {

StyleFamily &StyleFamilyRegistry::Family(StyleSetSlot slot)
{
    return m_Families.at(static_cast<std::size_t>(slot));
}

const StyleFamily &StyleFamilyRegistry::Family(StyleSetSlot slot) const
{
    return m_Families.at(static_cast<std::size_t>(slot));
}

QString StyleFamilyRegistry::SheetTemplate() const
{
    QString sheet;
    for (int i = 0; i < StyleSetSlotCount; ++i) {
        const StyleFamily &family = m_Families[static_cast<std::size_t>(i)];
        if (family.Sheets().isEmpty())
            continue;
        sheet += QStringLiteral("/* %1 */\n").arg(StyleSetSlotName(static_cast<StyleSetSlot>(i)));
        for (const QString &part : family.Sheets()) {
            sheet += part;
            if (!part.endsWith(u'\n'))
                sheet += u'\n';
        }
    }
    return sheet;
}

std::vector<const IStylePainter *> StyleFamilyRegistry::PaintersLatestFirst() const
{
    std::vector<const IStylePainter *> painters;
    for (auto family = m_Families.rbegin(); family != m_Families.rend(); ++family)
        for (auto painter = family->Painters().rbegin(); painter != family->Painters().rend();
             ++painter)
            painters.push_back(painter->get());
    return painters;
}

void StyleFamilyRegistry::ClassChanged(QWidget *widget, const QString &styleClass, bool added) const
{
    for (const StyleFamily &family : m_Families)
        for (const StyleFamily::ClassRule &rule : family.Classes())
            if (rule.StyleClass == styleClass) {
                const auto &hook = added ? rule.Apply : rule.Remove;
                if (hook)
                    hook(widget);
            }
}

} // namespace Qv::Controls::Core::Styles
