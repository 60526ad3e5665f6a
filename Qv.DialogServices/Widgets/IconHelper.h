#pragma once

#include <QIcon>
#include <QString>

#include <optional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::DialogServices {

// Window icons from an asset or drawn from a theme geometry.
class IconHelper final
{
public:
    static constexpr int IconSide = 32;

    // Nothing for a blank address or an asset that is not there. "avares://Name/path" names the
    // resource ":/Name/path"; a resource path (":/...") or a file path is taken as it stands.
    static std::optional<QIcon> CreateWindowIconFromAsset(const QString &address);

    // The geometry of the key, scaled uniformly into a 32-pixel square less the padding share
    // and centred, filled in the variant's "TextFillColorSecondary" (opaque black when that is
    // not a colour). Nothing without an application, for a key that is no geometry, or for a
    // geometry with no width or no height.
    static std::optional<QIcon>
    CreateWindowIconFromStreamGeometry(const QString &key, double paddingFactor,
                                       const QWidget *element = nullptr,
                                       const Platform::Widgets::ThemeRegistry *registry = nullptr);
};

} // namespace Qv::DialogServices
