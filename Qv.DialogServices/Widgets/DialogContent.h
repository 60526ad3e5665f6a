#pragma once

#include <QString>
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::DialogServices {

// The content of a dialog window: one child filling the window, in which the dialog builds its
// layout and which plays the dialog entrance.
class DialogContent final
{
public:
    enum class Sizing { Free, FitContent };

    // FitContent sizes the window to its content and makes it not resizable.
    static QWidget *Create(QWidget *window, const QString &objectName, Sizing sizing);
    // Gives the finished content its entrance (the "dialogEntrance" class), last, so that the
    // fade sees the whole content.
    static void Finish(QWidget *content);
};

} // namespace Qv::DialogServices
