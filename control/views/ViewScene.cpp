/*
 * Finds the scene's render layers and bodies, and passes captions, settings and view switches on
 * to hooks that other code fills. The searches by name and for the Sun walk the list from All,
 * which is read through the hub Control::A on each call, so before the hub or its solar system
 * exists they find nothing and return null. Questions about one body go to its SolarBody first and
 * mostly fall back to the scene object and its place in the tree. The hook tables of the front end
 * and the scene parts are single shared instances. The distance functions at the end only turn
 * numbers into label values and text.
 */
#include "control/views/ViewScene.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/scene/ViewConstruct.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Layers.h"
#include "control/render/sky/ControlSky.h"

namespace CaelixControl {

// ---- layers ----

int ControlLayers::Get(const char* name)
{
    // An index that already carries the name wins, so repeated calls give the same layer and take
    // no second index.
    int layer = Plat::Layers::NameToLayer(name);
    if (layer >= 0) return layer;
    for (int i = 20; i < Plat::Layers::kCount; ++i) {
        if (Plat::Layers::LayerToName(i).empty()) {
            Plat::Layers::SetName(i, name);
            return i;
        }
    }
    // With no free index left, the name is not registered and the caller shares the default layer.
    return Plat::Layers::kDefault;
}

int ControlLayers::Skybox() { return Get("Skybox"); }
// The sky's own layer, so the views' star camera draws the star objects.
int ControlLayers::Stars() { return ControlStarsLayer(); }
int ControlLayers::SolarSystem() { return Get("SolarSystem"); }
int ControlLayers::PlanetSystem() { return Get("PlanetSystem"); }
int ControlLayers::Body() { return Get("Body"); }
int ControlLayers::Observer() { return Get("Observer"); }
int ControlLayers::Selection() { return Get("Selection"); }

void ControlLayers::Ensure()
{
    // The order matters on a first run: each unnamed layer takes the lowest free index, so
    // reordering these calls can change the numbers.
    Skybox();
    Stars();
    SolarSystem();
    PlanetSystem();
    Body();
    Observer();
    Selection();
}

// ---- bodies ----

namespace {
bool IsDwarfName(std::string_view name)
{
    return name == "Ceres" || name == "Pluto" || name == "Eris" || name == "Haumea" || name == "Makemake";
}

const std::vector<Plat::Ref<CalcOrbital>>& NoBodies()
{
    // All returns a reference, so the empty result needs an object that outlives the call.
    static const std::vector<Plat::Ref<CalcOrbital>> none;
    return none;
}
}  // namespace

SolarBody* ViewBodies::Solar(const CalcOrbital& body) { return body.GetComponent<SolarBody>(); }

std::string ViewBodies::Name(const CalcOrbital& body) { return body.gameObject().name; }

BodyKind ViewBodies::Kind(const CalcOrbital& body)
{
    // The number is cast straight across, so SolarBody::Type and BodyKind must keep the same
    // values. A type of None falls through to the tests on the object.
    if (const SolarBody* solar = Solar(body); solar && solar->type != SolarBody::Type::None)
        return static_cast<BodyKind>(static_cast<int>(solar->type));
    const std::string& name = body.gameObject().name;
    if (name == "Sun") return BodyKind::Star;
    // The parent is tested before the names below, so a body listed as a dwarf counts as a moon
    // when it hangs under another body.
    if (const Plat::SceneObject* parent = body.gameObject().parent(); parent && parent->GetComponent<CalcOrbital>())
        return BodyKind::Moon;
    if (IsDwarfName(name)) return BodyKind::Dwarf;
    if (name.rfind("Comet", 0) == 0) return BodyKind::Comet;
    // Whatever matches no rule is taken as a planet, including a body with an unknown name.
    return BodyKind::Planet;
}

const std::vector<Plat::Ref<CalcOrbital>>& ViewBodies::All()
{
    if (!Control::A) return NoBodies();
    SCSolarSystem* solar = Control::A->solarSystem.get();
    return solar ? solar->Bodies : NoBodies();
}

CalcOrbital* ViewBodies::Find(const std::string& name)
{
    if (name.empty()) return nullptr;
    for (const Plat::Ref<CalcOrbital>& ref : All())
        if (CalcOrbital* b = ref.get(); b && b->gameObject().name == name) return b;
    return nullptr;
}

CalcOrbital* ViewBodies::FindNamed(const std::string& name)
{
    if (CalcOrbital* exact = Find(name)) return exact;
    // Folds only A to Z; other bytes, such as those of accented letters in UTF-8, must match
    // exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto same = [&](const std::string& a) {
        if (a.size() != name.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (lower(a[i]) != lower(name[i])) return false;
        return true;
    };
    if (name.empty()) return nullptr;
    for (const Plat::Ref<CalcOrbital>& ref : All())
        if (CalcOrbital* b = ref.get(); b && same(b->gameObject().name)) return b;
    return nullptr;
}

CalcOrbital* ViewBodies::Sun()
{
    for (const Plat::Ref<CalcOrbital>& ref : All())
        if (CalcOrbital* b = ref.get(); b && Kind(*b) == BodyKind::Star) return b;
    return nullptr;
}

CalcOrbital* ViewBodies::PlanetOf(CalcOrbital* body)
{
    // Looks one level up only, and a parent without a CalcOrbital, such as a plain grouping
    // object, leaves the body as its own planet.
    if (body == nullptr) return nullptr;
    if (Plat::SceneObject* parent = body->gameObject().parent()) {
        if (CalcOrbital* planet = parent->GetComponent<CalcOrbital>()) return planet;
    }
    return body;
}

void ViewBodies::Moons(const CalcOrbital& planet, std::vector<CalcOrbital*>& out)
{
    out.clear();
    const Plat::SceneObject& object = planet.gameObject();
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (Plat::SceneObject* child = object.GetChild(i)) {
            if (CalcOrbital* moon = child->GetComponent<CalcOrbital>()) out.push_back(moon);
        }
    }
}

