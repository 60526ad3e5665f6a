#include <Qv.PresentationServices/AmbientServices.h>
#include <Qv.PresentationServices/Localization.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QLocale>

#include <gmock/gmock.h>

using namespace Qv::PresentationServices;
using Qv::Platform::InvalidOperationError;
using Qv::Platform::ServiceContainer;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(Localization, FamiliesFollowTheFirstLetterOfTheShortDatePattern)
{
    const Localization::Patterns yearFirst{"yyyy/MM/dd", "yyyy/MM/dd HH:mm:ss", "yyyy MMM dd",
                                           "yyyy MMM dd HH:mm:ss", "0000/00/00"};
    const Localization::Patterns dayFirst{"dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss", "dd MMM yyyy",
                                          "dd MMM yyyy HH:mm:ss", "00/00/0000"};
    const Localization::Patterns monthFirst{"MM/dd/yyyy", "MM/dd/yyyy HH:mm:ss", "MMM dd, yyyy",
                                            "MMM dd, yyyy HH:mm:ss", "00/00/0000"};
    struct Case
    {
        QString pattern;
        const Localization::Patterns &expected;
    };
    const Case cases[] = {
        {"yyyy-MM-dd", yearFirst}, {"Y/M/D", yearFirst},   {"dd.MM.yy", dayFirst},
        {"D/M/Y", dayFirst},       {"M/d/yy", monthFirst}, {"", monthFirst},
        {"tt d.M.y", monthFirst},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        EXPECT_EQ(Localization::ForShortDatePattern(c.pattern), c.expected);
    }
    // Real cultures: German is day-first with dots, Swedish year-first, US month-first.
    const auto of = [](QLocale::Language l, QLocale::Country c) {
        return Localization::ForShortDatePattern(QLocale(l, c).dateFormat(QLocale::ShortFormat));
    };
    EXPECT_EQ(of(QLocale::German, QLocale::Germany), dayFirst);
    EXPECT_EQ(of(QLocale::Swedish, QLocale::Sweden), yearFirst);
    EXPECT_EQ(of(QLocale::English, QLocale::UnitedStates), monthFirst);
    // The process's values are fixed at first use and stay the same object.
    EXPECT_EQ(&Localization::ShortDateFormat(), &Localization::ShortDateFormat());
}

namespace {
struct IThing
{
    virtual ~IThing() = default;
};
struct Thing : IThing
{ };
struct IOther
{
    virtual ~IOther() = default;
};
} // namespace

TEST(AmbientServices, FailsUntilAssignedThenResolves)
{
    AmbientServices::SetProvider(nullptr);
    const char *message = "AmbientServices.Provider has not been assigned. The hosting "
                          "application's composition root must assign it when it builds the "
                          "service container.";
    EXPECT_THAT([] { AmbientServices::GetService<IThing>(); },
                ThrowsMessage<InvalidOperationError>(StrEq(message)));
    EXPECT_THAT([] { AmbientServices::GetRequiredService<IThing>(); },
                ThrowsMessage<InvalidOperationError>(StrEq(message)));

    ServiceContainer container;
    container.AddSingleton<IThing>([](ServiceContainer &) { return std::make_shared<Thing>(); });
    AmbientServices::SetProvider(&container);
    EXPECT_NE(AmbientServices::GetService<IThing>(), nullptr);
    EXPECT_EQ(AmbientServices::GetService<IOther>(), nullptr);
    EXPECT_THROW(AmbientServices::GetRequiredService<IOther>(), InvalidOperationError);
    AmbientServices::SetProvider(nullptr);
}
