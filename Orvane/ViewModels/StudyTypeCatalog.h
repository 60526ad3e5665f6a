#pragma once

#include <Orvane.Core/DefaultSettingsModel.h>
#include <Qv.Controls.SwissEph/ViewModels/RecordGeneratorStudyViewModel.h>
#include <Qv.Controls.SwissEph/ViewModels/ViewModelServices.h>
#include <Qv.RecordGenerators/Studies/RecordGeneratorStudy.h>

#include <QMetaType>
#include <QString>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Orvane::ViewModels {

// One kind of study the program offers: its name for people, its exact model and view-model
// types, and how to make a new model from default settings and a view model over a model.
struct StudyTypeDescriptor
{
    using ModelFactory
        = std::function<std::shared_ptr<Qv::RecordGenerators::Studies::RecordGeneratorStudy>(
            const Orvane::Models::DefaultSettingsModel &defaults)>;
    // Fails with InvalidCastError for a model of another kind.
    using ViewModelFactory
        = std::function<std::unique_ptr<Qv::Controls::SwissEph::ViewModels::StudyViewModel>(
            std::shared_ptr<Qv::RecordGenerators::Studies::RecordGeneratorStudy> study,
            std::shared_ptr<Qv::Controls::SwissEph::ViewModels::ViewModelServices> services)>;

    QString DisplayName;
    const std::type_info *ModelType;
    const std::type_info *ViewModelType;
    ModelFactory CreateModel;
    ViewModelFactory CreateViewModel;

    // The factories of one kind are its own, so the name and the two types decide.
    friend bool operator==(const StudyTypeDescriptor &a, const StudyTypeDescriptor &b)
    {
        return a.DisplayName == b.DisplayName && *a.ModelType == *b.ModelType
               && *a.ViewModelType == *b.ViewModelType;
    }
    // "StudyTypeDescriptor { DisplayName = Ephemeris, ModelType = ..., ... }".
    QString ToString() const;
};

// The four study kinds, built once and never changed. The menu, the toolbar, the workspace file
// and the repository all take their kinds from here, so a kind is added in one place.
class StudyTypeCatalog final
{
public:
    StudyTypeCatalog() = delete;

    static const StudyTypeDescriptor &Ephemerides();
    static const StudyTypeDescriptor &AspectEphemerides();
    static const StudyTypeDescriptor &GraphicEphemerides();
    static const StudyTypeDescriptor &GraphicAspectEphemerides();
    // The four in that order.
    static const std::vector<const StudyTypeDescriptor *> &All();

    // The name of a type without its namespaces ("EphemeridesStudy").
    static QString ShortTypeName(const std::type_info &type);

    // The first kind whose model is exactly this type (a derived type is not its base's kind),
    // or nullptr.
    static const StudyTypeDescriptor *TryGetByModelType(const std::type_info &type);
};

} // namespace Orvane::ViewModels

Q_DECLARE_METATYPE(const Orvane::ViewModels::StudyTypeDescriptor *)
