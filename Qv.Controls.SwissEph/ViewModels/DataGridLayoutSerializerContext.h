#pragma once

#include <Qv.Infrastructure/JsonContract.h>
#include <Qv.Library/DataGridLayout.h>

namespace Qv::Controls::SwissEph::ViewModels {

// How a default records-grid layout file is read (and would be written: indented, every member).
// Reading is strict: names as written, 32-bit integers given as JSON numbers, no comments and no
// trailing commas; anything else is a malformed file.
class DataGridLayoutSerializerContext final
{
public:
    DataGridLayoutSerializerContext() = delete;

    static Infrastructure::JsonContract<Library::DataGridLayout> DataGridLayout();
};

} // namespace Qv::Controls::SwissEph::ViewModels
