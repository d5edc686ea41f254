// libFuzzer target for the body tables. The first byte chooses what the
// rest is read as: the metrics table's records (then every body's values
// are looked up), one metrics value of a chosen kind, or a scene of bodies
// and their orbit components like content/bodies/solar_system.json (then
// every body is checked and, when its values pass, placed at a few dates).
// Checks memory safety and that no reader throws or loops without end.

#include "engine/Body.h"
#include "engine/BodyComponents.h"
#include "engine/BodyMetricsTable.h"
#include "engine/EngineComponents.h"
#include "orbits/Calc.h"
#include "orbits/OrbitsComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        Plat::Log::SetStderrEnabled(false);
        Caelix::RegisterOrbitsComponents(Plat::ComponentRegistry::Global());
        Caelix::RegisterEngineComponents(Plat::ComponentRegistry::Global());
        Caelix::RegisterBodyComponents(Plat::ComponentRegistry::Global());
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Plat::Scene scene;
    Plat::Scene* previous = Plat::Scene::SetCurrent(&scene);
    switch (data[0] % 3) {
    case 0: {
        auto* table = scene.CreateObject("Table")->AddComponent<Caelix::BodyMetricsTable>();
        if (table->LoadRecords(text)) {
            for (auto& [id, params] : table->bodyIDDict()) {
                (void)params;
                (void)Caelix::BodyMetricsTable::GetBodyParam<Caelix::BodyMetricsTable::Params::Mass>(id);
            }
        }
        break;
    }
    case 1: {
        const char* const kinds[] = {"Caelix.BodyMetricsTable.Params.Mass",
                                     "Caelix.BodyMetricsTable.Params.SurfaceGravity",
                                     "Caelix.BodyMetricsTable.Params.SurfaceTemperature", "Unknown"};
        const std::string_view kind = kinds[size % 4];
        if (auto value = Caelix::BodyMetricsTable::MakeKind(kind, text))
            (void)Caelix::BodyMetricsTable::KindName(*value);
        break;
    }
    default: {
        Plat::SceneFile::LoadText(text, scene, "fuzz");
        std::vector<Caelix::Body*> bodies;
        scene.FindObjectsOfType<Caelix::Body>(bodies, true);
        for (Caelix::Body* body : bodies) {
            Caelix::Calc* calc = body->calc();
            if (!calc || calc->FindBadField()) continue;
            for (double day : {-36525.0, 0.0, 9000.5}) calc->SetJD(day);
        }
        break;
    }
    }
    scene.DestroyAll(false);
    Plat::Scene::SetCurrent(previous);
    return 0;
}
