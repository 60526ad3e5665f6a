// qv-gallery: the program's looks on pages of fake data, in either theme variant; renders a page
// to a PNG offscreen (--png) or shows it in a window (Ctrl+T switches the variant there); --all
// renders every page in both variants, switching the variant at run time on the shown pages.
#include "GalleryPage.h"
#include "WindowCapture.h"

#include <Orvane/Assets/ApplicationResources.h>
#include <Qv.Controls.Core/Styles/RootStyleSet.h>
#include <Qv.Dialogs.Core/ResourceDictionaries/IconResources.h>
#include <Qv.Dialogs.SwissEph/ResourceDictionaries/IconResources.h>
#include <Qv.MessageDialogs/ResourceDictionaries/IconResources.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace Qv::Tools::Gallery;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;

namespace {

// Long enough for shown popups and posted layout requests to settle before a capture.
constexpr int SettleMs = 150;

void Settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < SettleMs)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

int Fail(const QString &message)
{
    QTextStream(stderr) << "qv-gallery: " << message << '\n';
    return 2;
}

// The window holds the first focus itself, so that no control of the page shows the focus look
// unless the page gives it one.
void KeepFirstFocus(QWidget *window)
{
    window->setFocus(Qt::OtherFocusReason);
}

// The pointer starts far from the page, wherever an earlier page left it: a pop-up the page
// opens lies where it would with nothing before it.
void ParkPointer(QWidget *window)
{
    QCursor::setPos(window->screen()->geometry().bottomRight());
}

// Pictures hold still: animations end at once and a text caret does not blink, so that a
// page renders the same however long it took.
void StillPictures()
{
    Qv::Platform::Widgets::Animations::SetInstant(true);
    QApplication::setCursorFlashTime(0);
}

void LoadLook(ThemeVariant variant)
{
    ThemeRegistry &registry = ThemeRegistry::Current();
    Orvane::Assets::ApplicationResources::Load(registry);
    Qv::Controls::Core::Styles::RootStyleSet::Install(registry);
    // The dialogs define their icons when the first of them opens; defined up front, every page
    // sees the same theme whichever pages came before it.
    Qv::Dialogs::Core::ResourceDictionaries::IconResources::Register(registry);
    Qv::Dialogs::SwissEph::ResourceDictionaries::IconResources::Register(registry);
    Qv::MessageDialogs::ResourceDictionaries::IconResources::Register(registry);
    registry.SetVariant(variant);
}

// Every page shown once and captured in both variants: the second capture follows a run-time
// switch of the variant, with every widget of the page left as it was.
int RenderAll(const QString &folder, ThemeVariant first)
{
    if (!QDir().mkpath(folder))
        return Fail(QStringLiteral("could not make %1.").arg(folder));
    StillPictures();
    LoadLook(first);
    ThemeRegistry &registry = ThemeRegistry::Current();
    const ThemeVariant second
        = first == ThemeVariant::Light ? ThemeVariant::Dark : ThemeVariant::Light;
    for (const GalleryPage &page : GalleryPages::All()) {
        registry.SetVariant(first);
        auto window = std::make_unique<QMainWindow>();
        QWidget *content = page.Create();
        window->setCentralWidget(content);
        window->adjustSize();
        window->move(0, 0);
        KeepFirstFocus(window.get());
        ParkPointer(window.get());
        window->show();
        Settle();
        if (page.Stage)
            page.Stage(content);
        Settle();
        for (ThemeVariant variant : {first, second}) {
            registry.SetVariant(variant);
            Settle();
            const QString file = QDir(folder).filePath(
                QStringLiteral("%1-%2.png")
                    .arg(page.Name, Qv::Platform::Widgets::ThemeVariantName(variant).toLower()));
            if (!WindowCapture::Capture(window.get()).save(file))
                return Fail(QStringLiteral("could not write %1.").arg(file));
        }
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != window.get() && top->isVisible())
                top->hide();
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // A PNG or a list of the pages needs no display: work offscreen unless a platform was
    // chosen.
    bool needsNoDisplay = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        for (const QByteArray option : {"--png", "--all", "--list", "--help", "-h"})
            needsNoDisplay
                = needsNoDisplay || argument == option || argument.startsWith(option + '=');
    }
    if (needsNoDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qv-gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pages of the program's looks."));
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("page"), QStringLiteral("The page to show."), QStringLiteral("name")});
    parser.addOption({QStringLiteral("theme"), QStringLiteral("light or dark (light)."),
                      QStringLiteral("variant"), QStringLiteral("light")});
    parser.addOption({QStringLiteral("png"),
                      QStringLiteral("Render the page offscreen into this file and exit."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("list"), QStringLiteral("List the pages and exit.")});
    parser.addOption({QStringLiteral("all"),
                      QStringLiteral("Render every page into this folder, in the chosen variant "
                                     "and then, switched at run time, in the other one."),
                      QStringLiteral("folder")});
    parser.process(app);

    if (parser.isSet(QStringLiteral("list"))) {
        QTextStream out(stdout);
        for (const GalleryPage &page : GalleryPages::All())
            out << page.Name << "\t" << page.Description << '\n';
        return 0;
    }

    const auto variant = Qv::Platform::Widgets::ParseThemeVariant(parser.value("theme"));
    if (!variant)
        return Fail(QStringLiteral("--theme must be light or dark."));
    if (parser.isSet(QStringLiteral("all")))
        return RenderAll(parser.value(QStringLiteral("all")), *variant);
    const QString pageName
        = parser.isSet("page") ? parser.value("page") : GalleryPages::All().front().Name;
    const GalleryPage *page = GalleryPages::Find(pageName);
    if (!page)
        return Fail(QStringLiteral("no page \"%1\"; --list names them.").arg(pageName));

    const QString png = parser.value("png");
    if (!png.isEmpty())
        StillPictures();

    LoadLook(*variant);
    ThemeRegistry &registry = ThemeRegistry::Current();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("qv-gallery: %1").arg(page->Name));
    QWidget *content = page->Create();
    window.setCentralWidget(content);
    window.adjustSize();
    if (png.isEmpty()) {
        // The window opens at the size the page renders at; the scroll bars are there only for
        // a page larger than the screen.
        const QSize pageSize = window.size();
        window.takeCentralWidget();
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(content);
        window.setCentralWidget(scroll);
        auto *toggle = new QShortcut(QKeySequence(QStringLiteral("Ctrl+T")), &window);
        QObject::connect(toggle, &QShortcut::activated, &window, [&registry] {
            registry.SetVariant(registry.Variant() == ThemeVariant::Light ? ThemeVariant::Dark
                                                                          : ThemeVariant::Light);
        });
        const QRect screen = window.screen()->availableGeometry();
        window.resize(pageSize.boundedTo(screen.size()));
    }
    window.move(0, 0);
    KeepFirstFocus(&window);
    if (!png.isEmpty())
        ParkPointer(&window);
    window.show();
    Settle();
    if (page->Stage)
        page->Stage(content);
    Settle();

    if (png.isEmpty())
        return app.exec();
    if (!WindowCapture::Capture(&window).save(png))
        return Fail(QStringLiteral("could not write %1.").arg(png));
    return 0;
}
