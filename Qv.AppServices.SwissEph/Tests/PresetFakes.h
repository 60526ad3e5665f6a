#pragma once

#include <Qv.AppServices.Core/Presets/IConfirmationPrompt.h>
#include <Qv.AppServices.Core/Presets/IPresetSaveErrorNotifier.h>

#include <QStringList>

#include <deque>

namespace PresetTesting {

// Answers questions from a script (yes once the script is used up) and records them.
class ScriptedPrompt final : public Qv::AppServices::Core::Presets::IConfirmationPrompt
{
public:
    QCoro::Task<bool> ConfirmAsync(QString title, QString message) override
    {
        Titles.push_back(title);
        Questions.push_back(message);
        if (Answers.empty())
            co_return true;
        const bool answer = Answers.front();
        Answers.pop_front();
        co_return answer;
    }

    std::deque<bool> Answers;
    QStringList Titles;
    QStringList Questions;
};

class RecordingNotifier final : public Qv::AppServices::Core::Presets::IPresetSaveErrorNotifier
{
public:
    QCoro::Task<void> NotifySaveFailureAsync(QString message) override
    {
        Messages.push_back(message);
        co_return;
    }

    QStringList Messages;
};

} // namespace PresetTesting
