#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

// Thin stand-ins for the study-view controls that are still being built; each carries only what
// the study views set and bind.
namespace Orvane::Views::Internal {

class PendingPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit PendingPanel(const QString &caption, int height, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 6, 0, 6);
        layout->addWidget(new QLabel(caption));
        setMinimumHeight(height);
    }
};

class PendingSelectionList final : public QWidget
{
    Q_OBJECT

public:
    explicit PendingSelectionList(QWidget *parent = nullptr)
        : QWidget(parent)
        , m_Header(new QLabel)
        , m_Items(new QLabel)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_Header);
        m_Items->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        m_Items->setTextFormat(Qt::PlainText);
        layout->addWidget(m_Items, 1);
    }
    QString Header() const { return m_Header->text(); }
    void SetHeader(const QString &header) { m_Header->setText(header); }
    void SetItemTexts(const QStringList &texts) { m_Items->setText(texts.join(QLatin1Char('\n'))); }
    bool IsLocked() const { return m_IsLocked; }
    void SetIsLocked(bool locked) { m_IsLocked = locked; }

private:
    QLabel *m_Header;
    QLabel *m_Items;
    bool m_IsLocked = false;
};

class PendingRecordStats final : public QWidget
{
    Q_OBJECT

public:
    explicit PendingRecordStats(QWidget *parent = nullptr)
        : QWidget(parent)
        , m_Text(new QLabel)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 4, 0, 0);
        layout->addWidget(m_Text);
        Show();
    }
    QString CountLabel() const { return m_CountLabel; }
    void SetCountLabel(const QString &label)
    {
        m_CountLabel = label;
        Show();
    }
    void SetRecordCount(const QString &count)
    {
        m_RecordCount = count;
        Show();
    }
    void SetIsRunComplete(bool complete)
    {
        m_IsRunComplete = complete;
        Show();
    }
    bool IsRunComplete() const { return m_IsRunComplete; }
    QString RecordCount() const { return m_RecordCount; }

private:
    void Show() { m_Text->setText(m_CountLabel + QLatin1Char(' ') + m_RecordCount); }

    QLabel *m_Text;
    QString m_CountLabel = QStringLiteral("Record Count:");
    QString m_RecordCount;
    bool m_IsRunComplete = false;
};

class PendingExecutionBar final : public QWidget
{
    Q_OBJECT

public:
    explicit PendingExecutionBar(QWidget *parent = nullptr)
        : QWidget(parent)
        , m_Run(new QPushButton(QStringLiteral("Run")))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_Run->setObjectName(QStringLiteral("RunButton"));
        layout->addWidget(m_Run);
    }
    QPushButton *RunButton() const { return m_Run; }
    bool AreRecordToolsVisible() const { return m_AreRecordToolsVisible; }
    void SetAreRecordToolsVisible(bool visible) { m_AreRecordToolsVisible = visible; }
    QWidget *RecordsGrid() const { return m_RecordsGrid; }
    void SetRecordsGrid(QWidget *grid) { m_RecordsGrid = grid; }

private:
    QPushButton *m_Run;
    bool m_AreRecordToolsVisible = true;
    QPointer<QWidget> m_RecordsGrid;
};

} // namespace Orvane::Views::Internal
