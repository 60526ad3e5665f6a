#include "DialogOutcome.h"

namespace Qv::Platform::Widgets {

DialogOutcome::DialogOutcome(QDialog *dialog)
{
    connect(dialog, &QDialog::finished, this, &DialogOutcome::Done);
    connect(dialog, &QObject::destroyed, this, [this] { emit Done(QDialog::Rejected); });
}

} // namespace Qv::Platform::Widgets
