#pragma once

#include "LegacyWorkspaceDto.h"
#include "StudyTypePolymorphism.h"
#include "StudyViewModelDto.h"

#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

namespace Orvane::JsonConverters {

// Makes the view models of what a file held, on the UI thread: the application supplies it
// over its own view-model types, which this library never sees.
template<typename TWorkspace, typename TStudyViewModel>
class IWorkspaceViewModelFactory
{
public:
    virtual ~IWorkspaceViewModelFactory() = default;

    // The view model of the study's kind over the study; fails for a kind it does not know.
    virtual std::unique_ptr<TStudyViewModel>
    CreateStudyViewModel(std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy> study) = 0;
    // Hands a view model the records-grid layout stored with it (a kind without a grid ignores
    // it).
    virtual void SetDataGridLayout(TStudyViewModel &viewModel,
                                   std::shared_ptr<Qv::Library::DataGridLayout> layout)
        = 0;
    // The workspace view model of a legacy file over its parts (the settings may be null).
    virtual std::unique_ptr<TWorkspace>
    CreateLegacyWorkspace(std::shared_ptr<Qv::AppShell::Models::Workspace> workspace,
                          std::shared_ptr<Orvane::Models::DefaultSettingsModel> defaultSettings,
                          std::vector<std::unique_ptr<TStudyViewModel>> studyViewModels)
        = 0;
};

// Turns the plain data of a file into view models through a factory: the parsing runs on a
// pool thread so that a large file never holds the window, the view models are made on the
// thread that awaits.
template<typename TWorkspace, typename TStudyViewModel>
class WorkspaceViewModelBuilder final
{
public:
    using Factory = IWorkspaceViewModelFactory<TWorkspace, TStudyViewModel>;

    // The view model, then its stored layout when the object held one (a null layout leaves
    // the one the view model made for itself).
    static std::unique_ptr<TStudyViewModel> BuildStudyViewModel(StudyViewModelDto data,
                                                                Factory &factory)
    {
        std::unique_ptr<TStudyViewModel> viewModel = factory.CreateStudyViewModel(data.Study);
        if (!viewModel)
            throw Qv::Platform::ArgumentNullError(QStringLiteral("newStudyViewModel"));
        if (data.DataGridLayout)
            factory.SetDataGridLayout(*viewModel, std::move(data.DataGridLayout));
        return viewModel;
    }

    static std::unique_ptr<TWorkspace> BuildLegacyWorkspace(LegacyWorkspaceDto data,
                                                            Factory &factory)
    {
        std::vector<std::unique_ptr<TStudyViewModel>> viewModels;
        viewModels.reserve(data.StudyViewModels.size());
        for (StudyViewModelDto &viewModel : data.StudyViewModels)
            viewModels.push_back(BuildStudyViewModel(std::move(viewModel), factory));
        return factory.CreateLegacyWorkspace(
            std::move(data.Workspace), std::move(data.DefaultSettingsModel), std::move(viewModels));
    }

    // A legacy file's bytes parsed on a pool thread, then its view models built here.
    static QCoro::Task<std::unique_ptr<TWorkspace>>
    OpenLegacyWorkspaceAsync(QByteArray utf8, Factory &factory,
                             Qv::Platform::Json::WarningSink warn = {})
    {
        auto parsing
            = Qv::Platform::Async::RunOnPool([utf8 = std::move(utf8), warn = std::move(warn)] {
                  return StudyTypePolymorphism::ReadLegacyWorkspaceText(utf8, warn);
              });
        LegacyWorkspaceDto data = co_await std::move(parsing);
        co_return BuildLegacyWorkspace(std::move(data), factory);
    }

    // The copy of a study view model: its text is written here, before anything else can change
    // the study, read back on a pool thread, and the new view model built here. What the copy
    // command then changes (identity, results, name) is its own business.
    static QCoro::Task<std::unique_ptr<TStudyViewModel>>
    CopyStudyViewModelAsync(StudyViewModelDto source, Factory &factory)
    {
        QByteArray text = StudyTypePolymorphism::WriteStudyViewModelText(source);
        QFuture<StudyViewModelDto> reading = QtConcurrent::run([text = std::move(text)] {
            return StudyTypePolymorphism::ReadStudyViewModelText(text);
        });
        StudyViewModelDto copy = co_await std::move(reading);
        co_return BuildStudyViewModel(std::move(copy), factory);
    }
};

} // namespace Orvane::JsonConverters
