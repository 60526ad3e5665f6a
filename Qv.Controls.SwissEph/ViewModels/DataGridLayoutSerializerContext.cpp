#include "DataGridLayoutSerializerContext.h"

namespace Qv::Controls::SwissEph::ViewModels {

Infrastructure::JsonContract<Library::DataGridLayout>
DataGridLayoutSerializerContext::DataGridLayout()
{
    Infrastructure::JsonContract<Library::DataGridLayout> contract;
    contract.Write = [](Platform::Json::JsonWriter &writer, const Library::DataGridLayout &layout) {
        layout.WriteJson(writer);
    };
    contract.Read = [](const Platform::Json::Value &value) {
        return Library::DataGridLayout::ReadJson(value);
    };
    contract.Options.Indented = true;
    return contract;
}

} // namespace Qv::Controls::SwissEph::ViewModels
