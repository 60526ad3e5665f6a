#include "StyleFamily.h"

namespace Qv::Controls::Core::Styles {

void StyleFamily::AddSheet(const QString &sheetTemplate)
{
    m_Sheets << sheetTemplate;
}

void StyleFamily::AddClass(const QString &styleClass, ClassHook apply, ClassHook remove)
{
    m_Classes.push_back({styleClass, std::move(apply), std::move(remove)});
}

void StyleFamily::AddPainter(std::shared_ptr<const IStylePainter> painter)
{
    m_Painters.push_back(std::move(painter));
}

} // namespace Qv::Controls::Core::Styles