int ViewBodies::MoonCount(const CalcOrbital& planet)
{
    // Uses the same test as Moons, so the count equals the size of that list, but needs no vector.
    int n = 0;
    const Plat::SceneObject& object = planet.gameObject();
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (Plat::SceneObject* child = object.GetChild(i); child && child->GetComponent<CalcOrbital>()) ++n;
    }
    return n;
}

void ViewBodies::SetActive(CalcOrbital& body, bool active)
{
    // Without a SolarBody this does nothing, unlike SetLayer, which falls back to the object.
    if (SolarBody* solar = Solar(body)) solar->SetActive(active);
}

void ViewBodies::SetLayer(CalcOrbital& body, int layer)
{
    if (SolarBody* solar = Solar(body)) {
        solar->SetLayer(layer);
        return;
    }
    body.gameObject().layer(layer);
}

Plat::Transform& ViewBodies::ModelTransform(CalcOrbital& body)
{
    if (SolarBody* solar = Solar(body)) {
        if (Plat::Transform* model = solar->Model.get()) return *model;
    }
    return body.transform();
}

// ---- caption, settings, front end ----

void ViewScreenTopics::Set(const std::string& mainText, const std::string& mainTerm, const std::string& subText,
                           const std::string& subTerm)
{
    // Lets a view call this every frame: the hook runs only when one of the four texts differs
    // from the last ones. Clear empties them, so the same caption gets through again afterwards.
    if (main == mainText && mainLocalized == mainTerm && sub == subText && subLocalized == subTerm) return;
    main = mainText;
    mainLocalized = mainTerm;
    sub = subText;
    subLocalized = subTerm;
    if (set) set(main, mainLocalized, sub, subLocalized);
}

void ViewScreenTopics::Clear()
{
    main.clear();
    mainLocalized.clear();
    sub.clear();
    subLocalized.clear();
    if (clear) clear();
}

void ViewOptions::Attach()
{
    // Removing first keeps a repeated Attach from registering the listeners twice.
    if (removeListeners) removeListeners();
    if (addListeners) addListeners();
    if (updateValues) updateValues();
}

void ViewOptions::Detach()
{
    if (removeListeners) removeListeners();
}

ViewFrontEnd& ViewFrontEnd::Get()
{
    static ViewFrontEnd frontEnd;
    return frontEnd;
}

void ViewFrontEnd::SwitchTo(ViewConstruct& view)
{
    ViewFrontEnd& f = Get();
    // When the hook is set, enabling the view is left to it; Enable is called here only without
    // one.
    if (f.switchToView) {
        f.switchToView(view);
        return;
    }
    view.Enable();
}

ViewSceneParts& ViewSceneParts::Get()
{
    static ViewSceneParts parts;
    return parts;
}

// ---- distance labels ----

double ViewDistance::RoundForTopic(double value)
{
    auto roundTo = [](double v, double step) {
        const double q = v / step;
        double r = std::nearbyint(q);  // the default rounding mode: halves to even
        return r * step;
    };
    double r;
    // Each step keeps about two leading digits: 1234 has step 100, so 12.34 becomes 12 and the
    // result is 1200. Halves go to the even side: 125 gives 120, 135 gives 140. From 1e8 on the
    // value passes unrounded.
    if (value < 100.0) r = roundTo(value, 1.0);
    else if (value < 1000.0) r = roundTo(value, 10.0);
    else if (value < 1e4) r = roundTo(value, 100.0);
    else if (value < 1e5) r = roundTo(value, 1000.0);
    else if (value < 1e6) r = roundTo(value, 1e4);
    else if (value < 1e7) r = roundTo(value, 1e5);
    else if (value < 1e8) r = roundTo(value, 1e6);
    else r = value;
    // Zero, negative values and small fractions all come out as 1.
    return r < 1.0 ? 1.0 : r;
}

std::string ViewDistance::Grouped(double value)
{
    char digits[48];
    // The sign is dropped here and put back after the grouping, so that it is not counted as a
    // digit.
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(std::nearbyint(value)));
    const std::string d = digits;
    std::string out;
    const std::size_t n = d.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A space goes in wherever the digits still to come make whole groups of three: 1234567
        // has seven, so spaces fall before the second and the fifth, giving "1 234 567".
        if (i > 0 && (n - i) % 3 == 0) out += ' ';
        out += d[i];
    }
    // A value such as -0.4 rounds to "0" and gets no minus sign.
    if (value < 0 && out != "0") out.insert(out.begin(), '-');
    return out;
}

}  // namespace CaelixControl
