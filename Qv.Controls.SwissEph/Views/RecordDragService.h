#pragma once

#include <QCoro/QCoroTask>

#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::SwissEph::Views {

// Raised by a drag service when the platform refused the drop itself (on some platforms this
// happens when SHIFT is held while dropping).
class PlatformDropError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Drags text out of the program to another application, allowing only a copy.
class IRecordDragService
{
public:
    virtual ~IRecordDragService() = default;
    // Completes when the drag ends; a failure of the platform is thrown.
    virtual QCoro::Task<void> StartTextDrag(QWidget *source, QString text) = 0;

    // The program's service: a QDrag with the text as plain text.
    static std::shared_ptr<IRecordDragService> System();
};

} // namespace Qv::Controls::SwissEph::Views
