/*
 * Applies display switches to the bodies of the solar system and to the star field's picking
 * hooks. Show and ShowOrbits look up the hub's system at each call and filter by body type, while
 * the moon functions walk the given planet's own list. The picking functions run hooks held in one
 * program-wide OptionsSceneLinks.
 */
#include "control/viewoptions/OptionsScene.h"

#include <vector>

#include "control/scene/Control.h"
#include "control/scene/OrbitalLineLook.h"
#include "control/scene/SCSolarSystem.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

OptionsSceneLinks& OptionsSceneLinks::A()
{
    static OptionsSceneLinks links;
    return links;
}

namespace {

template <class F>
void ForEachBody(F&& f)
{
    Control* hub = Control::A;
    SCSolarSystem* system = hub ? hub->solarSystem.get() : nullptr;
    if (!system) return;
    // A switch changes rarely; the list is gathered per change, not per frame.
    std::vector<SolarBody*> bodies;
    // Hidden bodies must be in this list too, or Show could not bring one back. It is complete
    // before `f` runs, so changing active states does not disturb the walk.
    system->sceneObject().GetComponentsInChildren<SolarBody>(true, bodies);
    for (SolarBody* body : bodies) f(*body);
}

void SetOrbit(SolarBody& body, bool on)
{
    if (OrbitalLineLook* orbit = body.Orbit.get()) orbit->SetActive(on);
}

template <class Hook, class... Args>
void Call(const Hook& hook, Args... args)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (hook) hook(args...);
}

}  // namespace

namespace OptionsBodies {

// The `except` body is skipped in both directions: it keeps its present state and is not forced
// on.
void Show(SolarBody::Type type, bool on, const SolarBody* except)
{
    ForEachBody([&](SolarBody& body) {
        if (body.type == type && &body != except) body.SetActive(on);
    });
}

void ShowOrbits(SolarBody::Type type, bool on, const SolarBody* except)
{
    ForEachBody([&](SolarBody& body) {
        if (body.type == type && &body != except) SetOrbit(body, on);
    });
}

void ShowMoons(const SolarBody* planet, bool on)
{
    if (!planet) return;
    for (const auto& moon : planet->PlanetSystem)
        if (SolarBody* m = moon.get()) m->SetActive(on);
}

void ShowMoonOrbits(const SolarBody* planet, bool on)
{
    if (!planet) return;
    for (const auto& moon : planet->PlanetSystem)
        if (SolarBody* m = moon.get()) SetOrbit(*m, on);
}

}  // namespace OptionsBodies

void SetSelectableStars(bool value)
{
    const OptionsSceneLinks& links = OptionsSceneLinks::A();
    Call(links.starsPickable, value);
    if (value)
        Call(links.clearConstellationPick);
    else
        Call(links.clearStarPick);
}

void SetSelectableConstellations(bool value)
{
    const OptionsSceneLinks& links = OptionsSceneLinks::A();
    Call(links.constellationsPickable, value);
    if (value)
        Call(links.clearStarPick);
    else
        Call(links.clearConstellationPick);
}

}  // namespace CaelixControl
