#pragma once

#include <QWidget>

QT_BEGIN_NAMESPACE
class QLabel;
class QVariantAnimation;
QT_END_NAMESPACE

namespace Qv::Controls::SwissEph::Views {

// The strip under a study's results with the number of records (or points) of the last run:
// its caption and count are invisible until a run completes, then fade in over 250 ms.
class RecordStatsView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FadeMs = 250;

    explicit RecordStatsView(QWidget *parent = nullptr);

    bool IsRunComplete() const { return m_IsRunComplete; }
    void SetIsRunComplete(bool complete);
    QString RecordCount() const;
    void SetRecordCount(const QString &count);
    // "Record Count:" unless the host sets another caption.
    QString CountLabel() const;
    void SetCountLabel(const QString &label);

    // The opacity of the caption and the count now.
    double CountOpacity() const { return m_CountOpacity; }
    QLabel *RecordCountTextBlock() const { return m_Count; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetCountOpacity(double opacity);

    QLabel *m_Caption;
    QLabel *m_Count;
    QWidget *m_Strip = nullptr;
    double m_CountOpacity = 1.0;
    QVariantAnimation *m_Fade;
    bool m_IsRunComplete = false;
};

} // namespace Qv::Controls::SwissEph::Views
