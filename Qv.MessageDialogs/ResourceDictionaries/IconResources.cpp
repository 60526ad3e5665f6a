#include "IconResources.h"

#include <Qv.Platform.Widgets/ThemeRegistry.h>

namespace Qv::MessageDialogs::ResourceDictionaries {

const QString IconResources::ErrorDialogGeometry = QStringLiteral("ErrorDialogGeometry");
const QString IconResources::InformationDialogGeometry
    = QStringLiteral("InformationDialogGeometry");
const QString IconResources::QuestionDialogGeometry = QStringLiteral("QuestionDialogGeometry");

namespace {

// The badge, filled even-odd so that each symbol inside it stays open.
#define QV_BADGE "M73 0A73 73 0 1 1 73 146A73 73 0 1 1 73 0Z"

// A cross of two bars along the diagonals.
constexpr const char *ErrorData
    = QV_BADGE "M73 60.27L90.68 42.59L103.41 55.32L85.73 73L103.41 90.68L90.68 103.41L73 85.73"
               "L55.32 103.41L42.59 90.68L60.27 73L42.59 55.32L55.32 42.59Z";
// A dot over a stem.
constexpr const char *InformationData
    = QV_BADGE "M73 32A10 10 0 1 1 73 52A10 10 0 1 1 73 32ZM64 62L82 62L82 112L64 112Z";
// A hook bending into a stem, and a dot.
constexpr const char *QuestionData
    = QV_BADGE "M45 56A28 28 0 1 1 94.45 74L80 88L80 98L66 98L66 82L83.72 65A14 14 0 1 0 59 56Z"
               "M73 104A8 8 0 1 1 73 120A8 8 0 1 1 73 104Z";

#undef QV_BADGE

} // namespace

void IconResources::Register(Platform::Widgets::ThemeRegistry &registry)
{
    const std::pair<const QString &, const char *> glyphs[] = {
        {ErrorDialogGeometry, ErrorData},
        {InformationDialogGeometry, InformationData},
        {QuestionDialogGeometry, QuestionData},
    };
    for (const auto &[key, data] : glyphs)
        if (!registry.HasGeometry(key))
            registry.DefineGeometry(key, QString::fromLatin1(data));
}

} // namespace Qv::MessageDialogs::ResourceDictionaries
