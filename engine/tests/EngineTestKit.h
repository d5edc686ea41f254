#pragma once
// Shared set-up of the engine tests: a test host with the engine, clock,
// location and view objects built in code, an elements holder with a small
// tree, and the service templates the set-up reaches (location finder, unit
// system, right-to-left switch, edition switch, body packages).
//
//   Main/Engine            Engine, Date, Geo
//   Main/Engine/View       PointerEvents, View (focus: "earth")
//   Main/Engine/Special    an engine special
//   Main/Elements/sun      Body "sun"
//   Main/Elements/sun/earth  Body "earth", parent sun

#include "engine/Body.h"
#include "engine/ElementTarget.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/PointerEvents.h"
#include "engine/SatellitesMakerBase.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "engine/location/Geo.h"
#include "engine/location/LocationComponents.h"
#include "startup/base/StartupBaseComponents.h"
#include "testing/SceneTestKit.h"
#include "ui/base/UiBaseComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Caelix::EngineTests {

// A body whose data cover day numbers from `firstJd` on.
class DatedBody : public Body {
public:
    double firstJd = -1e9;
    bool IsJDAllowed(double jd) override { return jd >= firstJd; }
};

class CountingMaker : public SatellitesMakerBase {
public:
    int created = 0;
    void CreateElements() override { ++created; }
};

// The component types and templates of an engine built in code: the
// engine's, the location service's, the base interface's and the start-up's.
inline void RegisterEngineServices(Plat::ComponentRegistry& registry, Plat::TemplateRegistry& templates)
{
    RegisterEngineComponents(registry);
    RegisterLocationComponents(registry);
    RegisterLocationTemplates(templates, "caelix.test");
    RegisterUiBaseComponents(registry);
    RegisterUiBaseTemplates(templates);
    RegisterStartupBaseComponents(registry);
    RegisterStartupBaseTemplates(templates);
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engineObject = host->CreatePath("Main/Engine");
        engine = engineObject->AddComponent<Engine>();
        date = engineObject->AddComponent<Date>();
        geo = engineObject->AddComponent<Geo>();
        Plat::SceneObject* viewObject = host->CreatePath("Main/Engine/View");
        pointer = viewObject->AddComponent<PointerEvents>();
        view = viewObject->AddComponent<View>();
        view->pointerEvents = pointer;
        special = host->CreatePath("Main/Engine/Special");
        special->SetActive(false);
        holder = host->CreatePath("Main/Elements");
        sun = MakeBody("sun", holder);
        earth = MakeBody("earth", &sun->sceneObject());
        earth->parentTarget().SetElement(static_cast<Element*>(sun));

        engine->elementsHolder = &holder->transform();
        engine->engineSpecials.emplace_back(special);
        engine->date = date;
        engine->geo = geo;
        engine->view = view;
        view->target().focus().SetElement(earth);
    }

    void TearDown() override { kit.TearDown(); }

    DatedBody* MakeBody(const std::string& id, Plat::SceneObject* parent)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(id, parent);
        auto* b = o->AddComponent<DatedBody>();
        b->id = id;
        b->radius() = MDist(1.0f, 6);
        return b;
    }

    // The element's children as ids, in order.
    static std::string ChildIds(const Element& e)
    {
        std::string out;
        for (const Plat::Ref<Element>& c : e.childs) out += (out.empty() ? "" : ",") + (c ? c->id : std::string("?"));
        return out;
    }

    Plat::Testing::SceneTestKit kit{
        Plat::Testing::SceneTestKit::Options().Host().Register(RegisterEngineServices).CaptureLogs()};
    Plat::Testing::TestHost* host = &kit.host();
    Plat::Testing::LogCapture* log = &kit.log();
    Plat::SceneObject* engineObject = nullptr;
    Plat::SceneObject* special = nullptr;
    Plat::SceneObject* holder = nullptr;
    Engine* engine = nullptr;
    Date* date = nullptr;
    Geo* geo = nullptr;
    PointerEvents* pointer = nullptr;
    View* view = nullptr;
    DatedBody* sun = nullptr;
    DatedBody* earth = nullptr;
};

}  // namespace Caelix::EngineTests
