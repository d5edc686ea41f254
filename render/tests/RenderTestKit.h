#pragma once
// Shared set-up of the renderer tests: a test host (null graphics device)
// with an engine, clock and view built in code, the engine's and the
// renderers' component types, and helpers that make a star and bodies with
// renderer models at fixed places (bodies without an orbit keep the
// position they are given).
//
//   Main/Engine              Engine, Date, Geo
//   Main/Engine/View         PointerEvents, View (focus: "sun")
//   Main/Elements/sun        Body "sun" (a star, radius 696 000 km)
//   Main/Protoforms          Protoforms with an inactive particle template
//   Main/CubeSphereSource    the store of cube-sphere meshes (MaxLOD 5)

#include "engine/Body.h"
#include "engine/BodyComponents.h"
#include "engine/Engine.h"
#include "engine/tests/EngineTestKit.h"
#include "engine/PointerEvents.h"
#include "engine/Protoforms.h"
#include "engine/View.h"
#include "engine/ViewGroup.h"
#include "engine/base/Date.h"
#include "engine/location/Geo.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Graphics.h"
#include "render/ModelParticleQuad.h"
#include "render/ModelPlanetSphere.h"
#include "render/ModelStar.h"
#include "render/RenderComponents.h"
#include "render/base/CubeSphereSource.h"
#include "testing/SceneTestKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace Caelix::RenderTests {

class RenderScene {
public:
    // Builds the scene in the current host.
    explicit RenderScene(Plat::Testing::TestHost& host) : host_(host)
    {
        EngineTests::RegisterEngineServices(host.registry(), host.templates());
        RegisterBodyComponents(host.registry());
        RegisterRenderComponents(host.registry());

        Plat::SceneObject* engineObject = host.CreatePath("Main/Engine");
        engine = engineObject->AddComponent<Engine>();
        date = engineObject->AddComponent<Date>();
        geo = engineObject->AddComponent<Geo>();
        Plat::SceneObject* viewObject = host.CreatePath("Main/Engine/View");
        PointerEvents* pointer = viewObject->AddComponent<PointerEvents>();
        view = viewObject->AddComponent<View>();
        view->pointerEvents = pointer;
        holder = host.CreatePath("Main/Elements");

        store = host.CreatePath("Main/CubeSphereSource")->AddComponent<CubeSphereSource>();
        Plat::SceneObject* protoObject = host.CreatePath("Main/Protoforms");
        protoforms = protoObject->AddComponent<Protoforms>();
        Plat::SceneObject* particleTemplate = Plat::SceneObject::Create("Particle", protoObject);
        particleTemplate->SetActive(false);
        protoforms->particle = particleTemplate->AddComponent<ModelParticleQuad>();

        sun = MakeBody("sun", holder, Body::BodyType::Star, MDist(6.96f, 8));
        AddModel<ModelStar>(*sun);
        engine->elementsHolder = &holder->transform();
        engine->date = date;
        engine->geo = geo;
        engine->view = view;
        view->target().focus().SetElement(sun);
    }

    Body* MakeBody(const std::string& id, Plat::SceneObject* parent, Body::BodyType type, const MDist& radius)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(id, parent);
        auto* b = o->AddComponent<Body>();
        b->id = id;
        b->type = type;
        b->radius() = radius;
        return b;
    }

    // A body under the sun at `position` (metres x 10^space, ecliptic).
    Body* Planet(const std::string& id, const Plat::Vector3& position, int space, const MDist& radius)
    {
        Body* b = MakeBody(id, &sun->sceneObject(), Body::BodyType::Planet, radius);
        b->parentTarget().SetElement(static_cast<Element*>(sun));
        b->position().space(space);
        b->position().vector(position);
        AddModel<ModelPlanetSphere>(*b);
        return b;
    }

    // A model child "Model" of the body, inactive until the body shows it.
    template <class M>
    M* AddModel(Body& b)
    {
        Plat::SceneObject* m = Plat::SceneObject::Create("Model", &b.sceneObject());
        m->SetActive(false);
        M* model = m->AddComponent<M>();
        b.modelPlanet = model;
        b.model = model;
        return model;
    }

    // Camera at `distance` (metres x 10^space) from the focus, on the -z side.
    void LookFrom(float distance, int space)
    {
        view->target().position().space(space);
        view->target().position().SetVector(0.0f, 0.0f, -distance);
    }

    void Start()
    {
        engine->InitEngine(true);
        host_.Step(1);
    }

    // One frame: scene updates, then the render pass into the device.
    void Frame()
    {
        host_.Step(1);
        Plat::Graphics::RenderFrame(host_.scene());
    }

    // The view group a body is drawn in, or null.
    static ViewGroup* GroupOf(Body& b) { return b.viewGroup.get(); }

    Engine* engine = nullptr;
    Date* date = nullptr;
    Geo* geo = nullptr;
    View* view = nullptr;
    Protoforms* protoforms = nullptr;
    CubeSphereSource* store = nullptr;
    Plat::SceneObject* holder = nullptr;
    Body* sun = nullptr;

private:
    Plat::Testing::TestHost& host_;
};

// A test host on a 1000 x 1000 screen with the log captured (or what the
// fixture's options say), and the scene above built in it.
class RenderTest : public ::testing::Test {
protected:
    using Options = Plat::Testing::SceneTestKit::Options;

    explicit RenderTest(Options options = Options().Host().CaptureLogs().Screen(1000, 1000)) : kit(std::move(options))
    {
    }
    void SetUp() override { world.emplace(*host); }
    void TearDown() override
    {
        world.reset();
        kit.TearDown();
    }

    Plat::Testing::SceneTestKit kit;
    Plat::Testing::TestHost* host = &kit.host();
    Plat::Testing::LogCapture* log = kit.capturesLogs() ? &kit.log() : nullptr;
    std::optional<RenderScene> world;
};

}  // namespace Caelix::RenderTests
