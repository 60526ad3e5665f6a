#include "LongDateTimeText.h"

#include <Qv.PresentationServices/Localization.h>

#include <QLocale>

namespace Qv::RecordGenerators::Export {

LongDateTimeText::LongDateTimeText(const Platform::Culture &culture)
    : m_Pattern(PresentationServices::Localization::ForShortDatePattern(culture.ShortDatePattern)
                    .MediumDateTimeFormat)
{ }

QString LongDateTimeText::operator()(const Records::Record &record) const
{
    return record.DateTime().ToString(m_Pattern, QLocale::c());
}

} // namespace Qv::RecordGenerators::Export
