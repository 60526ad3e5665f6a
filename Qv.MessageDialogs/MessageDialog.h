#pragma once

#include <Qv.DialogServices/MessageDialogType.h>

#include <QDialog>
#include <QString>

QT_BEGIN_NAMESPACE
class QHBoxLayout;
class QPushButton;
QT_END_NAMESPACE

namespace Qv::MessageDialogs {

namespace Internal {
class MessageText;
}

// A small modal window with an icon, a wrapped message and a row of buttons for one of the five
// message dialog types. A button stores its answer and closes the window; any other close
// (Escape, the title bar) leaves the type's preset answer. Sized to its content, not resizable.
class MessageDialog final : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString DialogTitle READ DialogTitle WRITE SetDialogTitle)
    Q_PROPERTY(QString Message READ Message WRITE SetMessage)

public:
    // Throws ArgumentOutOfRangeError ("type") for a type outside the five.
    MessageDialog(const QString &title, const QString &message,
                  DialogServices::MessageDialogType type, QWidget *parent = nullptr);

    QString DialogTitle() const { return windowTitle(); }
    void SetDialogTitle(const QString &title) { setWindowTitle(title); }
    QString Message() const;
    // Shown as plain text, wrapped, with long runs such as paths broken: messages carry file names
    // and error texts.
    void SetMessage(const QString &message);

    DialogServices::MessageDialogType Type() const { return m_Type; }
    DialogServices::MessageDialogResponse Response() const { return m_Response; }

private:
    void AddButton(const QString &text, DialogServices::MessageDialogResponse response,
                   bool isDefault);

    DialogServices::MessageDialogType m_Type;
    DialogServices::MessageDialogResponse m_Response;
    Internal::MessageText *m_MessageText;
    QHBoxLayout *m_Buttons;
};

} // namespace Qv::MessageDialogs
