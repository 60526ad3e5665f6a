// "dialogs": each kind of message dialog and the "Enter Name" dialog, laid out side by side as
// their windows would show them (the caption stands in for the title bar).
#include "GalleryPage.h"

#include <Qv.Dialogs.Core/NameDataEntryDialog.h>
#include <Qv.MessageDialogs/MessageDialog.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Qv::Tools::Gallery {

namespace {

using DialogServices::MessageDialogType;

// The dialog as a child of the page, under a caption with its icon and title.
QWidget *Framed(QDialog *dialog)
{
    auto *frame = new QWidget;
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *caption = new QWidget;
    auto *captionLayout = new QHBoxLayout(caption);
    captionLayout->setContentsMargins(4, 0, 0, 0);
    captionLayout->setSpacing(6);
    auto *icon = new QLabel;
    icon->setPixmap(dialog->windowIcon().pixmap(16, 16));
    captionLayout->addWidget(icon);
    captionLayout->addWidget(new QLabel(dialog->windowTitle()));
    captionLayout->addStretch(1);
    layout->addWidget(caption);
    dialog->setWindowFlags(Qt::Widget);
    layout->addWidget(dialog, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
    return frame;
}

QWidget *Create()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(20);

    struct Sample
    {
        MessageDialogType Type;
        const char *Title;
        const char *Message;
    };
    const Sample samples[] = {
        {MessageDialogType::Error, "Error",
         "The following error occurred while saving the workspace:\r\nAccess to the path "
         "'/home/ada/Plans/<Summer>.orvane' is denied."},
        {MessageDialogType::Ok, "Update", "Version 2.4.0 is available."},
        {MessageDialogType::OkCancel, "Import Locations",
         "12 locations will be added to the list."},
        {MessageDialogType::YesNo, "Delete Location",
         "Are you sure you want to delete the location \"Athens\"?"},
        {MessageDialogType::YesNoCancel, "Unsaved Changes",
         "Would you like to save your changes before closing?"},
    };
    int index = 0;
    for (const Sample &sample : samples) {
        auto *dialog = new Qv::MessageDialogs::MessageDialog(
            QString::fromUtf8(sample.Title), QString::fromUtf8(sample.Message), sample.Type);
        grid->addWidget(Framed(dialog), index / 2, index % 2);
        ++index;
    }
    auto *name = new Qv::Dialogs::Core::NameDataEntryDialog;
    name->setObjectName(QStringLiteral("GalleryNameEntry"));
    name->SetText(QStringLiteral("Solar returns 2025"));
    grid->addWidget(Framed(name), index / 2, index % 2);
    grid->setRowStretch(index / 2 + 1, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

void Stage(QWidget *page)
{
    page->window()->activateWindow();
    // As the dialog does when it opens: the caret after the pre-filled name.
    if (auto *name = page->findChild<QLineEdit *>(QStringLiteral("PART_TextBox"))) {
        name->setFocus(Qt::OtherFocusReason);
        name->setCursorPosition(static_cast<int>(name->text().size()));
    }
}

const GalleryPageRegistration registration({
    QStringLiteral("dialogs"),
    QStringLiteral("Every kind of message dialog and the \"Enter Name\" dialog."),
    &Create,
    &Stage,
});

} // namespace

} // namespace Qv::Tools::Gallery
