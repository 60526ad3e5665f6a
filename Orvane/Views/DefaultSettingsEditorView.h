#pragma once

#include <QDialog>

#include <memory>

QT_BEGIN_NAMESPACE
class QPushButton;
QT_END_NAMESPACE

namespace Orvane::ViewModels {
class DefaultSettingsEditorViewModel;
class DefaultSettingsViewModel;
} // namespace Orvane::ViewModels

namespace Orvane::Views {

// The modal Default Settings Editor: the application defaults and the workspace defaults side by
// side, with Save and Close. Every close (title bar, Escape, code) first commits a value still
// being typed, then closes at once when nothing is unsaved, or else becomes the editor's close
// command, which asks; once the editor asks to close, the close goes through.
class DefaultSettingsEditorView final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int WindowWidth = 700;
    static constexpr int WindowHeight = 406;

    explicit DefaultSettingsEditorView(
        std::shared_ptr<Orvane::ViewModels::DefaultSettingsEditorViewModel> viewModel,
        QWidget *parent = nullptr);
    ~DefaultSettingsEditorView() override;

    Orvane::ViewModels::DefaultSettingsEditorViewModel *ViewModel() const
    {
        return m_ViewModel.get();
    }
    bool IsCloseConfirmed() const { return m_CloseConfirmed; }

    // Escape ends here: routed through close(), so that the guard runs.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // One column of labelled fields over a settings view model; names start with prefix.
    QWidget *BuildColumn(Orvane::ViewModels::DefaultSettingsViewModel *settings,
                         const QString &heading, const QString &prefix);
    // Save is offered while the editor can save, and while a value is still being typed: that
    // value reaches its binding (and makes the editor dirty) only when its box is left.
    void WireSaveButton();
    void RefreshSaveButton();
    void OnSaveClicked();

    std::shared_ptr<Orvane::ViewModels::DefaultSettingsEditorViewModel> m_ViewModel;
    QPushButton *m_SaveButton = nullptr;
    QPushButton *m_CloseButton = nullptr;
    bool m_CloseConfirmed = false;
    // A field's text was typed since Save last ran.
    bool m_EditPending = false;
    bool m_DecidingClose = false;
    bool m_Placed = false;
};

} // namespace Orvane::Views
