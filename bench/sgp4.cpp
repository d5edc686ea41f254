// Propagations per second of the SGP4/SDP4 propagator on one core.

#include "platform/sgp4/Geodetic.h"
#include "platform/sgp4/Orbit.h"
#include "platform/sgp4/Tle.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Plat::Sgp4;

// Turns two element lines into a propagator ready to step. Init runs only when Parse reports
// TleError::None, and the set is given no name because the propagation loop uses none.
Orbit Build(const char* l1, const char* l2)
{
    Tle tle;
    Orbit orbit;
    if (Tle::Parse("", l1, l2, tle) == TleError::None) {
        orbit.Init(tle);
    }
    return orbit;
}

// Minutes stepping through a day, as a frame loop of many satellites does.
void Run(benchmark::State& state, Orbit orbit)
{
    // The result and the clock live outside the loop, so an iteration costs one propagation plus a
    // small addition and comparison.
    TemeState out;
    double t = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orbit.Propagate(t, out));
        // The returned status and the state written through the reference are both marked as used,
        // so the optimiser can't drop the work that fills either.
        benchmark::DoNotOptimize(out);
        t += 0.37;
        // Wraps after a day: 3891 steps of 0.37 reach 1439.67 minutes, the next gives 1440.04, and
        // the clock goes back to 0.
        if (t > 1440.0) {
            t = 0.0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// At 16.06 turns a day this orbit takes about 90 minutes, well below the 225 minutes from which
// the model adds its deep-space terms.
void NearEarth(benchmark::State& state)
{
    Run(state, Build("1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87",
                     "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058"));
}

// 2.006 turns a day is a period of about 718 minutes, so this set falls on the deep-space side.
void DeepSpaceGps(benchmark::State& state)
{
    Run(state, Build("1 28129U 03058A   06175.57071136 -.00000104  00000-0  10000-3 0   459",
                     "2 28129  54.7298 324.8098 0048506 266.2640  93.1663  2.00562768 18443"));
}

// 1.008 turns a day is about 1429 minutes, close to one turn of the Earth, where the model also
// treats resonance with the Earth's rotation.
void DeepSpaceGeostationary(benchmark::State& state)
{
    Run(state, Build("1 24208U 96044A   06177.04061740 -.00000094  00000-0  10000-3 0  1600",
                     "2 24208   3.8536  80.0121 0026640 311.0977  48.3000  1.00778054 36119"));
}

void NearEarthWithGeodetic(benchmark::State& state)
{
    // The same elements as NearEarth, stepped the same way, so the difference between the two
    // timings is roughly the cost of the geodetic conversion.
    Orbit orbit = Build("1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87",
                        "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058");
    TemeState out;
    double t = 0.0;
    for (auto _ : state) {
        orbit.Propagate(t, out);
        benchmark::DoNotOptimize(Geodetic::FromTeme(out.position, out.jdUtc));
        t += 0.37;
        if (t > 1440.0) {
            t = 0.0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// Times the decoding of the text alone; no Orbit is initialised from the result.
void ParseSet(benchmark::State& state)
{
    const char* l1 = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
    const char* l2 = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667";
    Tle tle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tle::Parse("VANGUARD 1", l1, l2, tle));
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(NearEarth);
BENCHMARK(DeepSpaceGps);
BENCHMARK(DeepSpaceGeostationary);
BENCHMARK(NearEarthWithGeodetic);
BENCHMARK(ParseSet);
