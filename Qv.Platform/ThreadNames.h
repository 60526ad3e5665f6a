#pragma once

#include <QString>

namespace Qv::Platform {

// Names the calling thread for the operating system's tools (debuggers, process lists). Linux
// keeps at most 15 bytes of it; the rest is cut off.
void SetOperatingSystemThreadName(const QString &name);
// The calling thread's name as the operating system holds it; empty where it keeps none.
QString OperatingSystemThreadName();

} // namespace Qv::Platform
