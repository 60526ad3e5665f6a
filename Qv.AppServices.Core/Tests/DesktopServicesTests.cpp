#include <Qv.AppServices.Core/ClipboardService.h>
#include <Qv.AppServices.Core/DocumentHandlerService.h>
#include <Qv.AppServices.Core/ShowWindowServiceBase.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <gmock/gmock.h>

using namespace Qv::AppServices::Core;
using namespace Qv::Platform;
using namespace Qv::TestSupport;
using testing::Property;
using testing::StrEq;
using testing::Throws;

TEST(ClipboardService, PutsPlainTextOnTheClipboardOrDoesNothingWithoutOne)
{
    ClipboardService service([] { return QGuiApplication::clipboard(); });
    RunUntilDone(service.SetTextAsync(QStringLiteral("Sun\t12°")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Sun\t12°"));

    ClipboardService none([]() -> QClipboard * { return nullptr; });
    RunUntilDone(none.SetTextAsync(QStringLiteral("lost")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Sun\t12°"));
}

namespace {

// A document handler over a desktop that records what it is asked to open.
struct Desktop
{
    QList<QUrl> Opened;
    bool Succeed = true;
    DocumentHandlerService Service{QStringLiteral("https://docs.example.org/orvane"),
                                   [this](const QUrl &url) {
                                       Opened.push_back(url);
                                       return Succeed;
                                   }};
};

} // namespace

TEST(DocumentHandlerService, HandsTheAddressToTheDesktopAndReportsAFailure)
{
    Desktop d;
    d.Service.OpenDocumentation();
    EXPECT_EQ(d.Opened, QList<QUrl>{QUrl(QStringLiteral("https://docs.example.org/orvane"))});
    d.Succeed = false;
    EXPECT_THROW(d.Service.OpenDocumentation(), InvalidOperationError);

    for (const char *address : {"", "file:///etc/passwd", "xdg-open https://x"}) {
        SCOPED_TRACE(address);
        EXPECT_THROW(
            DocumentHandlerService(QString::fromLatin1(address), [](const QUrl &) { return true; }),
            ArgumentError);
    }
}

TEST(DocumentHandlerService, OpensOnlyWebPagesAndReportsAPageThatCannotBeOpened)
{
    Desktop d;
    d.Service.OpenWebPage(QStringLiteral("https://docs.example.org/downloads/orvane"));
    EXPECT_EQ(d.Opened,
              QList<QUrl>{QUrl(QStringLiteral("https://docs.example.org/downloads/orvane"))});

    for (const char *address : {"", "file:///etc/passwd", "xdg-open https://x", "javascript:x"}) {
        SCOPED_TRACE(address);
        EXPECT_THROW(d.Service.OpenWebPage(QString::fromLatin1(address)), ArgumentError);
    }
    EXPECT_EQ(d.Opened.size(), 1) << "a refused address never reaches the desktop";

    d.Succeed = false;
    EXPECT_THROW(d.Service.OpenWebPage(QStringLiteral("http://example.org/")),
                 InvalidOperationError);
}

namespace {

class FakeStorageProvider final : public IStorageProvider
{
public:
    QCoro::Task<std::optional<QUrl>> SaveFilePickerAsync(FilePickerSaveOptions options) override
    {
        LastSave = options;
        co_return Answer.isEmpty() ? std::nullopt : std::optional<QUrl>(Answer.first());
    }
    QCoro::Task<QList<QUrl>> OpenFilePickerAsync(FilePickerOpenOptions options) override
    {
        LastOpen = options;
        co_return Answer;
    }
    QList<QUrl> Answer;
    FilePickerSaveOptions LastSave;
    FilePickerOpenOptions LastOpen;
};

} // namespace

TEST(ShowWindowServiceBase, NeedsAFactory)
{
    EXPECT_THAT([] { ShowWindowServiceBase service({}); },
                Throws<ArgumentNullError>(
                    Property(&ArgumentError::ParamName, QStringLiteral("storageProviderFactory"))));
}

TEST(ShowWindowServiceBase, GivesTheLocalPathOfTheChosenFileOrNone)
{
    auto provider = std::make_shared<FakeStorageProvider>();
    std::shared_ptr<IStorageProvider> current = provider;
    ShowWindowServiceBase service([&] { return current; });
    const QStringList patterns{QStringLiteral("*.orvane")};

    provider->Answer = {QUrl::fromLocalFile(QStringLiteral("/tmp/a.orvane"))};
    EXPECT_EQ(RunUntilDone(service.ShowSaveFileDialogAsync(
                  QStringLiteral("Save Workspace"), QStringLiteral("Untitled"),
                  QStringLiteral(".orvane"), QString(), patterns, {}, {})),
              QStringLiteral("/tmp/a.orvane"));
    EXPECT_EQ(provider->LastSave.SuggestedFileName, QStringLiteral("Untitled"));
    ASSERT_EQ(provider->LastSave.FileTypeChoices.size(), 1);
    EXPECT_FALSE(provider->LastSave.FileTypeChoices[0].Name.isNull());
    EXPECT_EQ(provider->LastSave.FileTypeChoices[0].Patterns, patterns);

    EXPECT_EQ(RunUntilDone(service.ShowOpenFileDialogAsync(
                  QStringLiteral("Open"), QStringLiteral("Workspace"), patterns, {}, {})),
              QStringLiteral("/tmp/a.orvane"));
    EXPECT_FALSE(provider->LastOpen.AllowMultiple);

    provider->Answer = {QUrl(QStringLiteral("https://example.org/a.orvane"))};
    EXPECT_EQ(RunUntilDone(service.ShowOpenFileDialogAsync({}, {}, {}, {}, {})), std::nullopt);
    provider->Answer = {};
    EXPECT_EQ(RunUntilDone(service.ShowSaveFileDialogAsync({}, {}, {}, {}, {}, {}, {})),
              std::nullopt);

    current = nullptr;
    provider->LastOpen.Title = QStringLiteral("untouched");
    EXPECT_EQ(RunUntilDone(service.ShowOpenFileDialogAsync(QStringLiteral("Open"), {}, {}, {}, {})),
              std::nullopt);
    EXPECT_EQ(provider->LastOpen.Title, QStringLiteral("untouched"));
}
