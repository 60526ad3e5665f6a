#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

namespace Qv::Platform {

// A notified property's name, declared once beside the property and used by every emitter and
// by-name watcher. Only a string literal makes one, so the text outlives every QString that
// wraps it: announcing or comparing a name copies nothing.
class PropertyName final
{
public:
    template<std::size_t N>
    consteval PropertyName(const char16_t (&text)[N]) noexcept
        : m_Text(text, qsizetype(N - 1))
    { }

    constexpr QStringView View() const noexcept { return m_Text; }
    QString ToString() const { return QString::fromRawData(m_Text.data(), m_Text.size()); }
    operator QString() const { return ToString(); }

    friend bool operator==(const QString &text, PropertyName name) noexcept
    {
        return QStringView(text) == name.m_Text;
    }
    friend bool operator==(PropertyName left, PropertyName right) noexcept
    {
        return left.m_Text == right.m_Text;
    }

private:
    QStringView m_Text;
};

} // namespace Qv::Platform
