/*
 * Sets up the world the encyclopedia tests run in: component types, terms in two languages, the
 * control scene with its bodies, and two global hooks that lead back to this object. A test drives
 * the panels by setting viewBody, which they reach through the view-body source, while the
 * parameter lists find bodies by name through the finder. The hooks and the localization are
 * shared by the whole process, so only one such scene may be alive at a time.
 */
#pragma once
// A scene with the Control hub's 46 bodies, a body component on each (its
// orbit calculation and kind wired), test terms for the unit words and the
// parameter labels, and a holder standing in for the planet-system view's
// body.

#include "control/scene/ControlComponents.h"
#include "control/scene/SolarBody.h"
#include "control/widgets/encyclopedia/UIEncyclopediaPanels.h"
#include "orbits/control/Bodies.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <map>
#include <string>
#include <utility>
#include <vector>
#include "platform/text/TextComponents.h"

namespace CaelixControl::Tests {

// Labels are in lower case here, so a test that expects "Mass" also checks the upper-casing.
// Surface gravity has no label term, and one test relies on its label being empty.
inline Plat::Localization::TermTable UnitTerms()
{
    return {{"basics/num/million_abbr", "M"},     {"basics/dist/km_abbr", "km"},
            {"basics/dist/mile_abbr", "mi"},      {"basics/time/year", "year"},
            {"basics/time/year_plural", "years"}, {"basics/time/day", "day"},
            {"basics/time/day_plural", "days"},   {"basics/time/hour_abbr2", "h"},
            {"basics/time/minute_abbr2", "m"},    {"basics/time/second_abbr2", "s"},
            {"basics/weight/kg_abbr", "kg"},      {"enc_planet_params/mass", "mass"},
            {"enc_planet_params/solarOrbitPeriod", "orbit around the sun"},
            {"enc_planet_params/orbitalPeriod", "orbital period"},
            {"enc_planet_params/galacticOrbitPeriod", "orbit around the galaxy"},
            {"enc_planet_params/equatorialDiameter", "diameter"}};
}

class EncyclopediaScene {
public:
    Plat::Testing::TestHost host;
    // Declared after host and so destroyed before it, which is why the destructor empties the
    // scene itself.
    SolarBodyValue viewBody;
    std::map<std::string, SolarBody*> bodies;

    explicit EncyclopediaScene(Plat::Localization::TermTable extra = {})
    {
        Plat::RegisterCoreComponents(host.registry());
        Plat::RegisterCanvasComponents(host.registry());
        Plat::RegisterTextComponents(host.registry());
        RegisterControlEncyclopediaComponents(host.registry());
        Plat::Localization::TermTable terms = UnitTerms();
        // A term passed by the test replaces a unit term with the same key.
        for (auto& [k, v] : extra) terms[k] = v;
        Plat::Localization::Source source;
        source.name = "test";
        source.languages.push_back({"English", "en", std::move(terms)});
        // The second language translates just the mass label, enough to see a row change with the
        // language.
        source.languages.push_back({"Test", "xx", {{"enc_planet_params/mass", "masse"}}});
        Plat::Localization::Instance().AddSource(std::move(source));
        Plat::Localization::Instance().CurrentLanguage("English");

        BuildControlScene(host.scene());
        std::vector<CalcOrbital*> calcs;
        host.scene().FindObjectsOfType(calcs, true);
        // Every orbit calculation, on inactive objects too, gets one body on its own object. The
        // map key is the object's name, and the tests look bodies up by it.
        for (CalcOrbital* calc : calcs) {
            SolarBody* b = calc->sceneObject().AddComponent<SolarBody>();
            b->Calc = calc;
            bodies[calc->sceneObject().name] = b;
        }
        for (auto& [name, b] : bodies) b->type = KindOf(name);
        // Both hooks capture this, so the scene must stay at its address until the destructor
        // clears them. The finder gives null for an unknown name.
        UIEncyclopediaViewBody::source() = [this] { return &viewBody; };
        UIEncyclopediaBodyParameters::Finder() = [this](std::string_view name) -> SolarBody* {
            auto it = bodies.find(std::string(name));
            return it == bodies.end() ? nullptr : it->second;
        };
    }
    ~EncyclopediaScene()
    {
        // The scene goes first: its panels let go of the view's body holder
        // while it still exists.
        host.scene().DestroyAll(false);
        UIEncyclopediaViewBody::source() = nullptr;
        UIEncyclopediaBodyParameters::Finder() = nullptr;
    }

    // Comets are told by their prefix, the Sun, planets and dwarfs by their full name. Whatever is
    // left counts as a moon, so a misspelt name becomes a moon without any error.
    static SolarBody::Type KindOf(const std::string& name)
    {
        if (name == "Sun") return SolarBody::Type::Star;
        for (const char* p : {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"})
            if (name == p) return SolarBody::Type::Planet;
        for (const char* d : {"Ceres", "Pluto", "Haumea", "Makemake", "Eris"})
            if (name == d) return SolarBody::Type::Dwarf;
        if (name.rfind("Comet", 0) == 0) return SolarBody::Type::Comet;
        return SolarBody::Type::Moon;
    }

    Plat::SceneObject* Canvas()
    {
        Plat::SceneObject* c = host.scene().CreateObject("Canvas");
        c->AddComponent<Plat::Canvas>();
        return c;
    }
};

}  // namespace CaelixControl::Tests
