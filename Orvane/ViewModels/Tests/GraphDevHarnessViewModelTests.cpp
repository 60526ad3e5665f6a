#include <Orvane/ViewModels/GraphDevHarnessViewModel.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QStringList>

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using Orvane::ViewModels::GraphDevHarnessViewModel;
using Qv::Controls::Graphs::GraphSeries;
using Qv::Controls::Graphs::GraphViewport;
using Qv::Controls::Graphs::WrapRange;

// Every announcement of the view model in order, changing ones marked with a leading "~".
struct Announcements
{
    QStringList Names;

    explicit Announcements(GraphDevHarnessViewModel &viewModel)
    {
        QObject::connect(&viewModel, &GraphDevHarnessViewModel::PropertyChanging, &viewModel,
                         [this](const QString &name) { Names << "~" + name; });
        QObject::connect(&viewModel, &GraphDevHarnessViewModel::PropertyChanged, &viewModel,
                         [this](const QString &name) { Names << name; });
    }
};

const GraphSeries &SeriesNamed(const Qv::Controls::Graphs::GraphData &data, const QString &id)
{
    const auto &all = data.SeriesItems();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&id](const GraphSeries &s) { return s.SeriesId == id; });
    EXPECT_NE(found, all.end()) << id.toStdString();
    return *found;
}

// Whether the series runs from just below the top of its wrap range to just above the bottom
// somewhere, as a longitude passing 360° does.
bool Wraps(const GraphSeries &series)
{
    const auto y = series.Y->Values();
    for (std::size_t i = 1; i < y.size(); ++i)
        if (y[i - 1] > 350 && y[i] < 10)
            return true;
    return false;
}

TEST(GraphDevHarnessViewModel, OffersTheFiveDataSetsAndOpensOnTheFirstInItsDefaultWindow)
{
    GraphDevHarnessViewModel viewModel;
    QStringList names;
    for (const auto &scenario : viewModel.Scenarios())
        names << scenario.Name;
    EXPECT_EQ(names, QStringList({QStringLiteral("Multi-axis ephemeris shape"),
                                  QString::fromUtf8("Sine sweep \u2014 three bodies"),
                                  QStringLiteral("Longitude wrap ramps"),
                                  QString::fromUtf8("Dense hourly \u2014 200k points"),
                                  QStringLiteral("Degenerate flat and tiny ranges")}));
    EXPECT_EQ(viewModel.SelectedScenarioIndex(), 0);
    EXPECT_EQ(viewModel.Data(), viewModel.Scenarios().at(0).Data);
    EXPECT_FALSE(viewModel.Viewport().has_value());
    ASSERT_TRUE(viewModel.Appearance());
    EXPECT_EQ(viewModel.Appearance()->SeriesBrushFor("1").color(), QColor(0x3B82D9));
    EXPECT_EQ(viewModel.Appearance()->DefaultSeriesBrush.color(), QColor(0x808080));
    EXPECT_FALSE(viewModel.Appearance()->DashStyleFor("Longitude").has_value());
    EXPECT_EQ(viewModel.Appearance()->DashStyleFor("Distance")->Dashes, QList<qreal>({4, 2, 1, 2}));
}

TEST(GraphDevHarnessViewModel, AnIndexOutOfRangeShowsTheNearestEnd)
{
    GraphDevHarnessViewModel viewModel;
    const struct
    {
        int Index;
        int Shown;
    } cases[] = {{-1, 0}, {-7, 0}, {0, 0}, {3, 3}, {4, 4}, {5, 4}, {9, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Index);
        viewModel.SetSelectedScenarioIndex(c.Index);
        EXPECT_EQ(viewModel.SelectedScenarioIndex(), c.Index);
        EXPECT_EQ(viewModel.Data(), viewModel.Scenarios().at(c.Shown).Data);
    }
}

TEST(GraphDevHarnessViewModel, ChoosingAnotherDataSetDropsTheWindowTheGraphWroteBack)
{
    GraphDevHarnessViewModel viewModel;
    const GraphViewport zoomed(2452000.0, 2452100.0);
    viewModel.SetViewport(zoomed);
    Announcements announcements(viewModel);

    viewModel.SetSelectedScenarioIndex(0);
    viewModel.SetViewport(zoomed);
    EXPECT_EQ(announcements.Names, QStringList());
    EXPECT_EQ(viewModel.Viewport(), zoomed);

    viewModel.SetSelectedScenarioIndex(2);
    EXPECT_EQ(announcements.Names, QStringList({"~SelectedScenarioIndex", "SelectedScenarioIndex",
                                                "~Viewport", "Viewport", "Data"}));
    EXPECT_FALSE(viewModel.Viewport().has_value());

    // Without a window there is none to drop.
    announcements.Names.clear();
    viewModel.SetSelectedScenarioIndex(1);
    EXPECT_EQ(announcements.Names,
              QStringList({"~SelectedScenarioIndex", "SelectedScenarioIndex", "Data"}));
}

