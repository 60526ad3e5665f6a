#pragma once

#include "Exceptions.h"

#include <stop_token>

namespace Qv::Platform {

// Throws OperationCanceledError when the token has been asked to stop.
inline void ThrowIfCancellationRequested(const std::stop_token &token)
{
    if (token.stop_requested())
        throw OperationCanceledError();
}

// A stop source that is also asked to stop when either of two tokens is; its token serves work
// that must end for its caller's reason or its owner's. Neither copied nor moved: the callbacks
// point at it.
class LinkedStopSource final
{
public:
    LinkedStopSource(const std::stop_token &first, const std::stop_token &second)
        : m_First(first, Stopper{&m_Source})
        , m_Second(second, Stopper{&m_Source})
    { }
    LinkedStopSource(const LinkedStopSource &) = delete;
    LinkedStopSource &operator=(const LinkedStopSource &) = delete;

    std::stop_token Token() const noexcept { return m_Source.get_token(); }

private:
    struct Stopper
    {
        std::stop_source *Source;
        void operator()() const noexcept { Source->request_stop(); }
    };

    std::stop_source m_Source;
    std::stop_callback<Stopper> m_First;
    std::stop_callback<Stopper> m_Second;
};

} // namespace Qv::Platform
