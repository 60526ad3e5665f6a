#pragma once

#include <QString>

#include <optional>

namespace Qv::AppServices::Core {

// The running program's version text, as the About box and the update check show it.
class ApplicationVersion final
{
public:
    struct NumericVersion
    {
        int Major = 0;
        int Minor = 0;
        int Build = 0;
    };

    ApplicationVersion() = delete;

    // The build's informational version cut to three parts (2.3.1+5f2c gives 2.3.1), else the
    // numeric version, else the empty text.
    static QString Get();

    // The rule behind Get: cut at the first "+", then at the first "-", split at "."; three or
    // more parts give the first three joined by "."; fewer give the informational text whole.
    static QString FromVersionInfo(const std::optional<QString> &informationalVersion,
                                   const std::optional<NumericVersion> &numericVersion);
};

} // namespace Qv::AppServices::Core
