// Main-thread time of one frame while the Earth's cut-away opens: the five
// shells' opening tweens advance and turn the half spheres. When the wedges
// are fully open the cut-away is closed and opened again, which reuses the
// pooled shells and rebuilds their faces on the shared cube-sphere meshes
// (target: under 2 ms a frame).

#include "engine/Body.h"
#include "engine/EngineComponents.h"
#include "engine/ModelPlanet.h"
#include "engine/View.h"
#include "orbits/Calc.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "render/PlanetStructure.h"
#include "render/base/CubeSphereSource.h"
#include "testing/TestHost.h"
#include "view_addons/PlanetStructureAddon.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace PS = Caelix::ViewAddons::PlanetStructure;

void BM_EarthCutAwayOpeningFrame(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::SceneManager::SetContentRoot(std::string(CAELIX_SOURCE_DIR) + "/content");
    {
        Plat::Testing::TestHost host;
        Caelix::RegisterEngineComponents(host.registry());
        Plat::SceneObject::Create("CubeSphereSource")->AddComponent<CubeSphereSource>();
        Plat::SceneObject::Create("Structure")->AddComponent<Caelix::PlanetStructure>();
        auto* view = Plat::SceneObject::Create("View")->AddComponent<Caelix::View>();
        Plat::SceneObject* earthObject = Plat::SceneObject::Create("earth");
        earthObject->AddComponent<Caelix::Calc>();
        auto* earth = earthObject->AddComponent<Caelix::Body>();
        earth->id = "earth";
        earth->modelPlanet = Plat::SceneObject::Create("Model", earthObject)->AddComponent<Caelix::ModelPlanet>();
        auto* model = Plat::SceneObject::Create("CutAway")->AddComponent<PS::PlanetStructureModel>();
        auto* addon = Plat::SceneObject::Create("Addon")->AddComponent<PS::PlanetStructureAddon>();
        addon->modelStructure = model;
        addon->Init(*view);
        addon->SetTarget(earth->selfTarget());
        model->sceneObject().SetActive(true);  // as with the planet shown in a view group
        int frames = 0;
        for (auto _ : state) {
            if (++frames == 200) {  // past the last wedge's opening
                frames = 0;
                addon->ClearTarget();
                addon->SetTarget(earth->selfTarget());
                model->sceneObject().SetActive(true);
            }
            host.Step(1);
        }
        state.counters["shells"] = static_cast<double>(model->layers.size());
    }
    Plat::SceneManager::SetContentRoot("");
}
BENCHMARK(BM_EarthCutAwayOpeningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
