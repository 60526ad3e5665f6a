#include "RecordDragService.h"

#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

namespace Qv::Controls::SwissEph::Views {

namespace {

class QtRecordDragService final : public IRecordDragService
{
public:
    QCoro::Task<void> StartTextDrag(QWidget *source, QString text) override
    {
        auto *drag = new QDrag(source);
        auto *data = new QMimeData;
        data->setText(text);
        drag->setMimeData(data);
        // Qt runs the platform's drag loop here and returns once the drop is done.
        drag->exec(Qt::CopyAction, Qt::CopyAction);
        co_return;
    }
};

} // namespace

std::shared_ptr<IRecordDragService> IRecordDragService::System()
{
    static const auto service = std::make_shared<QtRecordDragService>();
    return service;
}

} // namespace Qv::Controls::SwissEph::Views
