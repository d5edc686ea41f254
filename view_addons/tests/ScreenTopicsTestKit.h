#pragma once
// Shared set-up of the label, enabler and visibility tests: a test host on a
// 1000 x 1000 screen, an engine with a clock, a view with its pointer and a
// 60-degree camera, and helpers that make bodies placed by hand (attached,
// at a camera-space position) without running the whole view update.

#include "engine/Body.h"
#include "engine/EngineComponents.h"
#include "engine/Engine.h"
#include "engine/PointerEvents.h"
#include "engine/PointerInput.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/base/Date.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "platform/gfx/Screen.h"
#include "testing/SceneTestKit.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/ViewAddonsComponents.h"

#include <gtest/gtest.h>

#include <string>
#include "platform/text/TextComponents.h"
#include "sky/SkyComponents.h"
#include "view_addons/topics/TopicsComponents.h"

namespace Caelix::ViewAddons::Tests {

class LabelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::SceneObject* engineObject = kit.CreatePath("Engine");
        engine = engineObject->AddComponent<Engine>();
        engine->date = engineObject->AddComponent<Date>();
        view = kit.Add<View>("View");
        pointer = kit.Add<PointerEvents>("View");
        view->pointerEvents = pointer;
        view->backgroundCamera = kit.Add<Plat::Camera>("Camera");
        engine->view = view;
        root = MakeBody("sun", nullptr, 0.0f, 9, 0.7f, Body::BodyType::Star);
        view->target().focus().SetElement(root);
        view->InitView(*engine);
        view->camera().CheckUpdateResolution(1000.0f, 1000.0f);
        view->camera().SetFOVAndCenterPoint(60.0f, Plat::Vector2{0.0f, 0.0f});
        view->hitScreenPercent = 0.05f;
        view->textDPIScreenScale = 0.03f;
    }

    Body* MakeBody(const std::string& id, Element* parent, float distance, int space, float radius,
                   Body::BodyType type = Body::BodyType::Planet)
    {
        Plat::SceneObject* object = Plat::SceneObject::Create(id);
        Body* b = object->AddComponent<Body>();
        b->id = id;
        b->type = type;
        b->position().SetVector(distance, 0.0f, 0.0f);
        b->position().space(space);
        b->radius().size(radius);
        b->radius().space(space);
        if (parent) parent->AddChild(b->selfTarget());
        view->elementsAll.AddElement(b);
        return b;
    }

    // Marks the element attached at a camera-space position (its view
    // position is the negated vector, same exponent).
    static void Place(Element& e, View& v, const Plat::Vector3& cameraSpace, int space)
    {
        e.view = &v;
        e._transformPosition = cameraSpace;
        e.viewPosition().SetVector(-cameraSpace.x, -cameraSpace.y, -cameraSpace.z);
        e.viewPosition().space(space);
    }
    void Place(Element& e, const Plat::Vector3& cameraSpace, int space = 9) { Place(e, *view, cameraSpace, space); }

    // A label template: an object with a text component and a T label.
    template <class T>
    T* Template(const std::string& name)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name);
        o->AddComponent<Plat::TextComponent>();
        T* t = o->AddComponent<T>();
        o->SetActive(false);
        return t;
    }

    Plat::Testing::SceneTestKit kit{Plat::Testing::SceneTestKit::Options()
                                        .Host()
                                        .CaptureLogs()
                                        .Screen(1000, 1000, 96.0f)
                                        .Register(RegisterEngineComponents, RegisterViewAddonsComponents,
                                                  Plat::RegisterTextComponents, Stars::RegisterSkyComponents,
                                                  ScreenTopics::RegisterScreenTopicsComponents)
                                        .Set(PointerEvents::overUITest(), nullptr)
                                        .Set(PointerInput::source(), nullptr)};
    Plat::Testing::TestHost& host = kit.host();
    Plat::Testing::LogCapture& logs = kit.log();
    Engine* engine = nullptr;
    View* view = nullptr;
    PointerEvents* pointer = nullptr;
    Body* root = nullptr;
};

}  // namespace Caelix::ViewAddons::Tests
