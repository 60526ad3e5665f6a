#pragma once

#include <Qv.AppServices.SwissEph/Settings/IGraphSettingsService.h>
#include <Qv.Controls.Graphs/Layout/ObservableThemeResourceSource.h>
#include <Qv.Platform/ServiceContainer.h>
#include <Qv.PresentationServices/AmbientServices.h>

#include <QColor>

#include <memory>

namespace Orvane::ViewModels::Tests {

// Graph settings kept in memory: loading finds nothing, saving keeps the copy.
class MemoryGraphSettingsService final :
    public Qv::AppServices::SwissEph::Settings::IGraphSettingsService
{
public:
    MemoryGraphSettingsService()
        : Qv::AppServices::SwissEph::Settings::IGraphSettingsService(
            Qv::AppServices::SwissEph::Settings::GraphSettings(), std::make_shared<Store>())
    { }
    QString DocumentDescription() const override { return QStringLiteral("graph settings"); }

protected:
    void Sanitize(Qv::AppServices::SwissEph::Settings::GraphSettings &) const override { }
    Qv::AppServices::SwissEph::Settings::GraphSettings
    Clone(const Qv::AppServices::SwissEph::Settings::GraphSettings &document) const override
    {
        return document;
    }

private:
    using Document = Qv::AppServices::SwissEph::Settings::GraphSettings;
    struct Store final : Qv::Infrastructure::IJsonFileStore<Document>
    {
        std::optional<Document> Load() override { return std::nullopt; }
        QCoro::Task<std::optional<Document>> LoadAsync(std::stop_token) override
        {
            co_return std::nullopt;
        }
        QCoro::Task<void> SaveAsync(Document, std::stop_token) override { co_return; }
        bool LastLoadDegraded() const override { return false; }
    };
};

// A light and a dark theme whose plot background differs; SetDark switches and announces.
class SwitchableTheme final : public Qv::Controls::Graphs::Layout::ObservableThemeResourceSource
{
public:
    static inline const QColor LightBackground = QColor(0xF0, 0xF0, 0xF0);
    static inline const QColor DarkBackground = QColor(0x10, 0x10, 0x10);

    void SetDark(bool dark)
    {
        m_Dark = dark;
        emit Changed();
    }
    std::shared_ptr<const Qv::Controls::Graphs::Layout::ThemeVariant>
    ActualThemeVariant() const override
    {
        return m_Dark ? Qv::Controls::Graphs::Layout::ThemeVariant::Dark()
                      : Qv::Controls::Graphs::Layout::ThemeVariant::Light();
    }
    QVariant FindResource(const QString &key,
                          const Qv::Controls::Graphs::Layout::ThemeVariant *) const override
    {
        if (key == QLatin1String("SystemChromeLowColor"))
            return m_Dark ? DarkBackground : LightBackground;
        return {};
    }

private:
    bool m_Dark = false;
};

// A service container assigned as the ambient one for the test's life.
class AmbientContainer final
{
public:
    AmbientContainer() { Qv::PresentationServices::AmbientServices::SetProvider(&Container); }
    ~AmbientContainer() { Qv::PresentationServices::AmbientServices::SetProvider(nullptr); }
    AmbientContainer(const AmbientContainer &) = delete;
    AmbientContainer &operator=(const AmbientContainer &) = delete;

    Qv::Platform::ServiceContainer Container;
};

} // namespace Orvane::ViewModels::Tests
