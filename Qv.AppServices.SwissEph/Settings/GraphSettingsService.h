#pragma once

#include "IGraphSettingsService.h"

#include <Qv.Infrastructure/IAppDataService.h>

namespace Qv::AppServices::SwissEph::Settings {

// The graph colours in "GraphSettings.json" in the per-user folder.
class GraphSettingsService final : public IGraphSettingsService
{
public:
    static constexpr const char *FileName = "GraphSettings.json";
    static inline const QString LoggerCategory
        = QStringLiteral("Qv.AppServices.SwissEph.Settings.GraphSettingsService");

    explicit GraphSettingsService(Infrastructure::IAppDataService &appData,
                                  Platform::Logger logger = {},
                                  std::shared_ptr<Infrastructure::IFileOperations> files
                                  = Infrastructure::IFileOperations::System(),
                                  std::shared_ptr<Platform::IClock> clock
                                  = Platform::SystemClock::Instance());

    QString DocumentDescription() const override;

protected:
    // Restores a missing table or default colour; nothing else is checked.
    void Sanitize(GraphSettings &document) const override;
    GraphSettings Clone(const GraphSettings &document) const override;
};

} // namespace Qv::AppServices::SwissEph::Settings
