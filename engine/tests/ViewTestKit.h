#pragma once
// Shared set-up of the view tests: a test host stepping whole frames, a
// square 1000 x 1000 screen at 96 dpi, an engine with a view and a pointer,
// a root element in front of the camera, scripted pointer input and log
// capture.

#include "engine/Body.h"
#include "engine/Element.h"
#include "engine/EngineComponents.h"
#include "engine/Engine.h"
#include "engine/PointerEvents.h"
#include "engine/PointerInput.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "testing/SceneTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::Tests {

// An element on a scene object of its own, `distance` x 10^space metres
// ahead of its parent along +z (at the origin when parent is null: a root),
// with the given radius in the same unit.
template <class T = Element>
T* MakeAhead(const std::string& id, Element* parent, float distance, int space, float radius)
{
    Plat::SceneObject* object = Plat::SceneObject::Create(id);
    T* e = object->AddComponent<T>();
    e->id = id;
    e->position().SetVector(0.0f, 0.0f, parent ? distance : 0.0f);
    e->position().space(space);
    e->radius().size(radius);
    e->radius().space(space);
    if (parent) parent->AddChild(e->selfTarget());
    return e;
}

class ViewTest : public ::testing::Test {
protected:
    static inline PointerInput scripted;
    static void ScriptedSource(PointerInput& out) { out = scripted; }

    void SetUp() override
    {
        scripted = PointerInput{};
        engine = kit.Add<Engine>("Engine");
        view = kit.Add<View>("View");
        pointer = kit.Add<PointerEvents>("View");
        view->pointerEvents = pointer;
        engine->view = view;
        root = Make<Element>("root", nullptr, 1.0f, 0, 0.1f);
        // The camera one metre in front of the root, looking at it along +z.
        view->target().focus().SetElement(root);
        view->target().position().SetVector(0.0f, 0.0f, -1.0f);
    }

    // An element `distance` x 10^space metres ahead of the root along +z
    // (a root when parent is null), with the given radius in the same unit.
    template <class T = Element>
    T* Make(const std::string& id, Element* parent, float distance, int space, float radius)
    {
        return MakeAhead<T>(id, parent, distance, space, radius);
    }

    void Init() { view->InitView(*engine); }
    // One stepped frame followed by the view update.
    void Frame()
    {
        host.Step(1);
        view->UpdateView();
    }

    Plat::Testing::SceneTestKit kit{Plat::Testing::SceneTestKit::Options()
                                        .Host()
                                        .CaptureLogs()
                                        .Screen(1000, 1000, 96.0f)
                                        .Register(RegisterEngineComponents)
                                        .Set(PointerInput::source(), &ScriptedSource)
                                        .Set(PointerEvents::overUITest(), nullptr)};
    Plat::Testing::TestHost& host = kit.host();
    Plat::Testing::LogCapture& logs = kit.log();
    Engine* engine = nullptr;
    View* view = nullptr;
    PointerEvents* pointer = nullptr;
    Element* root = nullptr;
};

}  // namespace Caelix::Tests
