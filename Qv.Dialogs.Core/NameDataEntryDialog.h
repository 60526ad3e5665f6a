#pragma once

#include <QDialog>
#include <QString>

QT_BEGIN_NAMESPACE
class QLineEdit;
class QPushButton;
QT_END_NAMESPACE

namespace Qv::Dialogs::Core {

// The "Enter Name" window in which a preset is named or renamed. Set Text before showing to
// pre-fill it; after the window closed, Text is the trimmed name when Save was pressed and
// empty after any other close.
class NameDataEntryDialog final : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY TextChanged)

public:
    explicit NameDataEntryDialog(QWidget *parent = nullptr);

    QString Text() const { return m_Text; }
    void SetText(const QString &text);

    // Closes with a name unless one was given.
    void done(int result) override;

signals:
    void TextChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Save();

    QString m_Text;
    bool m_Submitted = false;
    QLineEdit *m_TextBox;
    QPushButton *m_CancelButton;
    QPushButton *m_SubmitButton;
};

} // namespace Qv::Dialogs::Core
