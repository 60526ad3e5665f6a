#include "WorkspaceFixtures.h"

#include <Orvane/Serialization/WorkspaceViewModelFactory.h>
#include <QStringList>

#include <gmock/gmock.h>

using namespace Orvane::JsonConverters;
using namespace Orvane::JsonConverters::Testing;

namespace {

struct FakeStudyViewModel
{
    std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy> Study;
    std::shared_ptr<Qv::Library::DataGridLayout> Layout;
};

struct FakeWorkspace
{
    std::shared_ptr<Qv::AppShell::Models::Workspace> Workspace;
    std::shared_ptr<Orvane::Models::DefaultSettingsModel> DefaultSettings;
    std::vector<std::unique_ptr<FakeStudyViewModel>> Studies;
};

// Records what it was asked to make; an empty layout stands for the one a view model makes.
class FakeFactory final : public IWorkspaceViewModelFactory<FakeWorkspace, FakeStudyViewModel>
{
public:
    std::unique_ptr<FakeStudyViewModel> CreateStudyViewModel(
        std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy> study) override
    {
        return std::make_unique<FakeStudyViewModel>(
            FakeStudyViewModel{std::move(study), std::make_shared<Qv::Library::DataGridLayout>()});
    }
    void SetDataGridLayout(FakeStudyViewModel &viewModel,
                           std::shared_ptr<Qv::Library::DataGridLayout> layout) override
    {
        viewModel.Layout = std::move(layout);
    }
    std::unique_ptr<FakeWorkspace>
    CreateLegacyWorkspace(std::shared_ptr<Qv::AppShell::Models::Workspace> workspace,
                          std::shared_ptr<Orvane::Models::DefaultSettingsModel> settings,
                          std::vector<std::unique_ptr<FakeStudyViewModel>> studies) override
    {
        return std::make_unique<FakeWorkspace>(
            FakeWorkspace{std::move(workspace), std::move(settings), std::move(studies)});
    }
};

using Builder = WorkspaceViewModelBuilder<FakeWorkspace, FakeStudyViewModel>;

} // namespace

TEST(WorkspaceViewModelBuilder, ALegacyFileBecomesViewModelsWithTheirStoredLayouts)
{
    FakeFactory factory;
    QByteArray text = LegacyFormOf(FourKinds());
    text.replace("\"Identifier\": \"DateTime\"", "\"Identifier\": null");
    QStringList warnings;
    LegacyWorkspaceDto data = StudyTypePolymorphism::ReadLegacyWorkspaceText(
        text, [&](const QString &warning) { warnings << warning; });
    EXPECT_FALSE(warnings.isEmpty());
    const auto workspace = Builder::BuildLegacyWorkspace(std::move(data), factory);

    ASSERT_EQ(workspace->Studies.size(), 4u);
    EXPECT_EQ(workspace->Workspace->Name(), QStringLiteral("Four Kinds"));
    ASSERT_NE(workspace->DefaultSettings, nullptr);
    // A stored layout replaces the view model's own; a null one leaves it.
    EXPECT_EQ(workspace->Studies[0]->Layout->ColumnLayouts()->Count(), 2);
    EXPECT_EQ(workspace->Studies[2]->Layout->ColumnLayouts()->Count(), 0);
}

TEST(WorkspaceViewModelBuilder, ACopyCarriesTheResultsAndTheLayoutIntoANewViewModel)
{
    FakeFactory factory;
    const auto document = FourKinds();
    auto source = std::static_pointer_cast<Qv::RecordGenerators::Studies::GeneratorStudy>(
        document.Studies()->front());
    auto layout = document.StudyLayouts()->Find(source->Id());
    const QByteArray text = StudyTypePolymorphism::WriteStudyViewModelText({source, layout});
    const auto copy = Builder::BuildStudyViewModel(
        StudyTypePolymorphism::ReadStudyViewModelText(text), factory);
    EXPECT_NE(copy->Study, source);
    EXPECT_EQ(copy->Study->Id(), source->Id());
    EXPECT_EQ(copy->Study->Records().size(), source->Records().size());
    EXPECT_NE(copy->Layout, layout);
    EXPECT_EQ(copy->Layout->ColumnLayouts()->Count(), layout->ColumnLayouts()->Count());
    EXPECT_EQ(StudyTypePolymorphism::WriteStudyViewModelText({copy->Study, copy->Layout}), text);
}
