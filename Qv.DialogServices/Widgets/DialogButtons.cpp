/*
 * Creates a push button that can be found by name and styled by class.
 */
#include "DialogButtons.h"

#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QPushButton>

namespace Qv::DialogServices {

QPushButton *DialogButtons::Regular(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    Platform::Widgets::StyleClasses::Add(button, QStringLiteral("regularButton"));
    return button;
}

} // namespace Qv::DialogServices
