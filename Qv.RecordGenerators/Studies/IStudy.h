#pragma once

#include <QString>
#include <QUuid>

namespace Qv::RecordGenerators::Studies {

// The identity of a study within a workspace.
class IStudy
{
public:
    virtual ~IStudy() = default;

    virtual QUuid Id() const = 0;
    virtual void SetId(const QUuid &id) = 0;
    virtual QString Name() const = 0;
    virtual void SetName(const QString &name) = 0;

protected:
    IStudy() = default;
    IStudy(const IStudy &) = default;
    IStudy &operator=(const IStudy &) = default;
};

} // namespace Qv::RecordGenerators::Studies
