#pragma once

#include "GraphSettings.h"
#include "SettingsDocumentService.h"

namespace Qv::AppServices::SwissEph::Settings {

// The graph colour settings as the graphs and the graph-settings editor use them: the current
// document, its Changed event (always on the UI thread), loading, applying and saving.
using IGraphSettingsService = SettingsDocumentService<GraphSettings>;

} // namespace Qv::AppServices::SwissEph::Settings
