/*
 * Answers lookups and filters over two fixed tables of body statistics, one geocentric and one
 * heliocentric. Each subclass passes its table to the base constructor, which makes the list of
 * bodies and a map from body number to list position. Latitudes, speeds and ranks take another
 * path: Row() asks the virtual Statistics() for the subclass's index and searches that. Tables and
 * indexes are function-local statics, built on first use and shared by every set of the same
 * class, so a set itself carries only its bodies and their positions.
 */
#include "EphemerisBodies.h"

#include <Qv.Platform/Exceptions.h>

#include <cmath>
#include <limits>

namespace Qv::SwissEphemeris {

using namespace Qt::StringLiterals;

namespace {

// Serves as the MotionMargin of body 55 in both tables; the other rows have a finite margin.
constexpr double Inf = std::numeric_limits<double>::infinity();
// Stands for "no row", since 0 is a real value here: the Ascendant's ecliptic latitude limits are
// both 0. NaN compares unequal even to itself, so callers must test for it with std::isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Picks one half of an {Equatorial, Ecliptic} pair. For the Moon's MaxLatitude of {29.85, 6.35},
// the equatorial plane gives 29.85. Any other plane value falls to the ecliptic half, here 6.35.
double PlaneValue(const BodyPlaneValues &values, ReferencePlane plane)
{
    return plane == ReferencePlane::Equatorial ? values.Equatorial() : values.Ecliptic();
}

} // namespace

// Takes the catalog as an argument because the derived part does not exist yet while this runs, so
// the pure virtual Statistics() cannot be called from here. Throws on a repeated body number, so
// no set is ever built from such a catalog.
EphemerisBodies::EphemerisBodies(std::span<const BodyStatistics> catalog)
{
    m_Bodies.reserve(catalog.size());
    for (const BodyStatistics &row : catalog) {
        // The stored value is the list size before the append, which is the position the body is
        // about to take: the Moon, fifth geocentric row, gets 4. Recording it after the append
        // would make every lookup land one place too far. For a number already present, emplace
        // changes nothing and returns false in second.
        if (!m_IndexByNbr.emplace(row.Nbr(), m_Bodies.size()).second)
            throw Platform::InvalidOperationError(
                u"The body catalog holds body %1 twice."_s.arg(row.Nbr()));
        // Only the identifying fields and the retrograde flag go into the Body; the numeric
        // statistics are reached through Statistics().
        m_Bodies.emplace_back(row.Nbr(), row.Name(), row.ShortName(), row.Type(),
                              row.GoesRetrograde());
    }
}

// Static, so that CatalogIndex() can use it without a set. It checks for duplicates itself because
// an index may be asked for before any constructor has looked at the table.
StatisticsIndex EphemerisBodies::BuildIndex(std::span<const BodyStatistics> catalog)
{
    StatisticsIndex index;
    for (const BodyStatistics &row : catalog) {
        // The map holds its own copy of the row, so the pointers Row() gives out point into the
        // index and not into the catalog's vector.
        if (!index.emplace(row.Nbr(), row).second)
            throw Platform::InvalidOperationError(
                u"The body catalog holds body %1 twice."_s.arg(row.Nbr()));
    }
    return index;
}

// Searches this set only, so a number known to the other catalog also gives the placeholder: 0 is
// the Sun in the geocentric set but is not offered in the heliocentric one. As 0 is a real body
// number, test the result against PlaceholderNbr and not against 0.
Body EphemerisBodies::GetBody(std::int32_t bodyNbr) const
{
    const auto it = m_IndexByNbr.find(bodyNbr);
    if (it == m_IndexByNbr.end())
        return Body(PlaceholderNbr, u""_s, u""_s, PlaceholderType, false);
    return m_Bodies[it->second];
}

// The one lookup behind all the statistics getters; null means the catalog has no such number, and
// each getter turns that into its own fallback. The pointer stays valid after the call because
// Statistics() refers to a static index that is not changed once built.
const BodyStatistics *EphemerisBodies::Row(std::int32_t bodyNbr) const
{
    const StatisticsIndex &index = Statistics();
    const auto it = index.find(bodyNbr);
    return it == index.end() ? nullptr : &it->second;
}

// For body 1 and the ecliptic plane the geocentric set gives -6.35; the heliocentric set has no
// body 1 and gives NaN.
double EphemerisBodies::MinLatitude(std::int32_t bodyNbr, ReferencePlane plane) const
{
    const BodyStatistics *row = Row(bodyNbr);
    return row ? PlaneValue(row->MinLatitude(), plane) : NaN;
}

// Stored separately from the minimum because the two are not mirror images: geocentric Mars has
// equatorial limits of -29.092 and 27.352, so negating one does not give the other.
double EphemerisBodies::MaxLatitude(std::int32_t bodyNbr, ReferencePlane plane) const
{
    const BodyStatistics *row = Row(bodyNbr);
    return row ? PlaneValue(row->MaxLatitude(), plane) : NaN;
}

// The value is signed, and below zero means backward motion: Mercury's ecliptic minimum is
// -1.38697 in the geocentric set but 2.74341 in the heliocentric one. The sign does not stand in
// for GoesRetrograde, which is false for the lunar nodes although their minimum speeds are
// negative.
double EphemerisBodies::MinSpeed(std::int32_t bodyNbr, ReferencePlane plane) const
{
    const BodyStatistics *row = Row(bodyNbr);
    return row ? PlaneValue(row->MinSpeed(), plane) : NaN;
}

// The largest signed speed, not the largest magnitude. The Mean Node moves backward throughout,
// with ecliptic limits of -0.053 and -0.05288, so its maximum is negative and its fastest motion
// is the minimum.
double EphemerisBodies::MaxSpeed(std::int32_t bodyNbr, ReferencePlane plane) const
{
    const BodyStatistics *row = Row(bodyNbr);
    return row ? PlaneValue(row->MaxSpeed(), plane) : NaN;
}

// Ranks belong to one catalog: Jupiter is 17 in the geocentric set and 9 in the heliocentric one,
// so ranks from different sets must not be compared. The 0 for an unknown number collides with no
// rank, but it would sort ahead of rank 1.
std::int32_t EphemerisBodies::AspectRank(std::int32_t bodyNbr) const
{
    const BodyStatistics *row = Row(bodyNbr);
    return row ? row->AspectRank() : 0;
}

bool EphemerisBodies::IsUpdateNeeded(CoordinateOrigin current, CoordinateOrigin next)
{
    // Comparing the two tests works as an exclusive or: a change between two origins that are both
    // not heliocentric gives false != false, so the set can be kept. EphemerisBodiesFactory::Build
    // splits the origins by the same test, and the two must stay in step.
    return (current == CoordinateOrigin::Heliocentric) != (next == CoordinateOrigin::Heliocentric);
}

// Makes one pass over the list, letting the type decide first and the retrograde switch second.
// That switch can only remove bodies, so passing it alone gives an empty list.
std::vector<Body> EphemerisBodies::FilterBodies(bool planets, bool barycenterAsteroidsCentaurs,
                                                bool diurnalAngles, bool lunarAxes,
                                                bool onlyRetrograde, bool uranians) const
{
    std::vector<Body> result;
    for (const Body &body : m_Bodies) {
        // Starting from false keeps out any body whose type value matches none of the cases.
        bool chosen = false;
        switch (body.BodyType()) {
        case BodyType::DiurnalAngle:
            chosen = diurnalAngles;
            break;
        case BodyType::Planet:
            chosen = planets;
            break;
        case BodyType::LunarAxis:
        // The true and mean forms share one switch, so lunarAxes brings in all four geocentric
        // axis rows together.
        case BodyType::MeanLunarAxis:
            chosen = lunarAxes;
            break;
        case BodyType::Uranian:
            chosen = uranians;
            break;
        // These three types also go together: one barycenter, four asteroids and two centaurs in
        // either catalog.
        case BodyType::Barycenter:
        case BodyType::Asteroid:
        case BodyType::Centaur:
            chosen = barycenterAsteroidsCentaurs;
            break;
        // Undefined bodies are left out whatever the switches say.
        case BodyType::Undefined:
            break;
        }
        // With planets and onlyRetrograde set, the geocentric set drops the Moon and the Sun and
        // keeps eight of its ten planets. In the heliocentric catalog each row has the flag false,
        // so onlyRetrograde always leaves nothing there.
        if (chosen && onlyRetrograde && !body.GoesRetrograde())
            chosen = false;
        if (chosen)
            result.push_back(body);
    }
    return result;
}

// Calling Catalog() before the base is constructed is allowed because it is static and touches no
// member.
GeoEphemerisBodies::GeoEphemerisBodies()
    : EphemerisBodies(Catalog())
{ }

// Row order is what Bodies() and FilterBodies() show, and it follows neither number nor rank:
// Vesta, rank 10, comes after the Mean Node, rank 24. Ranks run from 1 to 33 without gaps or
// repeats, so a new row needs an unused number and a fitting rank. The returned span views a
// static vector and stays usable until static objects are destroyed at exit.
std::span<const BodyStatistics> GeoEphemerisBodies::Catalog()
{
    // Nbr, Name, ShortName, Type, GoesRetrograde, MaxAbsDegPerDay, SpeedCyclePeriod,
    // ZodiacCyclePeriod, {Equatorial, Ecliptic} of MaxLatitudeRange, MinLatitude, MaxLatitude,
    // MinSpeed and MaxSpeed, MotionMargin, MinDistance, MaxDistance, AspectRank.
    // clang-format off
    static const std::vector<BodyStatistics> rows = {
        {1000, u"Ascendant"_s, u"Asc"_s, BodyType::DiurnalAngle, false, 360, 1, 1, {47.4, 0}, {-23.507, 0}, {23.507, 0}, {200, 200}, {1600, 1600}, 1, 0, 0, 1},
        {1001, u"Medium Coeli"_s, u"MC"_s, BodyType::DiurnalAngle, false, 360, 1, 1, {47.4, 0}, {-23.507, 0}, {23.507, 0}, {330, 330}, {400, 400}, 1, 0, 0, 2},
        {1002, u"Descendant"_s, u"Desc"_s, BodyType::DiurnalAngle, false, 360, 1, 1, {47.4, 0}, {-23.507, 0}, {23.507, 0}, {200, 200}, {1600, 1600}, 1, 0, 0, 3},
        {1003, u"Imum Coeli"_s, u"IC"_s, BodyType::DiurnalAngle, false, 360, 1, 1, {47.4, 0}, {-23.507, 0}, {23.507, 0}, {330, 330}, {400, 400}, 1, 0, 0, 4},
        {1, u"Moon"_s, u"Moo"_s, BodyType::Planet, false, 15.3909, 27.321, 27.321, {58, 10.7}, {-29.85, -6.35}, {29.85, 6.35}, {3.5, 5.4}, {24.3, 21.8}, 1, 0.002339, 0.002762, 5},
        {2, u"Mercury"_s, u"Mer"_s, BodyType::Planet, true, 2.20459, 115.877, 365.256, {51.6, 8.9}, {-25.912, -5.023}, {25.676, 3.753}, {-1.49315, -1.38697}, {2.41793, 2.20369}, 1, 0.548818, 1.451768, 6},
        {3, u"Venus"_s, u"Ven"_s, BodyType::Planet, true, 1.25974, 583.924, 365.256, {56, 17.7}, {-28.305, -8.73}, {27.991, 8.861}, {-0.68297, -0.63337}, {1.37872, 1.26086}, 1, 0.264007, 1.736067, 7},
        {0, u"Sun"_s, u"Sun"_s, BodyType::Planet, false, 1.02063, 365.256, 365.256, {47.4, 0.1}, {-23.507, -0.001}, {23.507, 0.001}, {0.89248, 0.95263}, {1.11243, 1.02021}, 1, 0.983023, 1.016972, 8},
        {4, u"Mars"_s, u"Mar"_s, BodyType::Planet, true, 0.7917, 779.934, 686.98, {57.7, 11.6}, {-29.092, -6.872}, {27.352, 4.57}, {-0.4452, -0.40187}, {0.84794, 0.79152}, 1, 0.372254, 2.676724, 9},
        {5, u"Jupiter"_s, u"Jup"_s, BodyType::Planet, true, 0.24295, 398.884, 4332.59, {48.6, 3.5}, {-23.654, -1.665}, {23.663, 1.623}, {-0.14797, -0.13659}, {0.25552, 0.24291}, 1, 3.943791, 6.460333, 17},
        {6, u"Saturn"_s, u"Sat"_s, BodyType::Planet, true, 0.13097, 378.092, 10759.2, {47.6, 5.8}, {-23.028, -2.81}, {23.048, 2.796}, {-0.08972, -0.08301}, {0.14309, 0.13434}, 1, 8.001804, 11.088512, 18},
        {7, u"Uranus"_s, u"Ura"_s, BodyType::Planet, true, 0.06333, 369.656, 30685.4, {48.2, 1.7}, {-23.775, -0.819}, {23.786, 0.823}, {-0.04723, -0.04396}, {0.07099, 0.0656}, 1, 17.260441, 21.114436, 20},
        {8, u"Neptune"_s, u"Nep"_s, BodyType::Planet, true, 0.03909, 367.486, 60189, {46.3, 4.1}, {-22.471, -1.874}, {22.506, 1.866}, {-0.03067, -0.02843}, {0.04216, 0.04172}, 1, 28.806343, 31.349433, 22},
        {9, u"Pluto"_s, u"Plu"_s, BodyType::Planet, true, 0.04059, 366.742, 90465, {61.2, 35.5}, {-25.657, -17.523}, {25.054, 17.734}, {-0.0272, -0.02831}, {0.03887, 0.04054}, 1, 28.676604, 50.322179, 23},
        {55, u"Tenet"_s, u"Ten"_s, BodyType::Barycenter, true, 0.37367, 397.882, 4459.51, {47.665, 5.562}, {-23.836, -2.574}, {23.829, 2.988}, {-0.60756, -0.6061}, {0.83748, 0.83692}, Inf, 0.017977, 8.417341, 16},
        {13, u"Lunar Apogee"_s, u"LA"_s, BodyType::LunarAxis, false, 6.33556, 411.78, 3232.61, {58, 10.6}, {-28.766, -5.288}, {28.741, 5.287}, {-4.06215, -3.62293}, {7.10231, 6.38255}, 1, 0.002605, 0.002783, 14},
        {12, u"Mean Apogee"_s, u"MA"_s, BodyType::MeanLunarAxis, false, 0.11214, 411.78, 3232.61, {57.7, 10.3}, {-28.647, -5.146}, {28.621, 5.146}, {0.09567, 0.11069}, {0.12726, 0.11214}, 1, 0.00271, 0.002711, 15},
        {11, u"North Node"_s, u"NN"_s, BodyType::LunarAxis, false, 0.25807, 346.63, 6798.36, {47.4, 0}, {-23.504, 0}, {23.503, 0}, {-0.27299, -0.259}, {0.15798, 0.14513}, 1, 0.002359, 0.002781, 25},
        {10, u"Mean Node"_s, u"MN"_s, BodyType::MeanLunarAxis, false, 0.053, 346.63, 6798.36, {47.4, 0}, {-23.504, 0}, {23.502, 0}, {-0.05779, -0.053}, {-0.0485, -0.05288}, 1, 0.002569, 0.00257, 24},
        {20, u"Vesta"_s, u"Ves"_s, BodyType::Asteroid, true, 0.54431, 504, 1325.63, {55.8, 25.3}, {-27.095, -12.167}, {26.682, 12.943}, {-0.28429, -0.26631}, {0.58716, 0.54303}, 1, 1.131538, 3.591869, 10},
        {19, u"Juno"_s, u"Jun"_s, BodyType::Asteroid, true, 0.6004, 474, 1593.29, {29.7, 47.2}, {-14.595, -25.087}, {15.599, 19.446}, {-0.23088, -0.26191}, {0.60695, 0.59874}, 1, 1.026388, 4.331985, 11},
        {17, u"Ceres"_s, u"Cer"_s, BodyType::Asteroid, true, 0.46069, 466.5, 1681.52, {65.1, 34.2}, {-32.031, -16.042}, {32.909, 17.246}, {-0.26512, -0.23807}, {0.49554, 0.4607}, 1, 1.57397, 3.967443, 12},
        {18, u"Pallas"_s, u"Pal"_s, BodyType::Asteroid, true, 0.64268, 466, 1684.97, {61.1, 106.8}, {-33.59, -57.048}, {27.286, 49.923}, {-0.22617, -0.34389}, {0.58037, 0.62145}, 1, 1.171293, 4.394886, 13},
        {15, u"Chiron"_s, u"Chi"_s, BodyType::Centaur, true, 0.14774, 372.7, 18148.6, {38.4, 19.5}, {-18.45, -7.886}, {18.324, 7.771}, {-0.07601, -0.08065}, {0.14248, 0.14774}, 1, 7.362739, 19.866411, 19},
        {16, u"Pholus"_s, u"Pho"_s, BodyType::Centaur, true, 0.14254, 369.3, 32134.2, {67.8, 54}, {-26.993, -26.777}, {28.482, 26.695}, {-0.08142, -0.08104}, {0.15064, 0.13976}, 1, 7.683125, 33.027584, 21},
        {40, u"Cupido"_s, u"Cup"_s, BodyType::Uranian, true, 0.02751, 366.667, 94921.7, {46.5, 2.6}, {-22.889, -1.14}, {22.859, 1.128}, {-0.02203, -0.02092}, {0.02895, 0.02749}, 1.25, 39.79398, 42.202791, 26},
        {41, u"Hades"_s, u"Had"_s, BodyType::Uranian, true, 0.02204, 366.286, 129918.3, {45.5, 2.7}, {-22.487, -1.106}, {22.504, 1.083}, {-0.01803, -0.01718}, {0.02309, 0.022}, 1.25, 49.528395, 51.806525, 27},
        {42, u"Zeus"_s, u"Zeu"_s, BodyType::Uranian, true, 0.01875, 366.074, 163574.3, {47, 0.5}, {-23.453, -0.057}, {23.453, 0.058}, {-0.01563, -0.01482}, {0.01989, 0.01875}, 1.25, 58.127165, 60.30152, 28},
        {43, u"Kronos"_s, u"Kro"_s, BodyType::Uranian, true, 0.01708, 365.972, 186844.6, {47, 0.5}, {-23.456, -0.051}, {23.455, 0.078}, {-0.01434, -0.0136}, {0.01816, 0.01709}, 1.25, 63.616024, 66.022909, 29},
        {44, u"Apollon"_s, u"Apo"_s, BodyType::Uranian, true, 0.01568, 365.891, 210497.5, {47, 0.5}, {-23.453, -0.03}, {23.456, 0.068}, {-0.01336, -0.01262}, {0.01674, 0.0157}, 1.25, 69.282553, 71.316314, 30},
        {45, u"Admetos"_s, u"Adm"_s, BodyType::Uranian, true, 0.01495, 365.85, 225261, {47, 0.5}, {-23.456, -0.065}, {23.452, 0.025}, {-0.01266, -0.01205}, {0.01597, 0.01498}, 1.25, 72.610817, 74.644366, 31},
        {46, u"Vulkanus"_s, u"Vul"_s, BodyType::Uranian, true, 0.01423, 365.809, 241683.4, {47, 0.5}, {-23.456, -0.054}, {23.453, 0.041}, {-0.01211, -0.01149}, {0.01522, 0.01426}, 1.25, 76.238764, 78.272438, 32},
        {47, u"Poseidon"_s, u"Pos"_s, BodyType::Uranian, true, 0.01309, 365.748, 271512.5, {47, 0.5}, {-23.455, -0.032}, {23.456, 0.079}, {-0.01134, -0.01069}, {0.01389, 0.01309}, 1.25, 82.65239, 84.685937, 33},
    };

    // clang-format on
    return rows;
}

const StatisticsIndex &GeoEphemerisBodies::CatalogIndex()
{
    // Initialized once, even if several threads arrive together. If BuildIndex throws, the static
    // stays uninitialized and the next call tries again.
    static const StatisticsIndex index = BuildIndex(Catalog());
    return index;
}

// Differs from the geocentric set only in the table it passes on and the index it returns.
HelioEphemerisBodies::HelioEphemerisBodies()
    : EphemerisBodies(Catalog())
{ }

// Has Earth (14) where the geocentric table has the Sun (0), and no Moon, angles or lunar axes,
// which turns 33 rows into 24. Seen from the Sun nothing runs backward, so all minimum speeds are
// above zero, and the speed cycle equals the zodiac cycle in every row. Ranks run from 1 to 24.
std::span<const BodyStatistics> HelioEphemerisBodies::Catalog()
{
    // Nbr, Name, ShortName, Type, GoesRetrograde, MaxAbsDegPerDay, SpeedCyclePeriod,
    // ZodiacCyclePeriod, {Equatorial, Ecliptic} of MaxLatitudeRange, MinLatitude, MaxLatitude,
    // MinSpeed and MaxSpeed, MotionMargin, MinDistance, MaxDistance, AspectRank.
    // clang-format off
    static const std::vector<BodyStatistics> rows = {
        {2, u"Mercury"_s, u"Mer"_s, BodyType::Planet, false, 6.33072, 87.969, 87.969, {60.3, 14.1}, {-29.034, -7.014}, {29.035, 7.014}, {2.74898, 2.74341}, {7.13386, 6.32747}, 1, 0.307454, 0.466741, 1},
        {3, u"Venus"_s, u"Ven"_s, BodyType::Planet, false, 1.62682, 224.701, 224.701, {51.2, 6.8}, {-24.742, -3.4}, {24.742, 3.4}, {1.44537, 1.57978}, {1.78651, 1.62627}, 1, 0.718227, 0.728435, 2},
        {14, u"Earth"_s, u"Ear"_s, BodyType::Planet, false, 1.02063, 365.256, 365.256, {47.4, 0.1}, {-23.507, -0.001}, {23.507, 0.001}, {0.89248, 0.95263}, {1.11243, 1.02021}, 1, 0.983024, 1.016972, 3},
        {4, u"Mars"_s, u"Mar"_s, BodyType::Planet, false, 0.63636, 686.98, 686.98, {50.6, 3.8}, {-24.834, -1.854}, {24.834, 1.854}, {0.39925, 0.43613}, {0.66319, 0.63583}, 1, 1.38052, 1.666792, 4},
        {5, u"Jupiter"_s, u"Jup"_s, BodyType::Planet, false, 0.09217, 4332.59, 4332.59, {48, 2.9}, {-23.411, -1.33}, {23.417, 1.33}, {0.06931, 0.07529}, {0.09484, 0.09208}, 1, 4.941955, 5.462376, 9},
        {6, u"Saturn"_s, u"Sat"_s, BodyType::Planet, false, 0.03778, 10759.2, 10759.2, {47.1, 5.2}, {-22.785, -2.509}, {22.795, 2.51}, {0.02963, 0.02974}, {0.04091, 0.03777}, 1, 8.984886, 10.106603, 11},
        {7, u"Uranus"_s, u"Ura"_s, BodyType::Planet, false, 0.01306, 30685.4, 30685.4, {48.1, 1.6}, {-23.745, -0.778}, {23.752, 0.779}, {0.00975, 0.01064}, {0.01341, 0.01305}, 1, 18.253971, 20.121579, 13},
        {8, u"Neptune"_s, u"Nep"_s, BodyType::Planet, false, 0.00621, 60189, 60189, {46.2, 3.9}, {-22.416, -1.812}, {22.449, 1.804}, {0.00544, 0.00586}, {0.00667, 0.00621}, 1, 29.798131, 30.357884, 15},
        {9, u"Pluto"_s, u"Plu"_s, BodyType::Planet, false, 0.00718, 90465, 90465, {60.3, 34.5}, {-25.203, -17.164}, {24.592, 17.154}, {0.00223, 0.00251}, {0.00651, 0.00717}, 1, 29.645248, 49.350574, 16},
        {55, u"Tenet"_s, u"Ten"_s, BodyType::Barycenter, false, 0.11337, 4459.51, 4459.51, {49, 5.5}, {-23.836, -2.221}, {23.753, 3.014}, {0.02803, 0.03125}, {0.21705, 0.21393}, Inf, 0.032457, 7.455187, 10},
        {20, u"Vesta"_s, u"Ves"_s, BodyType::Asteroid, false, 0.32706, 1325.63, 1325.63, {47.9, 14.3}, {-23.048, -7.147}, {23.05, 7.147}, {0.21753, 0.22542}, {0.35271, 0.32638}, 1, 2.143569, 2.578226, 5},
        {19, u"Juno"_s, u"Jun"_s, BodyType::Asteroid, false, 0.41016, 1593.29, 1593.29, {21.9, 27.7}, {-11.138, -13.22}, {11.126, 13.216}, {0.13783, 0.13969}, {0.40313, 0.40983}, 1, 1.971201, 3.363175, 6},
        {17, u"Ceres"_s, u"Cer"_s, BodyType::Asteroid, false, 0.25632, 1681.52, 1681.52, {54.5, 21.9}, {-27.203, -10.693}, {27.205, 10.689}, {0.16677, 0.18325}, {0.28059, 0.25632}, 1, 2.540089, 2.99192, 7},
        {18, u"Pallas"_s, u"Pal"_s, BodyType::Asteroid, false, 0.46057, 1684.97, 1684.97, {23.9, 70}, {-12.266, -35.41}, {12.27, 35.417}, {0.12943, 0.12367}, {0.37525, 0.43019}, 1, 2.049925, 3.488335, 8},
        {15, u"Chiron"_s, u"Chi"_s, BodyType::Centaur, false, 0.04764, 18148.6, 18148.6, {37.4, 17.9}, {-17.818, -7.145}, {17.85, 7.15}, {0.00909, 0.00941}, {0.04648, 0.04764}, 1, 8.350282, 18.869265, 12},
        {16, u"Pholus"_s, u"Pho"_s, BodyType::Centaur, false, 0.04539, 32134.2, 32134.2, {64.2, 50.1}, {-25.97, -24.819}, {25.866, 24.854}, {0.00361, 0.00322}, {0.05062, 0.04425}, 1, 8.665122, 32.044888, 14},
        {40, u"Cupido"_s, u"Cup"_s, BodyType::Uranian, false, 0.0039, 94921.7, 94921.7, {46.5, 2.6}, {-22.862, -1.113}, {22.832, 1.101}, {0.00344, 0.00371}, {0.00422, 0.0039}, 1, 40.809777, 41.186964, 17},
        {41, u"Hades"_s, u"Had"_s, BodyType::Uranian, false, 0.00286, 129918.3, 129918.3, {45.5, 2.6}, {-22.467, -1.084}, {22.484, 1.061}, {0.00251, 0.00271}, {0.00309, 0.00286}, 1, 50.543304, 50.791578, 18},
        {42, u"Zeus"_s, u"Zeu"_s, BodyType::Uranian, false, 0.00228, 163574.3, 163574.3, {47, 0.5}, {-23.452, -0.056}, {23.452, 0.057}, {0.00197, 0.00215}, {0.00248, 0.00228}, 1, 59.1433, 59.285419, 19},
        {43, u"Kronos"_s, u"Kro"_s, BodyType::Uranian, false, 0.00201, 186844.6, 186844.6, {47, 0.5}, {-23.456, -0.051}, {23.454, 0.077}, {0.00171, 0.00187}, {0.00218, 0.00201}, 1, 64.621898, 65.017302, 20},
        {44, u"Apollon"_s, u"Apo"_s, BodyType::Uranian, false, 0.00178, 210497.5, 210497.5, {47, 0.5}, {-23.452, -0.03}, {23.455, 0.067}, {0.00152, 0.00166}, {0.00194, 0.00178}, 1, 70.299486, 70.299494, 21},
        {45, u"Admetos"_s, u"Adm"_s, BodyType::Uranian, false, 0.00167, 225261, 225261, {47, 0.5}, {-23.455, -0.064}, {23.451, 0.025}, {0.00142, 0.00155}, {0.00182, 0.00167}, 1, 73.627646, 73.627654, 22},
        {46, u"Vulkanus"_s, u"Vul"_s, BodyType::Uranian, false, 0.00156, 241683.4, 241683.4, {47, 0.5}, {-23.455, -0.053}, {23.452, 0.04}, {0.00132, 0.00144}, {0.0017, 0.00156}, 1, 77.255675, 77.255685, 23},
        {47, u"Poseidon"_s, u"Pos"_s, BodyType::Uranian, false, 0.0014, 271512.5, 271512.5, {47, 0.4}, {-23.455, -0.031}, {23.455, 0.078}, {0.00117, 0.00128}, {0.00152, 0.0014}, 1, 83.669065, 83.669075, 24},
    };

    // clang-format on
    return rows;
}

// A separate index is needed because the catalogs share body numbers with different figures:
// number 2 has an ecliptic MaxSpeed of 6.32747 here and 2.20369 in the geocentric table.
const StatisticsIndex &HelioEphemerisBodies::CatalogIndex()
{
    static const StatisticsIndex index = BuildIndex(Catalog());
    return index;
}

} // namespace Qv::SwissEphemeris
