#include "ReferenceDataEditorWindow.h"

#include <Qv.Controls.Contracts/IEditorViewModel.h>
#include <Qv.DialogServices/ICloseRequester.h>
#include <Qv.DialogServices/Widgets/CloseOnRequest.h>
#include <Qv.Platform.Widgets/DataContext.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/TypeName.h>

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>

namespace Qv::Dialogs::SwissEph {

using Controls::Contracts::ViewModels::IEditorViewModel;

ReferenceDataEditorWindow::ReferenceDataEditorWindow(QWidget *parent)
    : QDialog(parent)
{ }

void ReferenceDataEditorWindow::AttachEditor(IEditorViewModel *editor)
{
    if (!editor)
        throw Platform::ArgumentNullError(QStringLiteral("viewModel"));
    if (!dynamic_cast<DialogServices::ICloseRequester *>(editor))
        throw Platform::ArgumentError(
            Platform::DemangledName(typeid(*editor))
                + QStringLiteral(
                    " must implement ICloseRequester, or its close request reaches no window."),
            QStringLiteral("viewModel"));
    m_Editor = editor;
    DialogServices::CloseOnRequest::SetAction(this, [this] {
        m_CloseConfirmed = true;
        // A request made while the window is deciding its own close is that close's answer.
        if (!m_DecidingClose)
            close();
    });
}

void ReferenceDataEditorWindow::CommitOpenCellEdits()
{
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>()) {
        try {
            // Cell editors are children of the viewport; the view ignores any other widget.
            for (QWidget *editor :
                 view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget *, editor));
                QMetaObject::invokeMethod(
                    view, "closeEditor", Q_ARG(QWidget *, editor),
                    Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
            }
        } catch (...) {
            // One grid's failure does not keep the others from committing.
        }
    }
}

void ReferenceDataEditorWindow::reject()
{
    close();
}

void ReferenceDataEditorWindow::keyPressEvent(QKeyEvent *event)
{
    auto *editor = dynamic_cast<IEditorViewModel *>(Platform::Widgets::DataContext::Of(this));
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier && editor) {
        CommitOpenCellEdits();
        Platform::AsyncCommand *save = editor->SaveItemsCmd();
        if (save->CanExecute()) {
            save->Execute();
            event->accept();
            return;
        }
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ReferenceDataEditorWindow::closeEvent(QCloseEvent *event)
{
    // The base's closeEvent would call reject() again; an allowed close ends with done().
    if (!m_CloseConfirmed) {
        CommitOpenCellEdits();
        if (m_Editor && m_Editor->IsDirty()) {
            Platform::AsyncCommand *closeCommand = m_Editor->CloseWindowCmd();
            if (!closeCommand->IsRunning()) {
                m_DecidingClose = true;
                closeCommand->Execute();
                m_DecidingClose = false;
            }
            if (!m_CloseConfirmed) {
                event->ignore();
                return;
            }
        }
    }
    event->accept();
    done(QDialog::Rejected);
}

} // namespace Qv::Dialogs::SwissEph
