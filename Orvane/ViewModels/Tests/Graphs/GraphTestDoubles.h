/*
 * Gives graph tests a theme that can be switched while they run and an ambient service container
 * that lasts as long as a scope. A test makes the container, adds the theme to it and only then
 * builds the object that looks the theme up.
 */
#pragma once

#include <Qv.Controls.Graphs/Layout/ObservableThemeResourceSource.h>
#include <Qv.Platform/ServiceContainer.h>
#include <Qv.PresentationServices/AmbientServices.h>

#include <QColor>

#include <memory>

namespace Orvane::ViewModels::Tests {

// A light and a dark theme whose plot background differs; SetDark switches and announces.
class SwitchableTheme final : public Qv::Controls::Graphs::Layout::ObservableThemeResourceSource
{
public:
    static inline const QColor LightBackground = QColor(0xF0, 0xF0, 0xF0);
    static inline const QColor DarkBackground = QColor(0x10, 0x10, 0x10);

    void SetDark(bool dark)
    {
        // The flag changes before the signal, so a slot that reads the theme at once sees the new
        // one. The signal goes out even when the value stays the same.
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
        // The variant argument is ignored: the colour follows the current flag, and other keys
        // give an invalid QVariant.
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
    // Runs before Container is destroyed, so the ambient pointer never dangles. It sets null
    // rather than an earlier provider, so two of these must not overlap.
    ~AmbientContainer() { Qv::PresentationServices::AmbientServices::SetProvider(nullptr); }
    AmbientContainer(const AmbientContainer &) = delete;
    AmbientContainer &operator=(const AmbientContainer &) = delete;

    Qv::Platform::ServiceContainer Container;
};

} // namespace Orvane::ViewModels::Tests
