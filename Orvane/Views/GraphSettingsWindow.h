#pragma once

#include <Orvane/ViewModels/GraphSettingsViewModel.h>

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QPushButton;
class QTabWidget;
QT_END_NAMESPACE

namespace Orvane::Views {

// The non-modal Graph Settings window: the editor's colour rows on four tabs, with Reset, Save
// and Close. Its data context (Platform::Widgets::DataContext) is the editor's view model, which
// it disposes once closed. A user's close of a window with unsaved edits becomes the editor's
// close command (which asks); any other close (from code, or with its owner) passes.
class GraphSettingsWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit GraphSettingsWindow(QWidget *parent = nullptr);
    ~GraphSettingsWindow() override;

    // The data context when it is the graph-settings editor, else none.
    Orvane::ViewModels::GraphSettingsViewModel *ViewModel() const { return m_ViewModel; }

    // True when the window may go away: nothing unsaved, or the user saved or discarded. Asks in
    // front of this window; false while a close question is already open.
    QCoro::Task<bool> TryResolveUnsavedChangesAsync();
    // Closes the window past its guard (the editor asked to close).
    void CloseAfterViewModelRequest();
    // Brings the window to the front of the others (restoring it when minimised).
    void BringToFront();

signals:
    // The window has closed (it is deleted soon after).
    void Closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void OnDataContextChanged(QObject *context);
    void OnClosed();

    QPushButton *m_ResetButton;
    QPushButton *m_SaveButton;
    QPushButton *m_CloseButton;
    QTabWidget *m_TabControl;
    QPointer<Orvane::ViewModels::GraphSettingsViewModel> m_ViewModel;
    bool m_GuardEnabled = true;
    bool m_DecidingClose = false;
    bool m_CloseRequested = false;
    bool m_Placed = false;
    bool m_ClosedOnce = false;
};

} // namespace Orvane::Views
