#pragma once

#include <Qv.DialogServices/IShowMessageDialogService.h>

#include <QObject>
#include <QString>

#include <deque>
#include <vector>

namespace Qv::TestSupport {

// One dialog a ScriptedMessageDialogService was asked to show.
struct ShownMessageDialog
{
    Qv::DialogServices::MessageDialogType Type;
    QString Title;
    QString Message;
    QObject *Owner;
};

// A message dialog service for view-model tests: records every dialog and answers questions
// from a script. A question without a scripted answer is a test failure (and answers as closing
// the dialog would). With HoldOpen set, every dialog stays open until CloseAll(). It refuses the
// owners the real service refuses (none for a dialog other than an error, or one that is no
// window), so that a caller that would show nothing in the program fails its tests too.
class ScriptedMessageDialogService final :
    public QObject,
    public Qv::DialogServices::IShowMessageDialogService
{
    Q_OBJECT

public:
    std::vector<ShownMessageDialog> Shown;
    // Answers for the next yes/no and yes/no/cancel questions, in order.
    std::deque<Qv::DialogServices::MessageDialogResponse> Answers;
    bool HoldOpen = false;

    QCoro::Task<void> ShowErrorDialogAsync(QString title, QString message, QObject *owner) override;
    QCoro::Task<void> ShowInfoDialogAsync(QString title, QString message, QObject *owner) override;
    QCoro::Task<Qv::DialogServices::MessageDialogResponse>
    ShowYesNoDialogAsync(QString title, QString message, QObject *owner) override;
    QCoro::Task<Qv::DialogServices::MessageDialogResponse>
    ShowYesNoCancelDialogAsync(QString title, QString message, QObject *owner) override;

    // Dialogs shown and not yet closed (only while HoldOpen).
    int OpenCount() const { return m_Open; }
    void CloseAll();
    // "Title: message" of every dialog shown, for compact expectations.
    QStringList Texts() const;

signals:
    void Closed();

private:
    QCoro::Task<void> StayOpen();
    Qv::DialogServices::MessageDialogResponse
    NextAnswer(Qv::DialogServices::MessageDialogType type);

    int m_Open = 0;
};

} // namespace Qv::TestSupport
