#pragma once

namespace Orvane::Models {

// A study drawn as a graph. Declared for the model layer; nothing consults it.
class IGraphicStudy
{
public:
    virtual ~IGraphicStudy() = default;

protected:
    IGraphicStudy() = default;
    IGraphicStudy(const IGraphicStudy &) = default;
    IGraphicStudy &operator=(const IGraphicStudy &) = default;
};

} // namespace Orvane::Models
