#pragma once

#include "IStudy.h"

namespace Qv::RecordGenerators::Studies {

// The root of the study models: an identity and a name.
class Study : public IStudy
{
public:
    QUuid Id() const override { return m_Id; }
    void SetId(const QUuid &id) override { m_Id = id; }
    QString Name() const override { return m_Name; }
    void SetName(const QString &name) override { m_Name = name; }

protected:
    explicit Study(const QString &name)
        : m_Name(name)
    { }
    Study(const Study &) = default;
    Study &operator=(const Study &) = default;

private:
    QUuid m_Id;
    QString m_Name;
};

} // namespace Qv::RecordGenerators::Studies
