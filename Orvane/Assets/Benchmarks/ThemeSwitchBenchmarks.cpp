// A variant switch of a window with a few hundred styled widgets: the whole application sheet
// regenerated and every widget repolished in place. Target: under 100 ms per switch. (The main
// window with a study screen of each kind is timed in the program's own benchmarks.)
#include <Orvane/Assets/ApplicationResources.h>
#include <Qv.Controls.Core/Styles/RootStyleSet.h>
#include <Qv.Controls.Core/Styles/ThemePalette.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <benchmark/benchmark.h>

using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;

namespace {

// Rows of label, text box, button, check box and combo box: five widgets a row.
constexpr int Rows = 80;

// The window of the measurements, built once: rows of label, text box, button, check box and
// combo box.
QMainWindow &StyledWindow()
{
    static QMainWindow *s_Window = [] {
        auto *window = new QMainWindow;
        auto *content = new QWidget;
        auto *grid = new QGridLayout(content);
        for (int row = 0; row < Rows; ++row) {
            auto *label = new QLabel(QStringLiteral("Row %1").arg(row));
            StyleClasses::Add(label, QStringLiteral("regularLabel"));
            auto *edit = new QLineEdit(QStringLiteral("text"));
            StyleClasses::Add(edit, QStringLiteral("regularTextBox"));
            auto *button = new QPushButton(QStringLiteral("Run"));
            StyleClasses::Add(button, QStringLiteral("regularButton"));
            auto *check = new QCheckBox(QStringLiteral("Check"));
            auto *combo = new QComboBox;
            combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
            StyleClasses::Add(combo, QStringLiteral("regularComboBox"));
            int column = 0;
            for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(edit),
                               static_cast<QWidget *>(button), static_cast<QWidget *>(check),
                               static_cast<QWidget *>(combo)})
                grid->addWidget(w, row, column++);
        }
        window->setCentralWidget(content);
        window->show();
        QApplication::processEvents();
        return window;
    }();
    return *s_Window;
}

ThemeVariant Other(ThemeVariant v)
{
    return v == ThemeVariant::Dark ? ThemeVariant::Light : ThemeVariant::Dark;
}

// The whole switch as a person waits for it: the new sheet and palette applied, every widget
// repolished, and the window repainted.
void BM_ThemeSwitch(benchmark::State &state)
{
    ThemeRegistry &registry = ThemeRegistry::Current();
    QMainWindow &window = StyledWindow();
    for (auto _ : state) {
        registry.SetVariant(Other(registry.Variant()));
        window.repaint();
    }
    state.counters["widgets"] = double(window.findChildren<QWidget *>().size());
}

// For comparison within one run: the new sheet handed to Qt, which repolishes each widget once
// per styled ancestor; only the palette; only the paint.
void BM_QtRepolishOfTheSheet(benchmark::State &state)
{
    ThemeRegistry &registry = ThemeRegistry::Current();
    StyledWindow();
    ThemeVariant v = registry.Variant();
    for (auto _ : state) {
        v = Other(v);
        qApp->setStyleSheet(Qv::Controls::Core::Styles::RootStyleSet::StyleSheet(registry, v));
    }
}

void BM_PaletteOnly(benchmark::State &state)
{
    ThemeRegistry &registry = ThemeRegistry::Current();
    StyledWindow();
    ThemeVariant v = registry.Variant();
    for (auto _ : state) {
        v = Other(v);
        QApplication::setPalette(Qv::Controls::Core::Styles::ThemePalette::Build(registry, v));
    }
}

void BM_RepaintOnly(benchmark::State &state)
{
    QMainWindow &window = StyledWindow();
    for (auto _ : state)
        window.repaint();
}

BENCHMARK(BM_ThemeSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtRepolishOfTheSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaletteOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Orvane::Assets::ApplicationResources::Load(ThemeRegistry::Current());
    Qv::Controls::Core::Styles::RootStyleSet::Install(ThemeRegistry::Current());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
