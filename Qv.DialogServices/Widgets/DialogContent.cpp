/*
 * Fills a window with one child widget that holds the dialog's layout, and marks that child for
 * its entrance once the caller has built it.
 */
#include "DialogContent.h"

#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QVBoxLayout>
#include <QWidget>

namespace Qv::DialogServices {

QWidget *DialogContent::Create(QWidget *window, const QString &objectName, Sizing sizing)
{
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    // This constraint holds the window at the layout's size hint, so it follows the content when
    // that changes.
    if (sizing == Sizing::FitContent)
        outer->setSizeConstraint(QLayout::SetFixedSize);
    auto *content = new QWidget(window);
    content->setObjectName(objectName);
    outer->addWidget(content);
    return content;
}

void DialogContent::Finish(QWidget *content)
{
    Platform::Widgets::StyleClasses::Add(content, QStringLiteral("dialogEntrance"));
}

} // namespace Qv::DialogServices
