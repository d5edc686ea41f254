// Cost of one position for each orbit kind, and of every body of the
// solar-system content at one date.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orbits/CalcEarth.h"
#include "orbits/CalcElliptic.h"
#include "orbits/CalcEphemeris.h"
#include "orbits/CalcParabolic.h"
#include "orbits/CalcPluto.h"
#include "orbits/OrbitsComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"

namespace {

// A scene of its own with the content bodies loaded once.
struct Bodies {
    // Declared before the pointer list, so it is destroyed after it; the pointers refer to
    // components that live in this scene.
    Plat::Scene scene;
    std::vector<Caelix::Calc*> calcs;

    Bodies()
    {
        // The scene is made current and the component types are registered before the files are
        // loaded, so both are in place when the bodies are made.
        Plat::Scene::SetCurrent(&scene);
        Caelix::RegisterOrbitsComponents(Plat::ComponentRegistry::Global());
        for (const char* file : {"solar_system.json", "spacecraft.json"}) {
            Plat::SceneFile::LoadFile(std::string(CAELIX_SOURCE_DIR) + "/content/bodies/" + file, scene);
        }
        // Filled once, after both files; a body added to the scene later would not be in the list.
        scene.FindObjectsOfType<Caelix::Calc>(calcs, true);
    }
    // Runs before the members are destroyed, so no current scene is set while this one is taken
    // down.
    ~Bodies() { Plat::Scene::SetCurrent(nullptr); }

    template <class T>
    T* Find(const char* path)
    {
        // A missing object and an object without a T both give null, so callers need a single
        // check.
        Plat::SceneObject* o = scene.Find(path);
        return o != nullptr ? o->GetComponent<T>() : nullptr;
    }
};

Bodies& Content()
{
    // Built on the first call and shared by the benchmarks of this file. They call it ahead of
    // their timed loops, which keeps loading out of the results, but changes to a body carry over
    // to later runs.
    static Bodies bodies;
    return bodies;
}

template <class T>
void PositionOf(benchmark::State& state, const char* path)
{
    T* calc = Content().Find<T>(path);
    if (calc == nullptr) {
        state.SkipWithError("body missing from the content");
        return;
    }
    double day = 9000.0;
    for (auto _ : state) {
        // The date moves on by 0.37 after each call, so no two iterations in a row ask for the
        // same position; after 100 iterations the day is about 9037.
        calc->CalcJDPosition(day, calc->position);
        benchmark::DoNotOptimize(calc->position.vector());
        day += 0.37;
    }
}

// Each wrapper pairs a path with the component type expected there; if the content gives that body
// another type, the benchmark reports an error instead of a time.
void Elliptic(benchmark::State& s) { PositionOf<Caelix::CalcElliptic>(s, "sun/mars"); }
void EllipticComet(benchmark::State& s) { PositionOf<Caelix::CalcElliptic>(s, "sun/halley"); }
void EllipticMoonWithAxialMatrix(benchmark::State& s) { PositionOf<Caelix::CalcElliptic>(s, "sun/jupiter/io"); }
void Earth(benchmark::State& s) { PositionOf<Caelix::CalcEarth>(s, "sun/earth"); }
void Pluto(benchmark::State& s) { PositionOf<Caelix::CalcPluto>(s, "sun/pluto"); }
void NearParabolic(benchmark::State& s) { PositionOf<Caelix::CalcParabolic>(s, "sun/sidingspring"); }
void Ephemeris(benchmark::State& s) { PositionOf<Caelix::CalcEphemeris>(s, "voyager2"); }

// What a frame costs when the date changed: SetJD on every body (positions
// and spins).
void WholeSolarSystem(benchmark::State& state)
{
    Bodies& bodies = Content();
    double day = 9000.0;
    for (auto _ : state) {
        for (Caelix::Calc* calc : bodies.calcs) {
            // Bodies that don't allow the date are passed over, so the work in an iteration can
            // change as the day advances.
            if (calc->IsJDAllowed(day)) {
                calc->SetJD(day);
            }
        }
        benchmark::ClobberMemory();
        day += 0.01;
    }
    // Counts all loaded bodies, including those passed over for their date.
    state.counters["bodies"] = static_cast<double>(bodies.calcs.size());
}

BENCHMARK(Elliptic);
BENCHMARK(EllipticComet);
BENCHMARK(EllipticMoonWithAxialMatrix);
BENCHMARK(Earth);
BENCHMARK(Pluto);
BENCHMARK(NearParabolic);
BENCHMARK(Ephemeris);
BENCHMARK(WholeSolarSystem);

}  // namespace
