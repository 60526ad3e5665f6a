#pragma once

#include <QLabel>

namespace Qv::MessageDialogs::Internal {

// The word-wrapped message of a message dialog, in which a run of characters too wide for one
// line (a file path, a long name) may break as well, so that every character shows: after each
// "/", "\" and "_" of such a run and, where a piece between them is still too wide, between its
// characters. The breaks are zero-width spaces in the shown text; the message keeps none.
class MessageText final : public QLabel
{
    Q_OBJECT

public:
    explicit MessageText(QWidget *parent = nullptr);

    QString Message() const { return m_Message; }
    void SetMessage(const QString &message);

    // The text with the break marks a label of this width and font needs.
    static QString Breakable(const QString &text, const QFontMetrics &metrics, int width);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Refresh();

    QString m_Message;
};

} // namespace Qv::MessageDialogs::Internal
