#pragma once

#include <QString>
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QPushButton;
class QWidget;
QT_END_NAMESPACE

namespace Qv::DialogServices {

// The command buttons of dialogs and editor windows.
class DialogButtons final
{
public:
    // A "regularButton" push button named objectName that Enter does not press on its own.
    static QPushButton *Regular(const QString &text, const QString &objectName, QWidget *parent);
};

} // namespace Qv::DialogServices
