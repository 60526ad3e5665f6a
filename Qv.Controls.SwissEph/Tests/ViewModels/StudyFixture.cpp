#include "StudyFixture.h"

namespace StudyTesting {

StudyFixture::StudyFixture(
    Qv::AppServices::SwissEph::Settings::RecordStudyCapabilities capabilities,
    std::optional<Qv::SwissEphemeris::CoordinateOrigin> fixedOrigin,
    std::shared_ptr<Qv::TestSupport::ScriptedEphemeridesStudy> model)
    : Model(model ? std::move(model)
                  : std::make_shared<Qv::TestSupport::ScriptedEphemeridesStudy>())
{
    Study = std::make_unique<TableStudy>(Model, Fakes.Bundle(capabilities), fixedOrigin);
    QObject::connect(Study.get(), &Qv::Platform::ObservableObject::PropertyChanged, Study.get(),
                     [this](const QString &name) { Changes << name; });
}

StudyFixture::~StudyFixture() = default;

void StudyFixture::Tick(std::initializer_list<int> numbers)
{
    for (int number : numbers) {
        for (const auto &item : *Study->Bodies()->Items()) {
            if (item->Body().Nbr() == number)
                item->SetIsSelected(true);
        }
    }
}

std::vector<int> StudyFixture::ModelBodyNumbers() const
{
    std::vector<int> numbers;
    for (const auto &body : Model->Bodies())
        numbers.push_back(body.Nbr());
    return numbers;
}

QStringList StudyFixture::TakeChanges()
{
    QStringList taken = Changes;
    Changes.clear();
    return taken;
}

} // namespace StudyTesting
