#pragma once

#include "MaskedSegmentTextBox.h"

#include <Qv.Platform/Command.h>

#include <QPointer>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QFrame;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

// What the masked date and time pickers share: a 24 px field that frames a segment box
// ("PART_MaskedTextBox"), a drop-down button ("PART_DropDownButton") and a pop-up ("PART_Popup").
// Typed text becomes the value only when it is committed (the box loses the focus, or Enter);
// text that does not read is replaced by the current value. Tab or a click into the box selects
// its whole text (a click once the button is released); Alt+Down opens the pop-up, Escape closes
// it, and Enter runs the EnterCommand after the commit. The picker takes no focus itself, and
// the button none either: the keyboard reaches only the box.
class MaskedPickerBase : public QWidget
{
    Q_OBJECT

public:
    ~MaskedPickerBase() override;

    MaskedSegmentTextBox *TextBox() const { return m_TextBox; }
    QAbstractButton *DropDownButton() const { return m_Button; }
    QFrame *Popup() const { return m_Popup; }
    // The calendar or the time presenter inside the pop-up.
    QWidget *PopupContent() const { return m_PopupContent; }

    // A locked picker is disabled: nothing can be typed or opened.
    bool IsLocked() const { return m_Locked; }
    void SetIsLocked(bool locked);
    // Runs with no parameter after Enter has committed the text, when it can.
    Qv::Platform::ICommand *EnterCommand() const { return m_EnterCommand; }
    void SetEnterCommand(Qv::Platform::ICommand *command) { m_EnterCommand = command; }

    // While the pop-up is open the picker carries the drop-down-open state.
    bool IsDropDownOpen() const;
    void OpenPopup();
    void ClosePopup();
    // Reads the box's text into the value (or puts the value back into the box).
    void CommitText();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void DropDownOpenChanged(bool open);

protected:
    MaskedPickerBase(MaskedSegmentTextBox *textBox, QWidget *popupContent, QWidget *parent);

    // The box's text is being set by the picker: its own commit stays away meanwhile.
    bool IsUpdating() const { return m_Updating; }
    // Writes the text of the value into the box (none: the empty template).
    void ShowText(const QString &text);
    // Commits a text that holds at least one digit.
    virtual void CommitDigits(const QString &text) = 0;
    // Commits an empty box: the value becomes none, or what its source insists on.
    virtual void CommitEmpty() = 0;
    // Readies the pop-up's content for the value; false when it cannot open.
    virtual bool PreparePopup() = 0;
    virtual void ShowValue() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool OnTextBoxKey(QKeyEvent *event);
    void PostSelectAll();
    void SetDropDownOpen(bool open);

    MaskedSegmentTextBox *m_TextBox;
    QAbstractButton *m_Button;
    QFrame *m_Popup;
    QWidget *m_PopupContent;
    QPointer<Qv::Platform::ICommand> m_EnterCommand;
    bool m_Locked = false;
    bool m_Updating = false;
    bool m_PointerPressed = false;
    bool m_SelectAllPending = false;
    bool m_DropDownOpen = false;
    int m_FocusVisit = 0;
    // The field's fill as last painted.
    QColor m_Ground;
};

} // namespace Qv::Controls::Core
