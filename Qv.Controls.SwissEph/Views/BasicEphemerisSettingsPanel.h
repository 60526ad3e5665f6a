#pragma once

#include <QWidget>

QT_BEGIN_NAMESPACE
class QLabel;
QT_END_NAMESPACE

namespace Qv::Controls::Core {
class Dropdown;
class PresetsFlyoutMenu;
} // namespace Qv::Controls::Core

namespace Qv::Controls::SwissEph::Views {

// The study's location (with the ephemeris presets beside it), zodiac, coordinate origin and
// reference plane, bound to the study view model of the inherited data context. The origin row
// shows only while the study offers more than one origin.
class BasicEphemerisSettingsPanel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LabelColumnWidth = 90;

    explicit BasicEphemerisSettingsPanel(QWidget *parent = nullptr);

    Core::Dropdown *LocationDropdown() const { return m_Location; }
    Core::PresetsFlyoutMenu *EphemerisPresetsFlyoutMenu() const { return m_Presets; }
    Core::Dropdown *ZodiacDropdown() const { return m_Zodiac; }
    Core::Dropdown *CoordinateOriginDropdown() const { return m_Origin; }
    Core::Dropdown *ReferencePlaneDropdown() const { return m_Plane; }
    QLabel *CoordinateOriginLabel() const { return m_OriginLabel; }

private:
    Core::Dropdown *m_Location;
    Core::PresetsFlyoutMenu *m_Presets;
    Core::Dropdown *m_Zodiac;
    Core::Dropdown *m_Origin;
    Core::Dropdown *m_Plane;
    QLabel *m_OriginLabel;
};

} // namespace Qv::Controls::SwissEph::Views
