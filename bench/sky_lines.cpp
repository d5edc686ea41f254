// Lines on the sky per frame: the 88 constellation figures, the boundaries
// and one full sky grid (81 lines) updated as in one frame of the view: the
// statistics step of the figures and boundaries (activation and materials)
// and the width step of all three. "Steady" keeps the camera; "Zooming"
// changes the field of view every frame, so every quad of every line is
// rewritten in place (target: under 0.2 ms on one core). The catalogue and
// constellation data are the ones the build makes (tools/stars); the
// graphics device is the recording null device.

#include "engine/Element.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "sky/ConstellationLines.h"
#include "sky/SphereGrid.h"
#include "sky/StarsCatalogueFile.h"
#include "sky/StarsGroup.h"
#include "testing/TestHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace Caelix;

std::string Generated(const char* file)
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "generated" / "stars" / file).string();
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void SkyLines(benchmark::State& state, bool zooming)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::Testing::TestHost host;
    Plat::Screen::SetResolution(1920, 1080);
    View* view = Plat::SceneObject::Create("View")->AddComponent<View>();
    view->pointerEvents = view->sceneObject().AddComponent<PointerEvents>();
    auto* group = Plat::SceneObject::Create("Stars")->AddComponent<Stars::StarsGroup>();
    if (!Stars::LoadStarsCatalogueFile(Generated("stars.cat"), group->stars.data) ||
        !group->constellations.data.LoadConstellationData(ReadAll(Generated("constellations.json")))) {
        state.SkipWithError("star catalogue not built");
        return;
    }
    group->constellations.starsGroup = group;
    group->view = view;
    auto* figures = Plat::SceneObject::Create("Figures")->AddComponent<Stars::ConstellationAsterismLinesSphere>();
    figures->starsGroup = group;
    auto* boundaries = Plat::SceneObject::Create("Boundaries")->AddComponent<Stars::ConstellationBoundaryLines>();
    boundaries->starsGroup = group;
    auto* frame = Plat::SceneObject::Create("Equator")->AddComponent<Element>();
    auto* grid = Plat::SceneObject::Create("Grid")->AddComponent<ViewAddons::SphereGrid::SphereGridLines>();
    grid->rotationElement = frame;
    grid->type = ViewAddons::SphereGrid::SphereGridLines::Type::FullSphereGrid;

    long long frames = 0;
    std::size_t quads = 0;
    for (auto _ : state) {
        ++frames;
        if (zooming) {
            const float fov = (frames & 1) ? 40.0f : 41.0f;
            view->camera().fov = fov;
            view->camera().tan = std::tan(fov * 0.5f * 3.14159265f / 180.0f);
        }
        figures->FinalizeStats();
        boundaries->FinalizeStats();
        figures->UpdateLineWidth(view->camera().tan, 1080.0f, view->lineDPIScreenScale);
        boundaries->UpdateLineWidth(view->camera().tan, 1080.0f, view->lineDPIScreenScale);
        grid->FinalizeAndDraw(*view);
    }
    for (const auto* set : {&figures->lines, &boundaries->lines, &grid->lines})
        for (const auto& l : *set) quads += l->lineNormals.size();
    state.counters["lines"] =
        static_cast<double>(figures->lines.size() + boundaries->lines.size() + grid->lines.size());
    state.counters["quads"] = static_cast<double>(quads);
}

void Steady(benchmark::State& state) { SkyLines(state, false); }
void Zooming(benchmark::State& state) { SkyLines(state, true); }

}  // namespace

BENCHMARK(Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(Zooming)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
