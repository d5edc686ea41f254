// libFuzzer target: arbitrary text as a downloaded list of element sets,
// split and finished by both updaters (the main list and the station
// history), with the checksum report and look-ups by id and date. Checks
// memory safety and that the lists stay index-aligned.

#include "orbits/CalcTLEUpdater.h"
#include "orbits/CalcTLEUpdaterISS.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        Plat::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> ids, lines1, lines2;
    Caelix::CalcTLEUpdater::TLEDataParse(text, ids, lines1, lines2);
    if (ids.size() != lines1.size() || ids.size() != lines2.size()) __builtin_trap();

    Plat::Scene scene;
    Plat::Scene* previous = Plat::Scene::SetCurrent(&scene);
    Plat::SceneObject* object = scene.CreateObject("Updater");
    auto* updater = object->AddComponent<Caelix::CalcTLEUpdater>();
    auto* station = object->AddComponent<Caelix::CalcTLEUpdaterISS>();
    std::string l1, l2;
    if (updater->FinalizeData(text)) {
        updater->LogWrongChecksums();
        if (updater->tleIDs.size() != updater->tleLines1.size()) __builtin_trap();
        for (const std::string& id : updater->tleIDs) (void)updater->Get(id, l1, l2, 0.0);
    }
    if (station->FinalizeData(text)) {
        if (station->tleJDs.size() != station->tleIDs.size()) __builtin_trap();
        for (double day : {-1e9, 0.0, 6600.5, 1e9}) (void)station->Get("iss", l1, l2, day);
    }
    (void)updater->Get("iss", l1, l2, 6600.0);
    scene.DestroyAll(false);
    Plat::Scene::SetCurrent(previous);
    return 0;
}
