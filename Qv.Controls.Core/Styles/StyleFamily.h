#pragma once

#include "IStylePainter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Styles {

// One style file's looks: style-sheet templates (colours, fonts, text per state, with ${Key}
// theme tokens), what happens when one of its style classes arrives on a widget (sizes, margins,
// focus policy, fonts: set once, never by the sheet, so a view may override them afterwards),
// and the painters that draw what a sheet cannot (1.5 px strokes, opacity, press scale).
class StyleFamily final
{
public:
    using ClassHook = std::function<void(QWidget *)>;

    struct ClassRule
    {
        QString StyleClass;
        ClassHook Apply;
        ClassHook Remove;
    };

    void AddSheet(const QString &sheetTemplate);
    // `apply` runs when the class is added to a widget, `remove` (if any) when it is taken off.
    void AddClass(const QString &styleClass, ClassHook apply, ClassHook remove = {});
    void AddPainter(std::shared_ptr<const IStylePainter> painter);

    const QStringList &Sheets() const { return m_Sheets; }
    const std::vector<ClassRule> &Classes() const { return m_Classes; }
    const std::vector<std::shared_ptr<const IStylePainter>> &Painters() const { return m_Painters; }

private:
    QStringList m_Sheets;
    std::vector<ClassRule> m_Classes;
    std::vector<std::shared_ptr<const IStylePainter>> m_Painters;
};

} // namespace Qv::Controls::Core::Styles
