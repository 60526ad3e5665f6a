#include "StudyTypeCatalog.h"

#include "AspectEphemeridesStudyViewModel.h"
#include "EphemeridesStudyViewModel.h"
#include "GraphicAspectEphemeridesStudyViewModel.h"
#include "GraphicEphemeridesStudyViewModel.h"

#include <Orvane.Core/AspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/TypeName.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

namespace Orvane::ViewModels {

namespace {

using Qv::Controls::SwissEph::ViewModels::ViewModelServices;
using Qv::RecordGenerators::Studies::RecordGeneratorStudy;

// The model with the defaults' place, zodiac, origin, plane, range and time stepping; its other
// settings are the model's own initial ones.
template<typename Model>
std::shared_ptr<RecordGeneratorStudy> NewModel(const Orvane::Models::DefaultSettingsModel &defaults)
{
    auto location = defaults.Location()
                        ? std::make_shared<Qv::SwissEphemeris::Location>(*defaults.Location())
                        : nullptr;
    auto model = std::make_shared<Model>(QString(QLatin1String("")), std::move(location),
                                         defaults.ZodiacSystem(), defaults.CoordinateOrigin(),
                                         defaults.ReferencePlane(), defaults.StartDateTime(),
                                         defaults.EndDateTime());
    model->SetStartTime(defaults.StartTime());
    model->SetInterval(defaults.Interval());
    model->SetTimeUnit(defaults.TimeUnit());
    return model;
}

template<typename Model, typename ViewModel>
std::unique_ptr<Qv::Controls::SwissEph::ViewModels::StudyViewModel>
NewViewModel(std::shared_ptr<RecordGeneratorStudy> study,
             std::shared_ptr<ViewModelServices> services)
{
    auto model = std::dynamic_pointer_cast<Model>(study);
    if (!model) {
        // typeid of a plain pointer's object: through the smart pointer it would be a call.
        const RecordGeneratorStudy *object = study.get();
        throw Qv::Platform::InvalidCastError(
            QStringLiteral("A %1 study cannot be shown by the view model of another kind.")
                .arg(object ? StudyTypeCatalog::ShortTypeName(typeid(*object))
                            : QStringLiteral("null")));
    }
    return std::make_unique<ViewModel>(std::move(model), std::move(services));
}

template<typename Model, typename ViewModel>
StudyTypeDescriptor Describe(const char *displayName)
{
    return StudyTypeDescriptor{QString::fromLatin1(displayName), &typeid(Model), &typeid(ViewModel),
                               &NewModel<Model>, &NewViewModel<Model, ViewModel>};
}

struct Catalog
{
    StudyTypeDescriptor Ephemerides
        = Describe<Qv::RecordGenerators::Studies::EphemeridesStudy,
                   Orvane::ViewModels::EphemeridesStudyViewModel>("Ephemeris");
    StudyTypeDescriptor AspectEphemerides
        = Describe<Orvane::Models::AspectEphemeridesStudy,
                   Orvane::ViewModels::AspectEphemeridesStudyViewModel>("Aspect Ephemeris");
    StudyTypeDescriptor GraphicEphemerides
        = Describe<Orvane::Models::GraphicEphemeridesStudy,
                   Orvane::ViewModels::GraphicEphemeridesStudyViewModel>("Graphic Ephemeris");
    StudyTypeDescriptor GraphicAspectEphemerides
        = Describe<Orvane::Models::GraphicAspectEphemeridesStudy,
                   Orvane::ViewModels::GraphicAspectEphemeridesStudyViewModel>(
            "Graphic Aspect Ephemeris");
    std::vector<const StudyTypeDescriptor *> All{&Ephemerides, &AspectEphemerides,
                                                 &GraphicEphemerides, &GraphicAspectEphemerides};
};

const Catalog &TheCatalog()
{
    static const Catalog catalog;
    return catalog;
}

} // namespace

QString StudyTypeDescriptor::ToString() const
{
    return QStringLiteral("StudyTypeDescriptor { DisplayName = %1, ModelType = %2, ViewModelType "
                          "= %3, CreateModel = %4, CreateViewModel = %5 }")
        .arg(DisplayName, StudyTypeCatalog::ShortTypeName(*ModelType),
             StudyTypeCatalog::ShortTypeName(*ViewModelType),
             CreateModel ? QStringLiteral("set") : QStringLiteral("none"),
             CreateViewModel ? QStringLiteral("set") : QStringLiteral("none"));
}

const StudyTypeDescriptor &StudyTypeCatalog::Ephemerides()
{
    return TheCatalog().Ephemerides;
}

const StudyTypeDescriptor &StudyTypeCatalog::AspectEphemerides()
{
    return TheCatalog().AspectEphemerides;
}

const StudyTypeDescriptor &StudyTypeCatalog::GraphicEphemerides()
{
    return TheCatalog().GraphicEphemerides;
}

const StudyTypeDescriptor &StudyTypeCatalog::GraphicAspectEphemerides()
{
    return TheCatalog().GraphicAspectEphemerides;
}

const std::vector<const StudyTypeDescriptor *> &StudyTypeCatalog::All()
{
    return TheCatalog().All;
}

QString StudyTypeCatalog::ShortTypeName(const std::type_info &type)
{
    const QString name = Qv::Platform::DemangledName(type);
    const qsizetype separator = name.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? name : name.mid(separator + 2);
}

const StudyTypeDescriptor *StudyTypeCatalog::TryGetByModelType(const std::type_info &type)
{
    for (const StudyTypeDescriptor *descriptor : All())
        if (*descriptor->ModelType == type)
            return descriptor;
    return nullptr;
}

} // namespace Orvane::ViewModels
