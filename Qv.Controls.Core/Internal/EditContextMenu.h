#pragma once

#include <QtGlobal>

#include <functional>

QT_BEGIN_NAMESPACE
class QLineEdit;
class QPoint;
QT_END_NAMESPACE

namespace Qv::Controls::Core::Internal {

// The context menu of the kit's text boxes whose paste must go through their own rules: Cut
// (when given), Copy, Paste and Select All. It fades in like every context menu and deletes
// itself when closed.
class EditContextMenu final
{
public:
    static void Show(QLineEdit *box, const QPoint &globalPos, std::function<void()> paste,
                     std::function<void()> cut = {});
};

} // namespace Qv::Controls::Core::Internal
