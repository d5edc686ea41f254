#pragma once
// What the Control views share of the scene: the named render layers, the
// bodies by kind (from the solar-system root, read by object name while the
// body components are not there), the screen-topic caption, the settings
// groups and the screen switch of the front end, which sit above the views
// and reach them through the hooks here (empty hooks do nothing), and the
// distance labels of the heliocentric and near-stars views.
// Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "orbits/control/CalcOrbital.h"
#include "platform/core/Ref.h"

namespace Plat {
class Camera;
}

namespace CaelixControl {

class SolarBody;
class ViewConstruct;

// The render layers of the Control scene, named on first use in the free
// indices 20 and on (a name another part gave already is kept).
struct ControlLayers {
    static int Skybox();
    static int Stars();
    static int SolarSystem();
    static int PlanetSystem();
    static int Body();
    static int Observer();
    static int Selection();
    // Names every layer above.
    static void Ensure();
    static int Get(const char* name);
};

// The kinds of the scene's bodies.
enum class BodyKind : int { None = 0, Star = 1, Planet = 2, Moon = 3, Dwarf = 4, Comet = 5 };

struct ViewBodies {
    // The kind of a body: its SolarBody's type when it has one, else from
    // its object (a moon sits under its planet; the dwarf planets and the
    // comets by name).
    static BodyKind Kind(const CalcOrbital& body);
    static std::string Name(const CalcOrbital& body);
    // Every body of the hub's solar system, in scene order.
    static const std::vector<Plat::Ref<CalcOrbital>>& All();
    static CalcOrbital* Find(const std::string& name);
    // A body named by the user: its object name in any letter case (the
    // exact name first); null when no body has it.
    static CalcOrbital* FindNamed(const std::string& name);
    static CalcOrbital* Sun();
    // The planet of a body: the body whose object holds it, for a moon;
    // else the body itself (null for null).
    static CalcOrbital* PlanetOf(CalcOrbital* body);
    // The moons directly under a body, in scene order (out is cleared).
    static void Moons(const CalcOrbital& planet, std::vector<CalcOrbital*>& out);
    static int MoonCount(const CalcOrbital& planet);
    // The body's SolarBody, or null while the scene has none.
    static SolarBody* Solar(const CalcOrbital& body);
    // Shows or hides a body in the scene (its SolarBody's activity).
    static void SetActive(CalcOrbital& body, bool active);
    static void SetLayer(CalcOrbital& body, int layer);
    // The body's model transform (the SolarBody's Model, else its object).
    static Plat::Transform& ModelTransform(CalcOrbital& body);
};

// The caption of the front end (title and subtitle). The views write the
// last values here, then hand them on to `set`; the front end fills the
// hooks.
struct ViewScreenTopics {
    std::string main, mainLocalized, sub, subLocalized;
    std::function<void(const std::string&, const std::string&, const std::string&, const std::string&)> set;
    std::function<void()> clear;

    void Set(const std::string& mainText, const std::string& mainTerm, const std::string& subText,
             const std::string& subTerm);
    void Clear();
};

// A view's settings group (the switches of the view): the options library
// fills the three hooks.
struct ViewOptions {
    std::function<void()> removeListeners;
    std::function<void()> addListeners;
    std::function<void()> updateValues;

    // Listeners removed, added again, values applied once.
    void Attach();
    void Detach();
};

// The front end's side of the views.
struct ViewFrontEnd {
    // Switches the front end to a view's screen and the view (through the
    // back stack); unset: the view is enabled directly.
    std::function<void(ViewConstruct&)> switchToView;
    // The time-play slider's speed range and its defaults.
    std::function<void(float, float, float)> setPlaySpeedRange;
    std::function<void()> resetPlaySpeedMax;
    // The settings switch `sizes_large` of the heliocentric view (read and
    // turned off by the comet check).
    std::function<bool()> heliocentricSizesLarge;
    std::function<void(bool)> setHeliocentricSizesLarge;
    // The night sky's switch `orientation_device` turned off.
    std::function<void()> disableDeviceOrientationOption;

    static ViewFrontEnd& Get();
    static void SwitchTo(ViewConstruct& view);
};

// The parts of the shared scene that other libraries draw (labels, orbit
// lines, belts, sun flare, constellation lines, star particles, the
// selection); the views call them when set.
struct ViewSceneParts {
    std::function<void(CalcOrbital&, float)> bodyLabelOpacity;
    std::function<void(CalcOrbital&, float)> orbitLineOpacity;
    std::function<void(bool)> beltsActive;
    std::function<void(float)> beltsScale;
    std::function<float()> kuiperInnerRadius;
    std::function<void(float)> kuiperOpacity;
    std::function<void(float)> sunFlareSize;
    std::function<void(bool)> sunFlareActive;
    std::function<void(bool)> constellationLinesActive;
    std::function<void(float)> constellationLinesOpacity;
    std::function<void(bool)> constellationLabelsActive;
    std::function<void(bool)> showSunParticle;
    // The star labels' default keys (StarsTopics::SetDefKeys).
    std::function<void(const std::vector<int>&)> starLabelKeys;
    std::function<void(bool)> bodySelectable;
    // The camera the pointer's body selection picks through, and the one the
    // body labels are pinned to (the reset gives both the solar-system
    // camera; the planet-system view its own).
    std::function<void(Plat::Camera*)> bodySelectionCamera;
    std::function<void(Plat::Camera*)> bodyLabelsCamera;
    std::function<void(bool)> starSelectable;
    std::function<void(bool)> moonLabelsActive;
    // Every body label hidden (the next view's reset brings them back).
    std::function<void()> hideBodyLabels;
    // The near-stars hand-over of the Sun's hover and selection: true moves
    // them from the Sun body to the Sun's star record, false back.
    std::function<void(bool)> sunSelectionToStar;
    // The body selection's selected body, and a handler of its change
    // added (once per owner) and removed by owner.
    std::function<CalcOrbital*()> selectedBody;
    std::function<void(const void*, std::function<void()>)> addSelectedBodyChange;
    std::function<void(const void*)> removeSelectedBodyChange;

    static ViewSceneParts& Get();
    template <class F, class... A>
    static void Call(const F& f, A&&... a)
    {
        if (f) f(std::forward<A>(a)...);
    }
};

// Scene-unit labels of the distance shown by the heliocentric and near-stars
// views.
struct ViewDistance {
    // Rounded to the step of its size, half to even, at least 1.
    static double RoundForTopic(double value);
    // "### ### ### ### ### ###": groups of three digits, trimmed.
    static std::string Grouped(double value);
};

}  // namespace CaelixControl
