// The view update on a synthetic scene: bodies at distances from kilometres
// to light years, each with a group of 25 plain members around it, one full
// update per iteration after a warm-up frame. The argument is the number of
// elements (26 per body: 5,200 is 200 bodies and 5,000 members); the
// "perElement" counter is the time of an update divided by the elements
// attached, which should stay flat from 1,000 to 100,000. The scene keeps
// its kind as it grows: the bodies fill more rows rather than sharing
// places, so the members of one body mingle in depth only with each other
// and the share of the depth order that changes per frame stays the same
// (about 0.6% of the places with the moving camera at every size).
// BM_ViewUpdate keeps the camera still. BM_ViewUpdateMovingCamera moves it
// a little round the root every frame, looking at the root, with the members
// a little off their grid, so the depth order changes a little each frame.
// BM_ViewUpdateCircle adds two bodies whose hiding rule goes round in a
// circle, so no order of them holds and every frame sorts anew.

#include "bench/AllocationCounter.h"
#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/PointerEvents.h"
#include "engine/PointerInput.h"
#include "engine/View.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Caelix;

void NoInput(PointerInput& out) { (void)out; }

// A body that calls the listed elements nearer and answers for the others
// as a body does.
class ListBody : public Body {
public:
    std::vector<const Element*> nearer;
    bool IsPointNearer(const MSpace& center, const Plat::Quaternion& rotation, const MSpace& point) override
    {
        for (const Element* e : nearer) {
            if (&e->viewPosition() == &point) return true;
        }
        return Body::IsPointNearer(center, rotation, point);
    }
};

// The scene of the view benchmarks, set up in its own scene and torn down
// with it.
class ViewScene {
public:
    // circle: two more bodies that go round in a circle; irregular: the
    // members off their grid by up to a fifth of its step, so that a turning
    // camera reorders a few of them at a time rather than whole rows at once.
    ViewScene(int bodies, bool circle, bool irregular)
    {
        previous_ = Plat::Scene::SetCurrent(&scene_);
        Plat::Screen::SetResolution(1280, 720);
        PointerInput::source() = &NoInput;
        PointerEvents::overUITest() = nullptr;

        Engine* engine = Plat::SceneObject::Create("Engine")->AddComponent<Engine>();
        Plat::SceneObject* viewObject = Plat::SceneObject::Create("View");
        view = viewObject->AddComponent<View>();
        view->pointerEvents = viewObject->AddComponent<PointerEvents>();
        engine->view = view;

        Element* root = Make<Element>("root", nullptr, 0.0f, 0.0f, 0, 1.0f);
        for (int b = 0; b < bodies; ++b) {
            // Five distance classes three decades apart; in each, one body
            // per row, the rows a unit of the class apart and as many as
            // the count needs (771 at 100,000 elements, within the class's
            // three decades), so no two bodies meet in depth.
            const int space = 3 + 3 * (b % 5);
            Body* body = Make<Body>("body" + std::to_string(b), root, static_cast<float>(b % 7) * 0.1f,
                                    2.0f + static_cast<float>(b / 5), space, 0.2f);
            body->type = (b % 3 == 0) ? Body::BodyType::Planet : Body::BodyType::Spacecraft;
            for (int m = 0; m < 25; ++m) {
                float dx = 0.0f;
                float dz = 0.0f;
                if (irregular) {
                    std::uint32_t h = static_cast<std::uint32_t>(b * 25 + m + 1);
                    h = (h ^ (h >> 16)) * 0x45D9F3Bu;
                    h = (h ^ (h >> 16)) * 0x45D9F3Bu;
                    h ^= h >> 16;
                    dx = 0.02f * (static_cast<float>(h & 0xFFFFu) / 65535.0f - 0.5f);
                    dz = 0.02f * (static_cast<float>(h >> 16) / 65535.0f - 0.5f);
                }
                Make<Element>("m" + std::to_string(b) + "_" + std::to_string(m), body,
                              0.05f * static_cast<float>(m % 5) + dx, 0.05f * static_cast<float>(m / 5) + dz, space,
                              0.01f);
            }
        }
        if (circle) {
            // Two planets of one size, each calling the other nearer: each
            // comes before the other. Their near distance of 7 km lies in a
            // gap between the other elements, so they are neighbours in any
            // order and one of them always descends.
            ListBody* first = Make<ListBody>("circleFirst", root, 0.0f, 9.0f, 3, 2.0f);
            ListBody* second = Make<ListBody>("circleSecond", root, 0.1f, 9.0f, 3, 2.0f);
            for (ListBody* body : {first, second}) body->type = Body::BodyType::Planet;
            first->nearer = {second};
            second->nearer = {first};
        }
        view->target().focus().SetElement(root);
        view->target().position().SetVector(0.0f, 0.0f, -10.0f);
        view->InitView(*engine);
    }

