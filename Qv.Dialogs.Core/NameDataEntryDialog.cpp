/*
 * Lets the user type one name and hands it back as Text. Typing, prefilling, Cancel and Save go
 * through SetText, which keeps the text box, the stored text and the Save button in step. Save
 * marks the dialog as submitted and accepts; accept and reject both end in done, which empties the
 * text unless that mark is set.
 */
#include "NameDataEntryDialog.h"

#include "ResourceDictionaries/IconResources.h"

#include <Qv.DialogServices/Widgets/DialogContent.h>
#include <Qv.DialogServices/Widgets/ThemedIcon.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace Qv::Dialogs::Core {

using Platform::Widgets::StyleClasses;

NameDataEntryDialog::NameDataEntryDialog(QWidget *parent)
    : QDialog(parent)
{
    // Must precede SetGeometry below, which draws the icon at once and needs the glyph in the
    // registry.
    ResourceDictionaries::IconResources::Register(Platform::Widgets::ThemeRegistry::Current());
    setObjectName(QStringLiteral("NameDataEntryDialogWindow"));
    setWindowTitle(QStringLiteral("Enter Name"));

    QWidget *content
        = DialogServices::DialogContent::Create(this, QStringLiteral("NameDataEntryDialogContent"),
                                                DialogServices::DialogContent::Sizing::FitContent);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(15, 15, 15, 15);
    grid->setSpacing(0);

    m_TextBox = new QLineEdit(content);
    m_TextBox->setObjectName(QStringLiteral("PART_TextBox"));
    StyleClasses::Add(m_TextBox, QStringLiteral("regularTextBox"));
    m_TextBox->setFixedWidth(300);
    grid->addWidget(m_TextBox, 0, 0);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 0);
    buttons->setSpacing(0);
    m_CancelButton = new QPushButton(QStringLiteral("Cancel"), content);
    m_CancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_SubmitButton = new QPushButton(QStringLiteral("Save"), content);
    m_SubmitButton->setObjectName(QStringLiteral("SaveButton"));
    for (QPushButton *button : {m_CancelButton, m_SubmitButton}) {
        StyleClasses::Add(button, QStringLiteral("regularButton"));
        // The space goes before each button, so 10 pixels part the two and the last one ends flush
        // with the text box.
        buttons->addSpacing(10);
        buttons->addWidget(button);
    }
    // Enter in the text box presses the default button; while Save is disabled it does nothing.
    m_SubmitButton->setDefault(true);
    m_SubmitButton->setEnabled(false);
    grid->addLayout(buttons, 1, 0, Qt::AlignRight);

    // textEdited reports only the user's edits, so the setText call inside SetText does not lead
    // back here.
    connect(m_TextBox, &QLineEdit::textEdited, this, &NameDataEntryDialog::SetText);
    connect(m_CancelButton, &QPushButton::clicked, this, [this] {
        SetText(QString());
        reject();
    });
    connect(m_SubmitButton, &QPushButton::clicked, this, &NameDataEntryDialog::Save);

    DialogServices::ThemedIcon::SetGeometry(this,
                                            ResourceDictionaries::IconResources::EditIconGeometry);
    DialogServices::DialogContent::Finish(content);
}

void NameDataEntryDialog::SetText(const QString &text)
{
    // Setting the text moves the caret to the end and clears the undo history, so it is skipped
    // when the box already holds the text, as it does while the user types.
    if (text != m_TextBox->text())
        m_TextBox->setText(text);
    // Judged before trimming: a single space enables Save, though the saved name is then empty.
    m_SubmitButton->setEnabled(!text.isEmpty());
    // Box and button are up to date by now; only a real change is announced.
    if (text == m_Text)
        return;
    m_Text = text;
    emit TextChanged();
}

void NameDataEntryDialog::Save()
{
    // Set before accept(), because done() reads it to decide whether the name is kept.
    m_Submitted = true;
    // Trimmed before the dialog ends, so " Natal " is already "Natal" for whoever listens to
    // finished.
    SetText(m_Text.trimmed());
    accept();
}

// Escape and the window's close button arrive here through reject(), as Cancel does. After Cancel
// the text is already empty and no second TextChanged is sent.
void NameDataEntryDialog::done(int result)
{
    // Before the base announces the end: whoever awaits it reads the result.
    if (!m_Submitted)
        SetText(QString());
    QDialog::done(result);
}

void NameDataEntryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_TextBox->setFocus(Qt::OtherFocusReason);
    // Posted: a dialog that becomes visible hands its focus widget a tab focus, which would
    // select the whole name; the caret goes after it instead.
    QMetaObject::invokeMethod(
        m_TextBox, [this] { m_TextBox->setCursorPosition(static_cast<int>(m_Text.size())); },
        Qt::QueuedConnection);
}

} // namespace Qv::Dialogs::Core
