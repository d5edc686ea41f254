// Invariant number text on the per-frame label paths: general float text,
// grouped custom patterns and the tolerant float parse.

#include "platform/format/Format.h"

#include <benchmark/benchmark.h>

namespace {

void GeneralFloat(benchmark::State& state)
{
    float v = 1234.5678f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Plat::Format::General(v));
        // Moving the value on each pass gives the formatter changing digits instead of one
        // constant input.
        v += 0.37f;
    }
}
BENCHMARK(GeneralFloat);

void GeneralDouble(benchmark::State& state)
{
    double v = 9512.123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Plat::Format::General(v));
        v += 0.37;
    }
}
BENCHMARK(GeneralDouble);

void CustomGrouped(benchmark::State& state)
{
    double v = 1234567.891;
    for (auto _ : state) {
        // The pattern has blanks between groups of three digit places, a forced last integer digit
        // and at most two decimals.
        benchmark::DoNotOptimize(Plat::Format::Custom(v, "### ### ### ### ### ### ##0.##"));
        v += 1.37;
    }
}
BENCHMARK(CustomGrouped);

void TryParseFloat(benchmark::State& state)
{
    float out = 0;
    for (auto _ : state) {
        // The input has blanks at both ends, a sign and an exponent, and stands for -12345680.
        // Both the success result and the parsed value are kept alive, so neither can be optimised
        // away.
        benchmark::DoNotOptimize(Plat::Format::TryParse(" -1.234568E+07 ", out));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(TryParseFloat);

}  // namespace
