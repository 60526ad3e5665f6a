#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace Qv::Controls::Core {

// Whether a view is built whole by its constructor or left for its host to finish in parts.
enum class ViewBuild { Whole, InParts };

// A view that can be finished a part at a time, one part per turn of the event loop, so that
// building a large screen never holds the UI thread for long. The study host shows such a view
// only once no part is left.
class IPartBuiltView
{
public:
    virtual ~IPartBuiltView() = default;

    virtual bool HasPartsLeft() const = 0;
    // Builds the next part; nothing once none is left.
    virtual void BuildNextPart() = 0;
};

// The parts of a view still to be built, in the order they were added.
class ViewParts final
{
public:
    void Add(std::function<void()> part) { m_Parts.push_back(std::move(part)); }
    bool HasPartsLeft() const { return m_Next < m_Parts.size(); }
    void BuildNext()
    {
        if (!HasPartsLeft())
            return;
        // Taken out first: a part may add parts of its own.
        std::function<void()> part = std::move(m_Parts[m_Next++]);
        part();
    }
    void BuildAll()
    {
        while (HasPartsLeft())
            BuildNext();
    }

private:
    std::vector<std::function<void()>> m_Parts;
    std::size_t m_Next = 0;
};

} // namespace Qv::Controls::Core
