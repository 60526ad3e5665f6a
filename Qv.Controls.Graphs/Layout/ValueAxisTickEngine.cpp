#include "ValueAxisTickEngine.h"

#include <algorithm>
#include <cmath>

namespace Qv::Controls::Graphs::Layout {

namespace {

constexpr double EmphasisFractions[] = {1.0 / 6, 1.0 / 5, 1.0 / 4, 1.0 / 3, 1.0 / 2, 1.0, 2.0};
constexpr double Mantissas[] = {1.0, 2.0, 2.5, 5.0};
constexpr int MaxDecimals = 10;

// Ties to even, as the current rounding mode is to nearest.
double RoundEven(double v)
{
    return std::nearbyint(v);
}

bool IsWhole(double v)
{
    return std::abs(v - RoundEven(v)) <= 1e-9;
}

} // namespace

QString ValueAxisTickEngine::ValueTick::ToString() const
{
    return QStringLiteral("ValueTick { Value = %1, Label = %2 }")
        .arg(Internal::DoubleText(Value), Label.value_or(QString()));
}

int ValueAxisTickEngine::MaxLabels(double heightPixels)
{
    return std::max(2, Internal::ClampToInt<int>(std::trunc(heightPixels / 26.0), 0, 1 << 20));
}

double ValueAxisTickEngine::SelectStep(double min, double max, double heightPixels,
                                       std::optional<double> preferredStep,
                                       std::optional<double> emphasisStep)
{
    const double span = max - min;
    const int maxLabels = MaxLabels(heightPixels);
    const double cap = std::min(maxLabels, 16);
    const auto fits = [&](std::optional<double> s) {
        if (!s || !(*s > 0.0) || !std::isfinite(*s))
            return false;
        const double intervals = span / *s;
        return intervals >= 2.0 && intervals <= cap;
    };
    if (fits(preferredStep))
        return *preferredStep;
    if (emphasisStep && *emphasisStep > 0.0 && std::isfinite(*emphasisStep)) {
        for (double f : EmphasisFractions) {
            if (fits(*emphasisStep * f))
                return *emphasisStep * f;
        }
    }
    const double raw = span / maxLabels;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : Mantissas) {
        if (magnitude * m >= raw)
            return magnitude * m;
    }
    return magnitude * 10.0;
}

int ValueAxisTickEngine::LabelDecimals(double step)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return 0;
    int p;
    if (step >= 1.0) {
        if (std::abs(step - RoundEven(step)) <= step * 1e-9)
            return 0;
        p = 1;
    } else {
        // Clamped before the cast: a step that underflows makes -log10 infinite.
        p = Internal::ClampToInt<int>(std::ceil(-std::log10(step)), 0, MaxDecimals);
    }
    while (p < MaxDecimals && !IsWhole(std::pow(10.0, p) * step))
        ++p;
    return std::min(p, MaxDecimals);
}

QString ValueAxisTickEngine::FormatLabel(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, MaxDecimals);
    if (std::abs(value) < 1e16) {
        const double scale = std::pow(10.0, decimals);
        value = RoundEven(value * scale) / scale;
    }
    if (value == 0.0)
        value = 0.0; // no minus sign on zero
    return QString::number(value, 'f', decimals);
}

std::vector<ValueAxisTickEngine::ValueTick>
ValueAxisTickEngine::Generate(double min, double max, double heightPixels,
                              std::optional<double> preferredStep,
                              std::optional<double> emphasisStep)
{
    if (!(min < max) || !(heightPixels > 0.0) || !std::isfinite(min) || !std::isfinite(max))
        return {};
    const double step = SelectStep(min, max, heightPixels, preferredStep, emphasisStep);
    if (!(step > 0.0) || !std::isfinite(step))
        return {};
    const int decimals = LabelDecimals(step);
    const int limit = MaxLabels(heightPixels) + 2;
    std::vector<ValueTick> ticks;
    ticks.reserve(static_cast<std::size_t>(limit) * 2 + 1);
    double f = std::ceil(min / step) * step;
    for (int i = 0; f <= max + step * 1e-9 && i < limit; ++i, f += step) {
        const double g = RoundEven(f / step) * step;
        const double h = g - step * 0.5;
        if (min <= h && h <= max)
            ticks.push_back(ValueTick{h, std::nullopt});
        if (min <= g && g <= max)
            ticks.push_back(ValueTick{g, FormatLabel(g, decimals)});
    }
    if (!ticks.empty() && ticks.back().Label && ticks.back().Value + step * 0.5 <= max)
        ticks.push_back(ValueTick{ticks.back().Value + step * 0.5, std::nullopt});
    return ticks;
}

bool ValueAxisTickEngine::IsEmphasized(double value, std::optional<double> emphasisStep, double min,
                                       double max, bool emphasizeZero)
{
    if (!std::isfinite(value))
        return false;
    const double tolerance = std::abs(max - min) * 1e-9;
    if (value <= min + tolerance || value >= max - tolerance)
        return false;
    if (emphasizeZero && std::abs(value) <= tolerance)
        return true;
    if (!emphasisStep || !(*emphasisStep > 0.0) || !std::isfinite(*emphasisStep))
        return false;
    const double q = value / *emphasisStep;
    return std::abs(q - RoundEven(q)) <= 1e-9;
}

} // namespace Qv::Controls::Graphs::Layout
