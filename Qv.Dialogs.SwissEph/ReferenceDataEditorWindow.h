#pragma once

#include <QDialog>

namespace Qv::Controls::Contracts::ViewModels {
class IEditorViewModel;
}

namespace Qv::Dialogs::SwissEph {

// The window of a reference-data editor: Ctrl+S saves, a cell still being edited is committed
// before saving or closing, and closing with unsaved changes becomes the editor's close command,
// which asks first. Every close (the title bar, Escape, code) goes through that guard; once the
// editor has asked to close, the close is let through.
class ReferenceDataEditorWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ReferenceDataEditorWindow(QWidget *parent = nullptr);

    // The editor must also be an ICloseRequester (ArgumentError "viewModel" otherwise); its close
    // request marks the close confirmed and closes the window.
    void AttachEditor(Controls::Contracts::ViewModels::IEditorViewModel *editor);
    bool IsCloseConfirmed() const { return m_CloseConfirmed; }

    // Commits the open cell edit of every item view in the window and leaves editing; a view
    // that fails is skipped.
    void CommitOpenCellEdits();

    // Escape ends here: routed through close(), so that the guard runs.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Controls::Contracts::ViewModels::IEditorViewModel *m_Editor = nullptr;
    bool m_CloseConfirmed = false;
    bool m_DecidingClose = false;
};

} // namespace Qv::Dialogs::SwissEph
