// The name search on the program's main scene with the catalogues the build
// makes: building the search list at start (every body, the Messier
// objects, the Milky Way, the 88 constellations and the named and
// designated stars; target under 50 ms), one six-character query over that
// list (a typo, so every name is ranked; target under one frame, 16 ms, on
// one core), and the same query over a list holding every catalogue star
// (112,007 targets, each with its catalogue name and proper name) to show
// the cost grows with the list, not with the catalogue.

#include "bench/MainSceneLoad.h"
#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/storage/PackedData.h"
#include "sky/StarsGroup.h"
#include "ui/search/SearchNames.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Caelix::UI::SearchNames;

// The main scene, stepped once so that the engine has started.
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
        SearchNames::Reset();
    }
    Plat::PackedData::SetRoot({});
}

void BM_SearchListInit(benchmark::State& state)
{
    WithMainScene(state, [&](Caelix::View& view) {
        for (auto _ : state) {
            SearchNames::Reset();
            SearchNames::Init(view);
        }
        state.counters["targets"] = static_cast<double>(SearchNames::list().targets.size());
    });
}
BENCHMARK(BM_SearchListInit)->Unit(benchmark::kMillisecond);

void BM_SearchQuery(benchmark::State& state)
{
    WithMainScene(state, [&](Caelix::View& view) {
        SearchNames::Init(view);
        const char* queries[] = {"betelg", "satrun"};
        std::size_t i = 0;
        for (auto _ : state) benchmark::DoNotOptimize(SearchNames::Search(view, queries[i++ & 1]));
        state.counters["targets"] = static_cast<double>(SearchNames::list().targets.size());
    });
}
BENCHMARK(BM_SearchQuery)->Unit(benchmark::kMillisecond);

void BM_SearchEveryStar(benchmark::State& state)
{
    WithMainScene(state, [&](Caelix::View& view) {
        Caelix::Stars::StarsGroup* stars = view.elementsAll.starsGroup;
        if (!stars) {
            state.SkipWithError("no star catalogue");
            return;
        }
        const Caelix::Stars::StarsData& data = stars->stars.data;
        SearchNames::SortedList list;
        for (int id = 0; id < data.starCount(); ++id) {
            SearchNames::SearchTarget& t = list.AddTarget();
            t.SetElement(stars, id);
            t.UpdateNames();
            const int hip = data.starHIPIDs[static_cast<std::size_t>(id)];
            t.AddNameManual(hip > 0 ? "hip " + std::to_string(hip) : "star " + std::to_string(id), 0);
        }
        const char* queries[] = {"betelg", "satrun"};
        std::size_t i = 0;
        for (auto _ : state) list.SortByInput(queries[i++ & 1]);
        state.counters["targets"] = static_cast<double>(list.targets.size());
    });
}
BENCHMARK(BM_SearchEveryStar)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
