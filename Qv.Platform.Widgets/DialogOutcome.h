#pragma once

#include <QDialog>
#include <QObject>

namespace Qv::Platform::Widgets {

// Relays a dialog's result, also when the dialog is destroyed without finishing (then as
// Rejected), from an object that outlives the dialog, so that a coroutine awaiting it is always
// resumed.
class DialogOutcome final : public QObject
{
    Q_OBJECT

public:
    explicit DialogOutcome(QDialog *dialog);

signals:
    void Done(int result);
};

} // namespace Qv::Platform::Widgets
