#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>

namespace Qv::DialogServices {

// A view model that can ask the window showing it to close. Implementers are QObjects with a
// CloseRequested() signal; windows reach it through this contract without knowing the type.
class ICloseRequester
{
public:
    virtual ~ICloseRequester() = default;

    // Runs handler on every close request, for as long as context lives.
    virtual QMetaObject::Connection ConnectCloseRequested(QObject *context,
                                                          std::function<void()> handler)
        = 0;
};

} // namespace Qv::DialogServices
