#include "MessageDialog.h"

#include "Internal/MessageText.h"
#include "ResourceDictionaries/IconResources.h"

#include <Qv.DialogServices/Widgets/DialogContent.h>
#include <Qv.DialogServices/Widgets/ThemedIcon.h>
#include <Qv.Platform.Widgets/PathIcon.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeBackground.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform/DisplayText.h>
#include <Qv.Platform/Exceptions.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace Qv::MessageDialogs {

using DialogServices::MessageDialogResponse;
using DialogServices::MessageDialogType;
using Platform::Widgets::PathIcon;
using Platform::Widgets::StyleClasses;
using ResourceDictionaries::IconResources;

namespace {

constexpr int Margin = 15;
constexpr int IconSide = 48;
constexpr int MessageWidth = 280;

} // namespace

MessageDialog::MessageDialog(const QString &title, const QString &message, MessageDialogType type,
                             QWidget *parent)
    : QDialog(parent)
    , m_Type(type)
    , m_Response(MessageDialogResponse::Ok)
{
    const auto value = static_cast<std::int32_t>(type);
    if (value < 0 || value > 4)
        throw Platform::ArgumentOutOfRangeError(
            QStringLiteral(
                "No message dialog type was provided when instantiating a new message dialog."),
            QStringLiteral("type"));
    IconResources::Register(Platform::Widgets::ThemeRegistry::Current());

    setObjectName(QStringLiteral("MessageDialog"));
    Platform::Widgets::ThemeBackground::Set(this,
                                            QStringLiteral("SolidBackgroundFillColorTertiary"));

    QWidget *content
        = DialogServices::DialogContent::Create(this, QStringLiteral("MessageDialogContent"),
                                                DialogServices::DialogContent::Sizing::FitContent);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(Margin, Margin, Margin, Margin);
    grid->setSpacing(0);

    auto *messageRow = new QWidget(content);
    messageRow->setMinimumHeight(100);
    auto *row = new QHBoxLayout(messageRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const std::pair<const char *, const QString &> icons[] = {
        {"ErrorImage", IconResources::ErrorDialogGeometry},
        {"InformationImage", IconResources::InformationDialogGeometry},
        {"QuestionImage", IconResources::QuestionDialogGeometry},
    };
    for (const auto &[name, key] : icons) {
        auto *icon = new PathIcon(key, QStringLiteral("SystemChromeGrayColor"), messageRow);
        icon->setObjectName(QString::fromLatin1(name));
        icon->setFixedSize(IconSide, IconSide);
        icon->hide();
        row->addWidget(icon, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_MessageText = new Internal::MessageText(messageRow);
    m_MessageText->setObjectName(QStringLiteral("MessageText"));
    m_MessageText->setContentsMargins(Margin, 0, 0, 0);
    m_MessageText->setFixedWidth(MessageWidth + Margin);
    QFont font = m_MessageText->font();
    font.setPixelSize(14);
    m_MessageText->setFont(font);
    row->addWidget(m_MessageText, 0, Qt::AlignVCenter);
    grid->addWidget(messageRow, 0, 0);
    grid->setRowStretch(0, 1);

    auto *buttonsPanel = new QWidget(content);
    buttonsPanel->setObjectName(QStringLiteral("ButtonsPanel"));
    m_Buttons = new QHBoxLayout(buttonsPanel);
    m_Buttons->setContentsMargins(0, 20, 0, 0);
    m_Buttons->setSpacing(0);
    grid->addWidget(buttonsPanel, 1, 0, Qt::AlignRight);

    SetDialogTitle(title);
    SetMessage(message);

    const char *iconName = "QuestionImage";
    QString geometry = IconResources::QuestionDialogGeometry;
    switch (type) {
    case MessageDialogType::Error:
        iconName = "ErrorImage";
        geometry = IconResources::ErrorDialogGeometry;
        AddButton(QStringLiteral("Ok"), MessageDialogResponse::Ok, true);
        m_Response = MessageDialogResponse::Ok;
        break;
    case MessageDialogType::Ok:
        iconName = "InformationImage";
        geometry = IconResources::InformationDialogGeometry;
        AddButton(QStringLiteral("Ok"), MessageDialogResponse::Ok, true);
        m_Response = MessageDialogResponse::Ok;
        break;
    case MessageDialogType::OkCancel:
        iconName = "InformationImage";
        geometry = IconResources::InformationDialogGeometry;
        AddButton(QStringLiteral("Ok"), MessageDialogResponse::Ok, true);
        AddButton(QStringLiteral("Cancel"), MessageDialogResponse::Cancel, false);
        m_Response = MessageDialogResponse::Cancel;
        break;
    case MessageDialogType::YesNo:
        AddButton(QStringLiteral("Yes"), MessageDialogResponse::Yes, true);
        AddButton(QStringLiteral("No"), MessageDialogResponse::No, false);
        m_Response = MessageDialogResponse::No;
        break;
    case MessageDialogType::YesNoCancel:
        AddButton(QStringLiteral("Yes"), MessageDialogResponse::Yes, true);
        AddButton(QStringLiteral("No"), MessageDialogResponse::No, false);
        AddButton(QStringLiteral("Cancel"), MessageDialogResponse::Cancel, false);
        m_Response = MessageDialogResponse::Cancel;
        break;
    }
    findChild<QWidget *>(QString::fromLatin1(iconName))->show();
    DialogServices::ThemedIcon::SetGeometry(this, geometry);
    DialogServices::DialogContent::Finish(content);
}

QString MessageDialog::Message() const
{
    return m_MessageText->Message();
}

void MessageDialog::SetMessage(const QString &message)
{
    // Messages can quote what a file holds; a text of megabytes would hold the layout for long.
    m_MessageText->SetMessage(Platform::Abbreviate(message, Platform::DisplayMessageChars));
}

void MessageDialog::AddButton(const QString &text, MessageDialogResponse response, bool isDefault)
{
    auto *button = new QPushButton(text, m_Buttons->parentWidget());
    button->setObjectName(text + QStringLiteral("Button"));
    StyleClasses::Add(button, QStringLiteral("regularButton"));
    button->setDefault(isDefault);
    m_Buttons->addSpacing(10);
    m_Buttons->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, response] {
        m_Response = response;
        done(QDialog::Accepted);
    });
}

} // namespace Qv::MessageDialogs
