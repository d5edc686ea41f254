// One frame step of the whole solar system: every body of
// content/bodies/solar_system.json with its orbit path, the clock moved by
// one frame of a fast-forward play (one hour per frame), the paths readied,
// the attach walk from the Earth with near/far, display types and the path
// points refreshed, on the recording null device.

#include "engine/Body.h"
#include "engine/BodyComponents.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/PathLine.h"
#include "engine/Protoforms.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "orbits/Calc.h"
#include "orbits/OrbitsComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/null/NullGfxDevice.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Caelix;

// The order of the tests decides: a parabolic orbit or a listed name makes a comet even if the
// body also has an ephemeris, and the dwarfs are picked out before depth is looked at. Depth
// counts from 0 at the sun, so an otherwise unmatched body directly under it (depth 1) is a planet
// and one below that (depth 2) a moon.
Body::BodyType TypeOf(const Plat::SceneObject& o, int depth, Calc& calc)
{
    if (o.name == "sun") return Body::BodyType::Star;
    if (calc.parabolic() || o.name == "halley" || o.name == "encke" || o.name == "churyumov" || o.name == "linear209p")
        return Body::BodyType::Comet;
    if (calc.ephemeris()) return Body::BodyType::Spacecraft;
    if (o.name == "pluto" || o.name == "ceres" || o.name == "eris" || o.name == "haumea" || o.name == "makemake")
        return Body::BodyType::Dwarf;
    return depth >= 2 ? Body::BodyType::Moon : Body::BodyType::Planet;
}

// Owns the scene and the device and makes both current for its lifetime. The raw pointers refer to
// components of the scene's objects, so they are valid until the destructor's DestroyAll.
struct SolarSystem {
    Plat::Scene scene;
    Plat::Scene* previous = nullptr;
    Plat::NullGfxDevice device;
    Plat::GfxDevice* previousDevice = nullptr;
    View* view = nullptr;
    Date* date = nullptr;
    std::vector<Body*> bodies;
    // Set by AddBodies when it meets the object named "earth". Frame starts its walk here, so the
    // content file must have that body under the sun.
    Body* earth = nullptr;

    SolarSystem()
    {
        Plat::Log::SetStderrEnabled(false);
        previous = Plat::Scene::SetCurrent(&scene);
        previousDevice = Plat::GfxDevice::SetCurrent(&device);
        auto& registry = Plat::ComponentRegistry::Global();
        // Registration comes before the load: AddBodies finds its bodies by the Calc components
        // that the loaded objects carry.
        RegisterEngineComponents(registry);
        RegisterOrbitsComponents(registry);
        RegisterBodyComponents(registry);
        Plat::SceneFile::LoadFile(std::string(CAELIX_SOURCE_DIR) + "/content/bodies/solar_system.json", scene);
        Plat::SceneObject* engineObject = scene.CreateObject("Engine");
        Engine* engine = engineObject->AddComponent<Engine>();
        date = engineObject->AddComponent<Date>();
        view = scene.CreateObject("View")->AddComponent<View>();
        engine->date = date;
        engine->view = view;
        view->engine = engine;
        Plat::SceneObject* holder = scene.CreateObject("Protoforms");
        auto* forms = holder->AddComponent<Protoforms>();
        Plat::SceneObject* templ = Plat::SceneObject::Create("PathLine", holder);
        forms->pathLine = templ->AddComponent<PathLine>();
        // Kept inactive, because this object is a template that forms->pathLine refers to and not
        // a line of the scene itself.
        templ->SetActive(false);
        if (Plat::SceneObject* sun = scene.Find("sun")) AddBodies(*sun, nullptr, 0);
        date->jd = 9000.0;
        view->target().focus().SetElement(earth);
        view->target().position().SetVector(0.0f, 0.0f, -2.0f);
        view->target().position().space(7);
        // Runs last, when every body has its type, parent and children and the view has its focus
        // and position.
        for (Body* b : bodies) b->UpdateViewDistanceMax();
    }
    ~SolarSystem()
    {
        // The objects go while this scene and device are still current, so teardown code that asks
        // for either finds them. The previous ones are put back before the members themselves are
        // destroyed.
        scene.DestroyAll(false);
        Plat::GfxDevice::SetCurrent(previousDevice);
        Plat::Scene::SetCurrent(previous);
    }

    // Walks the object tree depth first and gives each object with a Calc a Body. An object
    // without one ends the walk there: its children are not visited, even if they have a Calc of
    // their own.
    void AddBodies(Plat::SceneObject& o, Body* parent, int depth)
    {
        Calc* calc = o.GetComponent<Calc>();
        if (!calc) return;
        Body* b = o.AddComponent<Body>();
        b->id = o.name;
        b->type = TypeOf(o, depth, *calc);
        // The link is made in both directions, parent from the child and childs from the parent,
        // so the tree can be walked either way.
        if (parent) {
            b->SetParent(parent);
            parent->childs.emplace_back(b);
        }
        // Added before the recursion, so a parent stands ahead of its children in bodies, and
        // Frame readies them in that order.
        bodies.push_back(b);
        if (o.name == "earth") earth = b;
        for (std::size_t i = 0; i < o.childCount(); ++i) AddBodies(*o.GetChild(i), b, depth + 1);
    }

    // The clock moves first, so the bodies are readied and attached for the same instant. The two
    // lists are emptied before the walk fills them; otherwise the returned size would count
    // elements of earlier frames too.
    std::size_t Frame()
    {
        date->jd += 1.0 / 24.0;
        for (Body* b : bodies) b->BeforeAttachToViewIncludingChilds(*view);
        view->elements.clear();
        view->lightSources.clear();
        earth->AttachToView(view->elements, view->lightSources, *view);
        // The paths hang beside their bodies; attach them as the walk does.
        return view->elements.size();
    }
};

void BM_SolarSystemFrame(benchmark::State& state)
{
    // Built once, outside the timing, and followed by one untimed frame. The clock is not reset
    // between iterations: 1000 of them cover about 41.7 days, so the cost is averaged over
    // changing positions. The attached counter shows the last frame's value.
    SolarSystem system;
    system.Frame();
    std::size_t attached = 0;
    for (auto _ : state) attached = system.Frame();
    state.counters["bodies"] = static_cast<double>(system.bodies.size());
    state.counters["attached"] = static_cast<double>(attached);
}
BENCHMARK(BM_SolarSystemFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
