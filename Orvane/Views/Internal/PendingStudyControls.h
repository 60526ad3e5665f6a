#pragma once

#include <QLabel>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

// Thin stand-ins for the settings panels and selection lists that are still being built; each
// carries only what the study views set and bind.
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

} // namespace Orvane::Views::Internal
