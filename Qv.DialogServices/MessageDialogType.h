#pragma once

#include <cstdint>

namespace Qv::DialogServices {

// The kinds of message dialog: which icon it shows and which buttons it offers.
enum class MessageDialogType : std::int32_t {
    Error = 0,
    Ok = 1,
    OkCancel = 2,
    YesNo = 3,
    YesNoCancel = 4,
};

// The answer of a message dialog: the button pressed, or the type's answer for any other close.
enum class MessageDialogResponse : std::int32_t {
    Ok = 0,
    Cancel = 1,
    Yes = 2,
    No = 3,
};

} // namespace Qv::DialogServices
