#include <Qv.DialogServices/Widgets/ThemedIcon.h>
#include <Qv.MessageDialogs/MessageDialog.h>
#include <Qv.MessageDialogs/Services/ShowMessageDialogService.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gmock/gmock.h>

using namespace Qv::MessageDialogs;
using namespace Qv::TestSupport;
using Qv::DialogServices::MessageDialogResponse;
using Qv::DialogServices::MessageDialogType;
using Services::ShowMessageDialogService;

namespace {

struct TypeCase
{
    MessageDialogType Type;
    const char *Icon;
    const char *Geometry;
    QStringList Buttons;
    const char *DefaultButton;
    MessageDialogResponse OnClose;
};

const TypeCase TypeCases[] = {
    {MessageDialogType::Error,
     "ErrorImage",
     "ErrorDialogGeometry",
     {"OkButton"},
     "OkButton",
     MessageDialogResponse::Ok},
    {MessageDialogType::Ok,
     "InformationImage",
     "InformationDialogGeometry",
     {"OkButton"},
     "OkButton",
     MessageDialogResponse::Ok},
    {MessageDialogType::OkCancel,
     "InformationImage",
     "InformationDialogGeometry",
     {"OkButton", "CancelButton"},
     "OkButton",
     MessageDialogResponse::Cancel},
    {MessageDialogType::YesNo,
     "QuestionImage",
     "QuestionDialogGeometry",
     {"YesButton", "NoButton"},
     "YesButton",
     MessageDialogResponse::No},
    {MessageDialogType::YesNoCancel,
     "QuestionImage",
     "QuestionDialogGeometry",
     {"YesButton", "NoButton", "CancelButton"},
     "YesButton",
     MessageDialogResponse::Cancel},
};

// The object names of the dialog's buttons, left to right.
QStringList ButtonsLeftToRight(MessageDialog &dialog)
{
    QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    QStringList names;
    for (QPushButton *button : buttons)
        names << button->objectName();
    return names;
}

MessageDialogResponse ResponseOf(const QString &buttonName)
{
    if (buttonName == "YesButton")
        return MessageDialogResponse::Yes;
    if (buttonName == "NoButton")
        return MessageDialogResponse::No;
    if (buttonName == "CancelButton")
        return MessageDialogResponse::Cancel;
    return MessageDialogResponse::Ok;
}

} // namespace

TEST(MessageDialog, EachTypeShowsItsIconButtonsDefaultAndCloseAnswer)
{
    for (const TypeCase &c : TypeCases) {
        SCOPED_TRACE(c.Icon + std::string(" ") + std::to_string(static_cast<int>(c.Type)));
        MessageDialog dialog(QStringLiteral("Title"), QStringLiteral("Message"), c.Type);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

        EXPECT_EQ(dialog.objectName(), "MessageDialog");
        EXPECT_EQ(dialog.windowTitle(), "Title");
        EXPECT_EQ(dialog.findChild<QLabel *>("MessageText")->text(), "Message");
        for (const char *icon : {"ErrorImage", "InformationImage", "QuestionImage"})
            EXPECT_EQ(dialog.findChild<QWidget *>(icon)->isVisible(), QString(icon) == c.Icon)
                << icon;
        EXPECT_EQ(ButtonsLeftToRight(dialog), c.Buttons);
        EXPECT_TRUE(dialog.findChild<QPushButton *>(c.DefaultButton)->isDefault());
        EXPECT_EQ(Qv::DialogServices::ThemedIcon::Geometry(&dialog), c.Geometry);
        EXPECT_FALSE(dialog.windowIcon().isNull());
        EXPECT_EQ(dialog.Response(), c.OnClose);

        // Escape, then the title bar's close, on a fresh dialog each: the preset answer stays.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Response(), c.OnClose);
        MessageDialog closed(QStringLiteral("Title"), QStringLiteral("Message"), c.Type);
        closed.show();
        closed.close();
        EXPECT_EQ(closed.Response(), c.OnClose);

        // Every button answers with its own response; Enter presses the default one.
        for (const QString &name : c.Buttons) {
            MessageDialog clicked(QStringLiteral("Title"), QStringLiteral("Message"), c.Type);
            clicked.show();
            QTest::mouseClick(clicked.findChild<QPushButton *>(name), Qt::LeftButton);
            EXPECT_FALSE(clicked.isVisible()) << name.toStdString();
            EXPECT_EQ(clicked.Response(), ResponseOf(name)) << name.toStdString();
        }
        MessageDialog entered(QStringLiteral("Title"), QStringLiteral("Message"), c.Type);
        entered.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&entered));
        QTest::keyClick(&entered, Qt::Key_Return);
        EXPECT_EQ(entered.Response(), ResponseOf(c.DefaultButton));
    }
}

TEST(MessageDialog, ATypeOutsideTheFiveIsRefusedByName)
{
    for (int value : {-1, 5}) {
        try {
            MessageDialog dialog({}, {}, static_cast<MessageDialogType>(value));
            ADD_FAILURE() << value;
        } catch (const Qv::Platform::ArgumentOutOfRangeError &error) {
            EXPECT_EQ(error.ParamName(), "type");
            EXPECT_EQ(error.Message(), "No message dialog type was provided when instantiating a "
                                       "new message dialog.");
        }
    }
}