TEST(GraphDevHarnessViewModel, EachDataSetHasItsSamplesAxesAndWindow)
{
    GraphDevHarnessViewModel viewModel;
    const struct
    {
        int Series;
        std::size_t Samples;
        double MaxX;
        QStringList AxisIds;
        std::optional<double> DefaultSpan;
    } cases[] = {
        {12, 3653, 2455196.5, {"lon", "lat", "spd", "dst"}, 1826.25},
        {3, 731, 2452274.5, {"value"}, std::nullopt},
        {4, 1827, 2453370.5, {"lon"}, std::nullopt},
        {2, 100000, 2455711.125, {"value"}, 1826.25},
        {2, 366, 2451909.5, {"flat", "tiny"}, std::nullopt},
    };
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        const auto &c = cases[index];
        const auto &data = *viewModel.Scenarios().at(index).Data;
        ASSERT_EQ(int(data.SeriesItems().size()), c.Series);
        for (const auto &series : data.SeriesItems()) {
            EXPECT_EQ(series.Count(), c.Samples);
            EXPECT_EQ(series.Y->Size(), c.Samples);
            EXPECT_EQ(series.StyleLabel, series.StyleKey);
            EXPECT_DOUBLE_EQ(series.X->Values().front(), 2451544.5);
        }
        EXPECT_DOUBLE_EQ(data.TimeAxis().MinX, 2451544.5);
        EXPECT_DOUBLE_EQ(data.TimeAxis().MaxX, c.MaxX);
        EXPECT_DOUBLE_EQ(data.SeriesItems().front().X->Values().back(), c.MaxX);
        EXPECT_EQ(data.TimeAxis().DefaultVisibleSpanDays, c.DefaultSpan);
        EXPECT_FALSE(data.TimeAxis().Calendar);
        QStringList axisIds;
        for (const auto &axis : data.Axes.ValueAxisItems())
            axisIds << axis.AxisId;
        EXPECT_EQ(axisIds, c.AxisIds);
    }
}

TEST(GraphDevHarnessViewModel, LongitudesWrapAndTheDegenerateSeriesStayInTheirRanges)
{
    GraphDevHarnessViewModel viewModel;
    const auto &shape = *viewModel.Scenarios().at(0).Data;
    const auto &ramps = *viewModel.Scenarios().at(2).Data;
    for (const auto *series : {&SeriesNamed(shape, "0:lon"), &SeriesNamed(shape, "2:lon"),
                               &SeriesNamed(ramps, "0:lon"), &SeriesNamed(ramps, "3:lon")}) {
        SCOPED_TRACE(series->SeriesId.toStdString());
        EXPECT_EQ(series->WrapRange, (WrapRange{0, 360}));
        EXPECT_TRUE(Wraps(*series));
    }
    EXPECT_FALSE(SeriesNamed(shape, "1:lat").WrapRange.has_value());
    EXPECT_EQ(SeriesNamed(shape, "1:dst").ColorLabel, "Body 2");

    const auto &degenerate = *viewModel.Scenarios().at(4).Data;
    const auto flat = SeriesNamed(degenerate, "0:flat").Y->Values();
    EXPECT_TRUE(std::all_of(flat.begin(), flat.end(), [](double v) { return v == 3.0; }));
    const auto tiny = SeriesNamed(degenerate, "1:dst").Y->Values();
    const auto [low, high] = std::minmax_element(tiny.begin(), tiny.end());
    EXPECT_GE(*low, 0.0023);
    EXPECT_LE(*high, 0.0027);
    EXPECT_DOUBLE_EQ(degenerate.Axes.ValueAxisItems().at(1).Min, 0.002);
}

TEST(GraphDevHarnessViewModel, ScenariosCompareByNameAndDataValue)
{
    GraphDevHarnessViewModel viewModel;
    const auto &first = viewModel.Scenarios().at(0);
    auto copy = first;
    copy.Data = std::make_shared<const Qv::Controls::Graphs::GraphData>(*first.Data);
    EXPECT_TRUE(copy == first);
    copy.Name = first.Name.toLower();
    EXPECT_FALSE(copy == first);
    EXPECT_TRUE(first.ToString().startsWith("Scenario { Name = Multi-axis ephemeris shape, "
                                            "Data = GraphData {"));
}

} // namespace
