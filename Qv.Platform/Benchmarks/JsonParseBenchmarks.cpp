#include <Qv.Platform/JsonReader.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

namespace Json = Qv::Platform::Json;

// A locations file of the given number of places, as the store writes it.
std::string LocationsText(std::int64_t places)
{
    std::string text = "[";
    for (std::int64_t i = 0; i < places; ++i) {
        if (i > 0)
            text += ',';
        text += R"({"Name":"Place )" + std::to_string(i)
                + R"(","TimeZoneId":"Europe/Zurich","Latitude":47.3769,"Longitude":8.5417,)"
                + R"("Height":408.25})";
    }
    text += ']';
    return text;
}

// The program's parse, with its depth limit and NUL check.
void BM_JsonParse_Checked(benchmark::State &state)
{
    const std::string text = LocationsText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::Parse(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_JsonParse_Checked)->Arg(100000)->Unit(benchmark::kMillisecond);

// The JSON library's parse alone, the baseline.
void BM_JsonParse_Plain(benchmark::State &state)
{
    const std::string text = LocationsText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::Value::parse(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_JsonParse_Plain)->Arg(100000)->Unit(benchmark::kMillisecond);

// Both in turn within one run, so that the ratio holds on a busy machine; it should stay below
// 1.5.
void BM_JsonParse_CheckedOverPlain(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const std::string text = LocationsText(state.range(0));
    Clock::duration checked{};
    Clock::duration plain{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Json::Parse(text));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(Json::Value::parse(text));
        checked += middle - start;
        plain += Clock::now() - middle;
    }
    state.counters["ratio"] = double(checked.count()) / double(plain.count());
}
BENCHMARK(BM_JsonParse_CheckedOverPlain)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