    ~ViewScene()
    {
        scene_.DestroyAll(false);
        Plat::Scene::SetCurrent(previous_);
        PointerInput::source() = nullptr;
        Plat::Screen::Reset();
    }

    ViewScene(const ViewScene&) = delete;
    ViewScene& operator=(const ViewScene&) = delete;

    View* view = nullptr;

private:
    template <class T>
    T* Make(const std::string& id, Element* parent, float x, float z, int space, float radius)
    {
        T* e = Plat::SceneObject::Create(id)->template AddComponent<T>();
        e->id = id;
        e->position().SetVector(x, 0.0f, z);
        e->position().space(space);
        e->radius().size(radius);
        e->radius().space(space);
        if (parent) parent->AddChild(e->selfTarget());
        return e;
    }

    Plat::Scene scene_;
    Plat::Scene* previous_ = nullptr;
};

// The camera ten metres from the root, looking at it from the angle `turn`
// (radians) round the vertical.
void PlaceCamera(View& view, double turn)
{
    view.target().position().SetVector(static_cast<float>(-10.0 * std::sin(turn)), 0.0f,
                                       static_cast<float>(-10.0 * std::cos(turn)));
    view.target().SetRotationTowardsCenter();
}

// One update per iteration after a warm-up frame; a turnPerFrame other than
// 0 moves the camera by that angle before each update, back and forth.
// Reports allocations per frame, the number of elements and groups and, for
// the moving and circle scenes, how many places of the depth order changed
// from one frame to the next on average.
void RunUpdates(benchmark::State& state, bool circle, double turnPerFrame)
{
    const bool turning = turnPerFrame != 0.0;
    const int bodies = std::max(1, static_cast<int>(state.range(0) / 26));
    ViewScene setup(bodies, circle, turning);
    View* view = setup.view;
    double turn = 0.3;
    if (turning) PlaceCamera(*view, turn);
    view->UpdateView();

    // The still camera keeps the plain loop.
    const bool countChanges = circle || turning;
    std::vector<Element*> last = view->elements;
    std::size_t elements = 0;
    long long frames = 0;
    long long moved = 0;
    const long long allocationsBefore = CaelixBench::AllocationCount();
    for (auto _ : state) {
        if (turning) {
            // Back and forth between 0.05 and 0.65 radians, where every
            // element stays in view.
            turn += turnPerFrame;
            if (turn > 0.65 || turn < 0.05) turnPerFrame = -turnPerFrame;
            PlaceCamera(*view, turn);
        }
        view->UpdateView();
        elements = view->elements.size();
        benchmark::DoNotOptimize(elements);
        if (countChanges && elements == last.size()) {
            for (std::size_t i = 0; i < elements; ++i) moved += view->elements[i] != last[i] ? 1 : 0;
            std::copy(view->elements.begin(), view->elements.end(), last.begin());
        }
        ++frames;
    }
    const long long allocations = CaelixBench::AllocationCount() - allocationsBefore;
    const double perFrame = frames > 0 ? 1.0 / static_cast<double>(frames) : 0.0;
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) * perFrame;
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["perElement"] = benchmark::Counter(
        static_cast<double>(elements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["groups"] = static_cast<double>(view->groups.size());
    if (countChanges) state.counters["placesChangedPerFrame"] = static_cast<double>(moved) * perFrame;
}

void BM_ViewUpdate(benchmark::State& state) { RunUpdates(state, false, 0.0); }
BENCHMARK(BM_ViewUpdate)->Arg(5200)->Unit(benchmark::kMicrosecond);

// On the irregular scene, a thousandth of a radian per frame.
void BM_ViewUpdateMovingCamera(benchmark::State& state) { RunUpdates(state, false, 1.0e-3); }
BENCHMARK(BM_ViewUpdateMovingCamera)->Arg(1000)->Arg(5200)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ViewUpdateCircle(benchmark::State& state) { RunUpdates(state, true, 0.0); }
BENCHMARK(BM_ViewUpdateCircle)->Arg(5200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