TEST(MessageDialog, TheMessageIsPlainTextAndWrapsAtItsFixedWidth)
{
    const QString markup = QStringLiteral("<b>Plan.orvane</b> <img src=\"x\">");
    MessageDialog dialog(QStringLiteral("Error"), markup, MessageDialogType::Error);
    auto *text = dialog.findChild<QLabel *>("MessageText");
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_TRUE(text->wordWrap());
    dialog.SetMessage(QString(400, QChar('w')));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(text->contentsRect().width(), 280);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "sized to content, not resizable";
}

TEST(MessageDialog, ALongRunOfCharactersBreaksSoThatEveryCharacterShows)
{
    const struct
    {
        const char *Name;
        QString Message;
    } cases[] = {
        {"a path after a sentence",
         QStringLiteral("Successfully exported 12 locations to:\n/home/someone/Documents/"
                        "exports_for_the_whole_family_of_studies/Locations_2024-05-01.csv")},
        {"a Windows path",
         QStringLiteral("C:\\Users\\someone\\AppData\\Local\\ZuZiva\\Orvane\\Workspaces\\"
                        "Transits2024.orvane")},
        {"words joined by underscores",
         QStringLiteral("locations_exported_for_the_whole_family_of_studies_in_2024.csv")},
        {"one word without any break", QString(90, QLatin1Char('W'))},
        {"ordinary words", QStringLiteral("Would you like to save your changes before exiting?")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        MessageDialog dialog(QStringLiteral("Export Successful"), c.Message, MessageDialogType::Ok);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto *label = dialog.findChild<QLabel *>("MessageText");
        const QString shown = label->text();
        EXPECT_EQ(dialog.Message(), c.Message);
        // Only invisible break marks are added, and only where a run needs them.
        EXPECT_EQ(QString(shown).remove(QChar(0x200B)), c.Message);
        if (c.Message.startsWith(QLatin1String("Would"))) {
            EXPECT_EQ(shown, c.Message);
        }
        // Laid out as the label lays it out, every line fits its width and every line fits in.
        const QRect contents = label->contentsRect();
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, contents.width(), 10000),
                                                               Qt::TextWordWrap, shown);
        EXPECT_LE(needed.width(), contents.width());
        EXPECT_LE(needed.height(), contents.height());
    }
}

TEST(ShowMessageDialogService, AnErrorWithoutOwnerDoesNotWaitForItsWindow)
{
    ShowMessageDialogService service;
    TaskProbe<void> shown(service.ShowErrorDialogAsync("Error", "Gone", nullptr));
    EXPECT_TRUE(shown.IsDone());
    EXPECT_FALSE(shown.Failed());
    MessageDialog *open = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<MessageDialog *>(window); dialog && dialog->isVisible())
            open = dialog;
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->Message(), "Gone");
    EXPECT_EQ(open->parentWidget(), nullptr);
    EXPECT_FALSE(open->isModal());
    QPointer<MessageDialog> guard(open);
    open->close();
    ProcessPendingEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "the free window is deleted once closed";
}

TEST(ShowMessageDialogService, OwnedDialogsAreModalAndCompleteWithTheirAnswerWhenClosed)
{
    ShowMessageDialogService service;
    QWidget owner;
    owner.show();

    TaskProbe<MessageDialogResponse> question(
        service.ShowYesNoCancelDialogAsync("Unsaved Changes", "Save?", &owner));
    auto *dialog = owner.findChild<MessageDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    ProcessPendingEvents();
    EXPECT_FALSE(question.IsDone());
    QTest::mouseClick(dialog->findChild<QPushButton *>("NoButton"), Qt::LeftButton);
    EXPECT_EQ(question.Wait(), MessageDialogResponse::No);

    TaskProbe<MessageDialogResponse> closedByTitleBar(
        service.ShowYesNoDialogAsync("Delete", "Delete it?", &owner));
    owner.findChildren<MessageDialog *>().last()->close();
    EXPECT_EQ(closedByTitleBar.Wait(), MessageDialogResponse::No);

    TaskProbe<void> error(service.ShowErrorDialogAsync("Error", "Failed", &owner));
    ProcessPendingEvents();
    EXPECT_FALSE(error.IsDone()) << "an owned error dialog is awaited";
    owner.findChildren<MessageDialog *>().last()->reject();
    error.Wait();
}

TEST(ShowMessageDialogService, QuestionsAndInformationNeedAnOwnerWindow)
{
    ShowMessageDialogService service;
    EXPECT_THROW(RunUntilDone(service.ShowInfoDialogAsync("Info", "x", nullptr)),
                 Qv::Platform::ArgumentNullError);
    EXPECT_THROW(RunUntilDone(service.ShowYesNoDialogAsync("Q", "x", nullptr)),
                 Qv::Platform::ArgumentNullError);
    QObject notAWindow;
    EXPECT_THROW(RunUntilDone(service.ShowYesNoCancelDialogAsync("Q", "x", &notAWindow)),
                 Qv::Platform::ArgumentError);
}

TEST(ShowMessageDialogService, ADialogDestroyedWithItsOwnerAnswersAsAClose)
{
    ShowMessageDialogService service;
    auto owner = std::make_unique<QWidget>();
    owner->show();
    TaskProbe<MessageDialogResponse> question(service.ShowYesNoDialogAsync("Q", "x", owner.get()));
    owner.reset();
    EXPECT_EQ(question.Wait(), MessageDialogResponse::No);
}
