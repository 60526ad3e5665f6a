#pragma once

#include <QString>

#include <cstdint>

namespace Qv::Library {

// One column of a records grid: which column, where it stands and whether it shows.
class ColumnLayout
{
public:
    ColumnLayout(QString identifier = {}, std::int32_t displayIndex = 0, bool isVisible = false)
        : m_Identifier(std::move(identifier))
        , m_DisplayIndex(displayIndex)
        , m_IsVisible(isVisible)
    { }

    const QString &Identifier() const { return m_Identifier; }
    std::int32_t DisplayIndex() const { return m_DisplayIndex; }
    void SetDisplayIndex(std::int32_t value) { m_DisplayIndex = value; }
    bool IsVisible() const { return m_IsVisible; }
    void SetIsVisible(bool value) { m_IsVisible = value; }

    friend bool operator==(const ColumnLayout &, const ColumnLayout &) = default;

private:
    QString m_Identifier;
    std::int32_t m_DisplayIndex;
    bool m_IsVisible;
};

} // namespace Qv::Library
