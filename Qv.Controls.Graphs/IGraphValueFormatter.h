#pragma once

#include <QString>

#include <optional>

namespace Qv::Controls::Graphs {

// Turns a read-out value into text; nothing lets the read-out use its own format.
class IGraphValueFormatter
{
public:
    virtual ~IGraphValueFormatter() = default;
    virtual std::optional<QString> FormatValue(double value) const = 0;
    virtual bool Equals(const IGraphValueFormatter &other) const { return this == &other; }
};

} // namespace Qv::Controls::Graphs
