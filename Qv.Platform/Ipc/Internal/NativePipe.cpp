#include "NativePipe.h"

// What both platforms share; IsOpen, Close and the calls live in the platform's own file.
namespace Qv::Platform::Ipc::Internal {

NativePipe::~NativePipe()
{
    Close();
}

NativePipe::NativePipe(NativePipe &&other) noexcept
    : m_Handle(other.m_Handle)
    , m_ServerProcessId(other.m_ServerProcessId)
{
    other.m_Handle = -1;
}

NativePipe &NativePipe::operator=(NativePipe &&other) noexcept
{
    if (this != &other) {
        Close();
        m_Handle = other.m_Handle;
        m_ServerProcessId = other.m_ServerProcessId;
        other.m_Handle = -1;
    }
    return *this;
}

} // namespace Qv::Platform::Ipc::Internal
