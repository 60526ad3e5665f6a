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

} // namespace Qv::Platform
