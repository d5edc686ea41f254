// The search screen's browse tree on the program's main scene with the
// catalogues the build makes: building it at start (every planet, dwarf
// planet, comet, spacecraft, Messier object, the first 100 primary stars,
// every constellation and the single cells; target under 20 ms), and
// opening the path to a moon (the depth-first find that refills the moons
// column; a click's cost).

#include "app/explore/SearchDataRoot.h"
#include "bench/MainSceneLoad.h"
#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/storage/PackedData.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

namespace Data = Caelix::SKV3::UI::Screens::Components::Search::Panels::Data;

template <class Body>
void WithMainScene(benchmark::State& state, Body body)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoot(std::string(CAELIX_SOURCE_DIR) + "/content");
    BenchKit::UseBuiltCatalogues();
    {
        Plat::Testing::TestHost host;
        auto* engine = BenchKit::LoadMainScene(host, state);
        if (Caelix::View* view = engine ? engine->view.get() : nullptr) {
            host.Step(2);
            body(*view);
        }
    }
    Plat::PackedData::SetRoot({});
}

void BM_SearchTreeBuild(benchmark::State& state)
{
    WithMainScene(state, [&](Caelix::View& view) {
        std::size_t cells = 0;
        for (auto _ : state) {
            auto root = std::make_unique<Data::Root>();
            root->Init(view, nullptr, nullptr);
            root->SetStartingPoint(Data::Root::Type::SolarSystem, nullptr);
            cells = root->panelMajorStars->cells.size() + root->panelConstellations->cells.size() +
                    root->panelMessier->cells.size() + root->panelComets->cells.size();
            benchmark::DoNotOptimize(root.get());
        }
        state.counters["cells"] = static_cast<double>(cells);
    });
}
BENCHMARK(BM_SearchTreeBuild)->Unit(benchmark::kMillisecond);

void BM_SearchTreePathToMoon(benchmark::State& state)
{
    WithMainScene(state, [&](Caelix::View& view) {
        Data::Root root;
        root.Init(view, nullptr, nullptr);
        auto moon = view.elementsAll.bodyIDDict.find("titan");
        auto other = view.elementsAll.bodyIDDict.find("phobos");
        if (moon == view.elementsAll.bodyIDDict.end() || other == view.elementsAll.bodyIDDict.end()) {
            state.SkipWithError("no titan or phobos in the scene");
            return;
        }
        const Caelix::Element::Target a(static_cast<Caelix::Element*>(moon->second));
        const Caelix::Element::Target b(static_cast<Caelix::Element*>(other->second));
        std::size_t i = 0;
        for (auto _ : state) root.SetStartingPoint(Data::Root::Type::SolarSystem, (i++ & 1) ? a : b);
        state.counters["columns"] = static_cast<double>(root.openedPanels.size());
    });
}
BENCHMARK(BM_SearchTreePathToMoon)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
