#pragma once

#include <Qv.Controls.Graphs/AxisRange.h>
#include <Qv.Controls.Graphs/GraphData.h>
#include <Qv.Controls.Graphs/GraphViewport.h>
#include <Qv.Controls.Graphs/Layout/GraphAppearance.h>
#include <Qv.Platform/ObservableObject.h>

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Orvane::ViewModels {

// The developer graph window: five synthetic data sets that need no ephemeris, one shown at a
// time, for exercising the graph control by hand. All five are built when the view model is.
class GraphDevHarnessViewModel final : public Qv::Platform::ObservableObject
{
    Q_OBJECT

public:
    static constexpr Qv::Platform::PropertyName SelectedScenarioIndexProperty{
        u"SelectedScenarioIndex"};
    static constexpr Qv::Platform::PropertyName DataProperty{u"Data"};
    static constexpr Qv::Platform::PropertyName ViewportProperty{u"Viewport"};
    static constexpr Qv::Platform::PropertyName AppearanceProperty{u"Appearance"};

    // One data set of the drop-down list.
    struct Scenario
    {
        QString Name;
        std::shared_ptr<const Qv::Controls::Graphs::GraphData> Data;

        friend bool operator==(const Scenario &a, const Scenario &b)
        {
            return a.Name == b.Name
                   && (a.Data == b.Data || (a.Data && b.Data && *a.Data == *b.Data));
        }
        QString ToString() const
        {
            return QStringLiteral("Scenario { Name = %1, Data = %2 }")
                .arg(Name, Data ? Data->ToString() : QString());
        }
    };
    using ValueFunction = std::function<double(int sampleIndex)>;

private:
    Q_PROPERTY(QList<Orvane::ViewModels::GraphDevHarnessViewModel::Scenario> Scenarios READ
                   Scenarios CONSTANT)
    Q_PROPERTY(int SelectedScenarioIndex READ SelectedScenarioIndex WRITE SetSelectedScenarioIndex
                   NOTIFY SelectedScenarioIndexChanged)
    Q_PROPERTY(
        std::shared_ptr<const Qv::Controls::Graphs::GraphData> Data READ Data NOTIFY DataChanged)
    Q_PROPERTY(Qv::Controls::Graphs::Layout::GraphAppearancePtr Appearance READ Appearance NOTIFY
                   AppearanceChanged)
    Q_PROPERTY(std::optional<Qv::Controls::Graphs::GraphViewport> Viewport READ Viewport WRITE
                   SetViewport NOTIFY ViewportChanged)

public:
    explicit GraphDevHarnessViewModel(QObject *parent = nullptr);
    ~GraphDevHarnessViewModel() override;

    const QList<Scenario> &Scenarios() const { return m_Scenarios; }
    const Qv::Controls::Graphs::Layout::GraphAppearancePtr &Appearance() const
    {
        return m_Appearance;
    }

    int SelectedScenarioIndex() const { return m_SelectedScenarioIndex; }
    // A new choice drops the window the graph wrote back, so the new data opens in its default
    // window.
    void SetSelectedScenarioIndex(int index);

    // The chosen data set; an index out of range gives the nearest end (-1, nothing chosen in
    // the drop-down, gives the first).
    const std::shared_ptr<const Qv::Controls::Graphs::GraphData> &Data() const;

    const std::optional<Qv::Controls::Graphs::GraphViewport> &Viewport() const
    {
        return m_Viewport;
    }
    void SetViewport(std::optional<Qv::Controls::Graphs::GraphViewport> viewport);

    // The look of the theme current now, with ten series colours and four dash styles.
    static Qv::Controls::Graphs::Layout::GraphAppearancePtr BuildAppearance();
    // count samples from 2000-01-01 00:00 UT, step days apart, valued by the function.
    static Qv::Controls::Graphs::GraphSeries
    MakeSeries(const QString &seriesId, const QString &colorKey, const QString &colorLabel,
               const QString &styleKey, const QString &axisId, int count, double stepDays,
               const ValueFunction &value,
               std::optional<Qv::Controls::Graphs::WrapRange> wrapRange = std::nullopt);
    static std::shared_ptr<const Qv::Controls::Graphs::GraphData> BuildEphemerisShape();
    static std::shared_ptr<const Qv::Controls::Graphs::GraphData> BuildSineSweep();
    static std::shared_ptr<const Qv::Controls::Graphs::GraphData> BuildWrapRamps();
    static std::shared_ptr<const Qv::Controls::Graphs::GraphData> BuildDenseHourly();
    static std::shared_ptr<const Qv::Controls::Graphs::GraphData> BuildDegenerate();

signals:
    void SelectedScenarioIndexChanged();
    void DataChanged();
    void ViewportChanged();
    // The theme changed: the appearance was built again in its colours.
    void AppearanceChanged();

private:
    QList<Scenario> m_Scenarios;
    Qv::Controls::Graphs::Layout::GraphAppearancePtr m_Appearance;
    int m_SelectedScenarioIndex = 0;
    std::optional<Qv::Controls::Graphs::GraphViewport> m_Viewport;
};

} // namespace Orvane::ViewModels
