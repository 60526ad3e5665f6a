#pragma once

#include <QWidget>

QT_BEGIN_NAMESPACE
class QComboBox;
QT_END_NAMESPACE

namespace Qv::Controls::Graphs {
class GraphControl;
}
namespace Orvane::ViewModels {
class GraphDevHarnessViewModel;
}

namespace Orvane::Views {

// The developer window that shows the graph control over synthetic data sets, one chosen from a
// drop-down list. Its view model is its data context; the window binds to it when it is set.
class GraphDevHarnessWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit GraphDevHarnessWindow(QWidget *owner = nullptr);

    Orvane::ViewModels::GraphDevHarnessViewModel *ViewModel() const;
    void SetViewModel(Orvane::ViewModels::GraphDevHarnessViewModel *viewModel);

    QComboBox *ScenarioComboBox() const { return m_ScenarioComboBox; }
    Qv::Controls::Graphs::GraphControl *HarnessGraphControl() const
    {
        return m_HarnessGraphControl;
    }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitializeComponent();
    void Bind(QObject *context, QObject *scope);

    QComboBox *m_ScenarioComboBox = nullptr;
    Qv::Controls::Graphs::GraphControl *m_HarnessGraphControl = nullptr;
    bool m_Placed = false;
};

} // namespace Orvane::Views
