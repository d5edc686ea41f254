#pragma once
// Shared set-up of the body and orbit-path tests: the element test world
// plus an engine with a clock, the body component types, and helpers that
// make bodies with orbit components.

#include "engine/Body.h"
#include "engine/BodyComponents.h"
#include "engine/Engine.h"
#include "engine/base/Date.h"
#include "engine/tests/ElementTestKit.h"
#include "orbits/CalcElliptic.h"

namespace Caelix::Tests {

class BodyTest : public ElementTest {
protected:
    void SetUp() override
    {
        ElementTest::SetUp();
        kit.Register(RegisterBodyComponents);
        engine = kit.Add<Engine>("Engine");
        date = kit.Add<Date>("Engine");
        engine->date = date;
        engine->view = view;
        view->engine = engine;
    }

    // A body with an elliptic orbit of semi-major axis `auAxis` and period
    // `years` around `parent`.
    Body* Planet(const std::string& id, Element* parent, float auAxis, float years)
    {
        Body* b = Make<Body>(id, parent);
        auto* c = b->sceneObject().AddComponent<CalcElliptic>();
        c->a0 = auAxis;
        c->smAxis = MDist::CreateAU(auAxis);
        c->orbitalPeriod = years;
        c->M1 = years > 0.0f ? 360.0f / (years * 365.25f) : 0.0f;
        c->radius = MDist(6.371f, 6);
        c->calcMetrics = MDist::MType::AU;
        if (parent) b->SetParent(parent);
        return b;
    }

    Engine* engine = nullptr;
    Date* date = nullptr;
};

}  // namespace Caelix::Tests
