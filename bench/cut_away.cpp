// Main-thread time of one frame while the Earth's cut-away opens: the five
// shells' opening tweens advance and turn the half spheres. When the wedges
// are fully open the cut-away is closed and opened again, which reuses the
// pooled shells and rebuilds their faces on the shared cube-sphere meshes
// (target: under 2 ms a frame). The second case opens the main scene's Earth.

#include "bench/MainSceneLoad.h"
#include "engine/Body.h"
#include "engine/EngineComponents.h"
#include "engine/ModelPlanet.h"
#include "engine/View.h"
#include "orbits/Calc.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PackedData.h"
#include "render/PlanetStructure.h"
#include "render/base/CubeSphereSource.h"
#include "testing/TestHost.h"
#include "view_addons/cutaway/PlanetStructureAddon.h"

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

// The same in the program's main scene, as the explore screen opens the
// Earth: the camera near the Earth, the scene's cut-away add-on on and handed
// the Earth every frame; each iteration is one whole frame step (view update,
// the shells following the planet model, the opening tweens). Reopened after
// the last wedge's opening, so every measured frame is one of an opening.
void BM_MainSceneEarthCutAwayOpeningFrame(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
    {
        Plat::Testing::TestHost host;
        auto* engine = BenchKit::LoadMainScene(host, state);
        Plat::SceneObject* o = engine ? host.scene().Find("Main/Engine/View/Addons/PlanetStructure") : nullptr;
        auto* addon = o ? o->GetComponent<PS::PlanetStructureAddon>() : nullptr;
        if (engine && !addon) state.SkipWithError("the main scene has no cut-away add-on");
        if (addon) {
            Caelix::View& view = *engine->view;
            Caelix::Body* earth = view.elementsAll.bodyIDDict.at("earth");
            view.target().focus().SetElement(earth);
            view.target().position().SetSphere(270.0f, 15.0f, 3.2f);
            view.target().position().space(7);
            view.target().SetRotationTowardsCenter();
            o->SetActive(true);
            host.Step(10);
            int frames = 0;
            for (auto _ : state) {
                if (++frames == 200) {  // past the last wedge's opening
                    frames = 0;
                    addon->ClearTarget();
                }
                addon->SetTarget(earth->selfTarget());
                host.Step(1);
            }
            state.counters["shells"] =
                addon->modelStructure ? static_cast<double>(addon->modelStructure->layers.size()) : 0.0;
        }
    }
    Plat::PackedData::SetRoot({});
}
BENCHMARK(BM_MainSceneEarthCutAwayOpeningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
