// libFuzzer target: the input is loaded as a scene file with the clock and
// orbit components registered, then every calculation component is dated.
// Checks memory safety and that no field reader or computation throws or
// loops without end on hostile values.
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I<repo> \
//     -DHAS_STRING_VIEW=1 -DONLY_C_LOCALE=1 -DUSE_OS_TZDB=1 \
//     orbits/tests/fuzz/OrbitsSceneFuzz.cpp orbits/*.cpp engine/base/*.cpp \
//     platform/core/*.cpp platform/math/*.cpp platform/time/*.cpp platform/format/*.cpp \
//     platform/services/*.cpp -lfmt -ldate-tz

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "orbits/Calc.h"
#include "orbits/Calculations.h"
#include "orbits/OrbitsComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        Plat::Log::SetStderrEnabled(false);
        Caelix::RegisterOrbitsComponents(Plat::ComponentRegistry::Global());
        return true;
    }();
    (void)ready;
    Plat::Scene scene;
    Plat::Scene* previous = Plat::Scene::SetCurrent(&scene);
    Plat::SceneFile::LoadText(std::string_view(reinterpret_cast<const char*>(data), size), scene, "fuzz");
    std::vector<Caelix::Calc*> calcs;
    scene.FindObjectsOfType<Caelix::Calc>(calcs, true);
    for (Caelix::Calc* calc : calcs) {
        calc->ValidateCalc();
        for (double day : {-1e6, 0.0, 12345.6}) {
            if (calc->IsJDAllowed(day)) {
                calc->SetJD(day);
            }
        }
        Caelix::MDist mean;
        Caelix::Calculations::CalculateMeanOrbitalDistance(*calc, mean, 0.0);
        (void)Caelix::Calculations::CalculateNearestPerihelion(*calc, 0.0);
    }
    Plat::Scene::SetCurrent(previous);
    return 0;
}
