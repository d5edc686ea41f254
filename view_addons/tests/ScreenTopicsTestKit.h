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
#include "platform/gfx/Screen.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "view_addons/ScreenTopicsAddon.h"
#include "view_addons/ViewAddonsComponents.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::ViewAddons::Tests {

class LabelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::Screen::SetResolution(1000, 1000);
        Plat::Screen::SetDpi(96.0f);
        RegisterEngineComponents(host.registry());
        RegisterViewAddonsComponents(host.registry());
        Plat::RegisterTextComponents(host.registry());
        Stars::RegisterSkyComponents(host.registry());
        ScreenTopics::RegisterScreenTopicsComponents(host.registry());
        previousOverUI_ = PointerEvents::overUITest();
        PointerEvents::overUITest() = nullptr;
        PointerInput::source() = nullptr;
        Plat::SceneObject* engineObject = Plat::SceneObject::Create("Engine");
        engine = engineObject->AddComponent<Engine>();
        engine->date = engineObject->AddComponent<Date>();
        Plat::SceneObject* viewObject = Plat::SceneObject::Create("View");
        view = viewObject->AddComponent<View>();
        pointer = viewObject->AddComponent<PointerEvents>();
        view->pointerEvents = pointer;
        view->backgroundCamera = Plat::SceneObject::Create("Camera")->AddComponent<Plat::Camera>();
        engine->view = view;
        root = MakeBody("sun", nullptr, 0.0f, 9, 0.7f, Body::BodyType::Star);
        view->target().focus().SetElement(root);
        view->InitView(*engine);
        view->camera().CheckUpdateResolution(1000.0f, 1000.0f);
        view->camera().SetFOVAndCenterPoint(60.0f, Plat::Vector2{0.0f, 0.0f});
        view->hitScreenPercent = 0.05f;
        view->textDPIScreenScale = 0.03f;
    }

    void TearDown() override
    {
        PointerEvents::overUITest() = previousOverUI_;
        Plat::Screen::Reset();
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

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Engine* engine = nullptr;
    View* view = nullptr;
    PointerEvents* pointer = nullptr;
    Body* root = nullptr;

private:
    PointerEvents::OverUITest previousOverUI_ = nullptr;
};

}  // namespace Caelix::ViewAddons::Tests
