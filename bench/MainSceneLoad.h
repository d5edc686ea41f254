#pragma once
// Loads the program's main scene into a test host for the frame benchmarks:
// everything registered, packed data read from the repository's content.
// Returns the application engine, or null (after SkipWithError) when the
// scene did not load; change-only updating is switched off so every frame is
// a full recomputation. CAELIX_BENCH_SCENE, when set, names another scene
// file to load in its place (to compare scene settings side by side).

#include "app/shell/SKV3Engine.h"
#include "apps/caelix/ProgramComponents.h"
#include "platform/core/SceneObject.h"
#include "sky/DSOMaker.h"
#include "sky/StarsGroup.h"
#include "testing/TestHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace BenchKit {

// The star field and the deep-sky objects read the catalogues the build
// makes (beside the benchmarks' folder), as the program has them.
inline void UseBuiltCatalogues()
{
    std::error_code ec;
    const std::filesystem::path generated =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "generated";
    Caelix::Stars::StarsGroup::CatalogueFile() = (generated / "stars" / "stars.cat").string();
    Caelix::DeepSpace::DSOMaker::CatalogueFile() = (generated / "dso" / "dso.json").string();
}

inline Caelix::SKV3::SKV3Engine* LoadMainScene(Plat::Testing::TestHost& host, benchmark::State& state)
{
    Caelix::Program::RegisterEverything(host.registry(), host.templates());
    const char* other = std::getenv("CAELIX_BENCH_SCENE");
    std::ifstream in(other && *other ? std::string(other)
                                     : std::string(CAELIX_SOURCE_DIR) + "/content/scenes/main.json");
    std::stringstream text;
    text << in.rdbuf();
    Plat::SceneObject* engineObject = nullptr;
    if (host.LoadSceneText(text.str())) engineObject = host.scene().Find("Main/Engine");
    auto* engine = engineObject ? engineObject->GetComponent<Caelix::SKV3::SKV3Engine>() : nullptr;
    if (!engine || !engine->view) {
        state.SkipWithError("main scene did not load");
        return nullptr;
    }
    engine->autoUpdateOnlyOnChange = false;
    return engine;
}

}  // namespace BenchKit
