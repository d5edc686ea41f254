/*
 * Blends the planets, some dwarfs, the Moon and comets between true and schematic sizes and
 * distances by two factors, where 0 is true and 1 schematic. SchematizeSizes and
 * SchematizeDistances move the factors, at once or by tween. At each view update OnUpdateViewStart
 * matches the hooks to the bodies in the view and resets positions when a factor has changed. The
 * hooks then do the blending: one on the calc for positions, one on the body for the radius.
 * Unhooking recomputes the body without them.
 */
#include "view_addons/enablers/Schematizer.h"

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/PathLine.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/base/Date.h"
#include "orbits/Calc.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "render/SchematicAsteroidField.h"
#include "sky/StarsGroup.h"

#include <algorithm>
#include <cmath>

namespace Caelix::ViewAddons {

// The order matters: a body's index here is its slot in the evenly spaced row of schematic
// distances, and Register places the belts by the same indices.
const std::array<std::string_view, 9> Schematizer::SchemDistQueue = {"mercury", "venus",  "earth",   "mars", "jupiter",
                                                                     "saturn",  "uranus", "neptune", "pluto"};

const std::unordered_map<std::string, MDist>& Schematizer::SchemSize()
{
    // Built once on first use. Sizes are a shared base times a class factor times the body's own
    // multiplier, so the Sun, in the terrestrial class, comes out at 2.2 times Earth.
    static const std::unordered_map<std::string, MDist> table = [] {
        std::unordered_map<std::string, MDist> t;
        auto add = [&t](const char* id, float classFactor, float multiplier) {
            t.emplace(id, MDist::CreateAU(SchemSizeAUBase * classFactor * multiplier));
        };
        add("sun", SchemSizeAUTerra, 2.2f);
        add("mercury", SchemSizeAUTerra, 0.5f);
        add("venus", SchemSizeAUTerra, 0.95f);
        add("earth", SchemSizeAUTerra, 1.0f);
        add("mars", SchemSizeAUTerra, 0.7f);
        add("jupiter", SchemSizeAUGiant, 1.0f);
        add("saturn", SchemSizeAUGiant, 0.9f);
        add("uranus", SchemSizeAUGiant, 0.8f);
        add("neptune", SchemSizeAUGiant, 0.8f);
        add("moon", SchemSizeAUTerra, 0.22f);
        for (const char* dwarf : {"ceres", "eris", "haumea", "makemake", "pluto"}) add(dwarf, SchemSizeAUDwarf, 1.0f);
        return t;
    }();
    return table;
}

// Used for hooked bodies that have no entry in the size table, which are the comets.
const MDist& Schematizer::SchemSizeComet()
{
    static const MDist comet(5.0f, 9);
    return comet;
}

int Schematizer::DistQueueIndex(std::string_view id)
{
    for (std::size_t i = 0; i < SchemDistQueue.size(); ++i)
        if (SchemDistQueue[i] == id) return static_cast<int>(i);
    return -1;
}

namespace {
bool InRow(std::string_view id) { return Schematizer::DistQueueIndex(id) >= 0; }
bool InSizeTable(const std::string& id) { return Schematizer::SchemSize().count(id) != 0; }
}  // namespace

// Reports 0 while the component is off, though the stored factor is kept; the methods here read
// the stored field directly.
float Schematizer::schematizeSizes() const
{
    return enabled() && sceneObject().activeInHierarchy() ? _schematizeSizes : 0.0f;
}

float Schematizer::schematizeDistances() const
{
    return enabled() && sceneObject().activeInHierarchy() ? _schematizeDistances : 0.0f;
}

void Schematizer::SchematizeSizes(float value, bool tween)
{
    // Compared with the target, not the current factor, so repeating a request during its tween
    // changes nothing, even with tween set to false; UpdateSizesImmediately is the way to finish
    // early.
    if (_schematizeSizesFinal == value) return;
    _schematizeSizesFinal = value;
    // OnUpdateViewStart switches the object off when the factors and targets are zero, so it must
    // be on again before a change can show.
    sceneObject().SetActive(true);
    if (tweenerSchematizeSizes.isActive()) tweenerSchematizeSizes.Kill(false);
    tweenerSchematizeSizes = {};
    if (!tween) {
        _schematizeSizes = value;
        return;
    }
    const float change = _schematizeSizesFinal - _schematizeSizes;
    // Time follows the part still to go, with a floor of a fifth: for a duration of 2, a change of
    // -0.5 takes 1, cut to 0.8 for shrinking, and a change of 0.1 takes 0.4.
    const float time = duration * std::max(0.2f, std::fabs(change));
    const bool shrink = change < 0.0f;
    tweenerSchematizeSizes = Plat::Tween::Value(*this, _schematizeSizes, value, shrink ? 0.8f * time : time,
                                                [this](float v) { _schematizeSizes = v; });
    tweenerSchematizeSizes.SetEase(shrink ? Plat::Ease::Linear : Plat::Ease::OutSine);
}

void Schematizer::SchematizeDistances(float value, bool tween)
{
    if (_schematizeDistancesFinal == value) return;
    _schematizeDistancesFinal = value;
    sceneObject().SetActive(true);
    if (tweenerSchematizeDistances.isActive()) tweenerSchematizeDistances.Kill(false);
    tweenerSchematizeDistances = {};
    if (!tween) {
        _schematizeDistances = value;
        return;
    }
    // As for sizes, but growing and shrinking share one duration rule and one ease.
    const float change = _schematizeDistancesFinal - _schematizeDistances;
    tweenerSchematizeDistances =
        Plat::Tween::Value(*this, _schematizeDistances, value, duration * std::max(0.2f, std::fabs(change)),
                           [this](float v) { _schematizeDistances = v; });
    tweenerSchematizeDistances.SetEase(Plat::Ease::OutSine);
}

void Schematizer::SetBeltsParent(bool attach)
{
    for (SchematicAsteroidField* belt : {asteroidBelt.get(), kuiperBelt.get()}) {
        if (!belt) continue;
        if (attach) {
            // The Sun: the stars group's key 0; where the scene's own Sun
            // body stands for that star, the belt hangs under that body,
            // which the view's walk reaches.
            Element* sun = sunTarget ? sunTarget->GetElementOrCreatedGroupKeyElement() : nullptr;
            // Falls back to the body with the id "sun", and below to the bare target when no
            // element is found at all.
            if (!sun && view) {
                auto it = view->elementsAll.bodyIDDict.find("sun");
                if (it != view->elementsAll.bodyIDDict.end()) sun = it->second;
            }
            if (sun)
                belt->SetParent(sun);
            else if (sunTarget)
                belt->SetParent(*sunTarget);
        } else {
            // Unparented without an error line (setting an empty parent
            // logs one).
            if (belt->parentTarget().IsNonEmpty()) belt->ClearParent();
            belt->enableElement = false;
            // Out of the tree the view no longer reaches it to switch its
            // object off: it would stay drawn where it last stood.
            belt->RemoveFromViewHierarchy();
        }
    }
}

void Schematizer::Register()
{
    ViewAddon::Register();
    if (view) view->onUpdateView_Start += {this, &Schematizer::OnUpdateViewStart};
    const float b = SchemDistAUBase;
    const float f = SchemDistAUFirst;
    const auto idx = [](std::string_view id) { return static_cast<float>(DistQueueIndex(id)); };
    MDist distTemp;
    if (SchematicAsteroidField* belt = asteroidBelt.get()) {
        distTemp.SetAU(f + b * idx("mars") - b * 0.2f);
        belt->radiusSchematicOuter = distTemp;
        distTemp.SetAU(f + b * idx("earth") + b * 0.2f);
        belt->radiusSchematicInner = distTemp;
    }
    if (SchematicAsteroidField* belt = kuiperBelt.get()) {
        distTemp.SetAU(f + b * (idx("pluto") + b * 3.0f));
        belt->radiusSchematicOuter = distTemp;
        distTemp.SetAU(f + b * (idx("neptune") + b * 0.5f));
        belt->radiusSchematicInner = distTemp;
    }
    // Must come before SetBeltsParent, which reads the target. Once made it is kept for later
    // registrations.
    if (!sunTarget && view && view->elementsAll.starsGroup)
        sunTarget = std::make_unique<Element::Target>(view->elementsAll.starsGroup, 0);
    SetBeltsParent(true);
}

void Schematizer::Unregister()
{
    ViewAddon::Unregister();
    // Bodies are unhooked while the list still names them; clearing it first would leave the hooks
    // in place.
    for (const Plat::Ref<Body>& b : bodies)
        if (Body* body = b.get()) UnregisterBody(*body);
    // Zeroed so that a later registration with a nonzero factor counts as a change and resets the
    // positions.
    _schematizeDistancesLast = 0.0f;
    _schematizeSizesLast = 0.0f;
    bodies.clear();
    bodyIDs.clear();
    if (view) view->onUpdateView_Start -= {this, &Schematizer::OnUpdateViewStart};
    SetBeltsParent(false);
}

bool Schematizer::IsHooked(Body& body) { return InSizeTable(body.id) || body.type == Body::BodyType::Comet; }

void Schematizer::OnUpdateViewStart()
{
    if (!view) return;
    elementsNext.clear();
    view->GetElements(true, &elementsNext);
    bodiesNext.clear();
    for (Element* e : elementsNext) {
        Body* body = e ? e->body() : nullptr;
        // Elements whose body() is another object are passed over, so a body enters the list
        // through its own entry.
        if (!body || body != e || !IsHooked(*body)) continue;
        bodiesNext.emplace_back(body);
    }
    // The same bodies under the same ids as last time (the usual frame):
    // none to hook or unhook.
    bool same = bodiesNext.size() == bodies.size() && bodyIDs.size() == bodies.size();
    for (std::size_t i = 0; same && i < bodiesNext.size(); ++i)
        same = bodies[i].get() == bodiesNext[i].get() && bodyIDs[i] == bodiesNext[i]->id;
    if (!same) {
        bodyIDsNext.clear();
        for (const Plat::Ref<Body>& b : bodiesNext) bodyIDsNext.push_back(b->id);
        const auto contains = [](const std::vector<std::string>& ids, const std::string& id) {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        };
        // Hooks are changed by id difference: ids that left are unhooked, ids that came are
        // hooked. A mere change of order just updates the lists. References that have become null
        // are skipped.
        for (const Plat::Ref<Body>& b : bodies)
            if (Body* body = b.get(); body && !contains(bodyIDsNext, body->id)) UnregisterBody(*body);
        for (const Plat::Ref<Body>& b : bodiesNext)
            if (Body* body = b.get(); body && !contains(bodyIDs, body->id)) RegisterBody(*body);
        bodies = bodiesNext;
        bodyIDs = bodyIDsNext;
    }

    // The Moon is in both branches because its schematic distance follows the larger of the two
    // factors. A change of sizes alone leaves the row's positions valid, so then the Moon is reset
    // by itself.
    if (_schematizeDistances != _schematizeDistancesLast) {
        for (const Plat::Ref<Body>& b : bodies)
            if (Body* body = b.get(); body && (InRow(body->id) || body->id == "moon")) ResetJDPosition(*body);
    } else if (_schematizeSizes != _schematizeSizesLast) {
        for (const Plat::Ref<Body>& b : bodies)
            if (Body* body = b.get(); body && body->id == "moon") ResetJDPosition(*body);
    }
    _schematizeDistancesLast = _schematizeDistances;
    _schematizeSizesLast = _schematizeSizes;

    // The belts depend on the size factor: with sizes at 0 they are hidden even if distances are
    // fully schematic.
    if (Plat::Mathf::Approximately(_schematizeSizes, 0.0f)) {
        if (asteroidBelt) asteroidBelt->enableElement = false;
        if (kuiperBelt) kuiperBelt->enableElement = false;
    } else {
        if (asteroidBelt) asteroidBelt->enableElement = enableAsteroidBelt;
        if (kuiperBelt) kuiperBelt->enableElement = enableKuiperBelt;
        for (SchematicAsteroidField* belt : {asteroidBelt.get(), kuiperBelt.get()}) {
            if (!belt) continue;
            belt->schematizeSizes = _schematizeSizes;
            belt->schematizeDistances = _schematizeDistances;
        }
    }
    // The targets are tested as well, because a tween that has just begun may still have its
    // factor at 0, and switching off then would end it before it showed.
    if (_schematizeSizes == 0.0f && _schematizeSizesFinal == 0.0f && _schematizeDistances == 0.0f &&
        _schematizeDistancesFinal == 0.0f)
        sceneObject().SetActive(false);
}

void Schematizer::RegisterBody(Body& body)
{
    if (InSizeTable(body.id)) {
        if (Calc* c = body.calc()) {
            // Discards the calc's stored date so that the next position is computed through the
            // new hook. Removing before adding, and erasing the old entry before the push, keeps
            // one hook and one entry per calc.
            c->ResetJD();
            const Calc::OverrideHook::Handler hook{this, &Schematizer::OverrideCalcJDPosition};
            c->RemoveOverrideHook(hook);
            c->AddOverrideHook(hook);
            std::erase_if(hookedCalcs_, [c](const HookedCalc& h) { return h.calc == c; });
            hookedCalcs_.push_back({c, Plat::Ref<Body>(&body)});
        }
    } else if (body.type != Body::BodyType::Comet) {
        return;
    }
    const Plat::Event<Element&, double>::Handler handler{this, &Schematizer::OnElementUpdatePositionAndRotation};
    // Comets come straight here: they get the radius handler but no position hook, so they change
    // size and not place.
    body.onUpdatePositionRotationAndRadius -= handler;
    body.onUpdatePositionRotationAndRadius += handler;
}

void Schematizer::UnregisterBody(Body& body)
{
    const Plat::Event<Element&, double>::Handler handler{this, &Schematizer::OnElementUpdatePositionAndRotation};
    const double jd = ClockJD();
    if (InSizeTable(body.id)) {
        if (Calc* c = body.calc()) {
            // The order counts: reset the date, take off both hooks, then update, so that the
            // update computes the body without this class. The last call renews the view distance
            // limit that the position hook had blended.
            c->ResetJD();
            c->RemoveOverrideHook({this, &Schematizer::OverrideCalcJDPosition});
            std::erase_if(hookedCalcs_, [c](const HookedCalc& h) { return h.calc == c; });
        }
        body.onUpdatePositionRotationAndRadius -= handler;
        body.UpdatePositionRotationAndRadius(jd);
        body.UpdateViewDistanceMax();
    } else if (body.type == Body::BodyType::Comet) {
        if (Calc* c = body.calc()) c->ResetJD();
        body.onUpdatePositionRotationAndRadius -= handler;
        body.UpdatePositionRotationAndRadius(jd);
    }
    // The path holds positions too, and those made under a nonzero factor are schematic, so they
    // are reset along with the calc.
    if (_schematizeDistances != 0.0f) {
        if (InRow(body.id) || body.id == "moon") ResetJDPosition(body);
    } else if (_schematizeSizes != 0.0f && body.id == "moon") {
        ResetJDPosition(body);
    }
}

void Schematizer::ResetJDPosition(Body& body)
{
    if (Calc* c = body.calc()) c->ResetJD();
    if (PathLine* path = body.pathLine.get()) path->ResetJDPositions();
}

// Gives 0 when there is no engine or no date.
double Schematizer::ClockJD()
{
    Engine* engine = Engine::Instance();
    return engine && engine->date ? engine->date->jd : 0.0;
}

Body* Schematizer::BodyOf(Calc& calc) const
{
    for (const HookedCalc& h : hookedCalcs_) {
        if (h.calc != &calc) continue;
        // The entry counts only while its body is alive and still uses this calc; otherwise the
        // search ends and the body is looked for on the calc's own object. The stored calc pointer
        // is compared, not followed.
        if (Body* body = h.body.get(); body && body->calc() == &calc) return body;
        break;
    }
    return calc.sceneObject().GetComponent<Body>();
}

void Schematizer::OverrideCalcJDPosition(Calc& calc, double /*jd*/, MSpace& position)
{
    Body* body = BodyOf(calc);
    if (!body) return;
    if ((_schematizeSizes != 0.0f || _schematizeDistances != 0.0f) && body->id == "moon") {
        // In the night sky seen from Earth the Moon keeps its true distance; its size is handled
        // in the radius handler.
        if (nightskyModeID == "earth") return;
        // The Moon's distance is set from Earth's schematic size, so that an enlarged Earth does
        // not swallow it. With sizes at 0.3 and distances at 0.8, t is 0.8.
        MDist target = SchemSize().at("earth");
        target.size(target.size() * SchemDistMoonFromEarthRadius);
        const float t = std::max(_schematizeSizes, _schematizeDistances);
        position.Metrics::Lerp(position, target, t);
        UpdateBodyViewDistanceMax(*body, target, t);
        return;
    }
    if (_schematizeDistances == 0.0f) return;
    const int i = DistQueueIndex(body->id);
    // Bodies with a schematic size but no slot in the row, such as the Sun or Ceres, keep their
    // true position.
    if (i < 0) return;
    // Mercury, index 0, lands at the first distance and Earth, index 2, two steps beyond it.
    const MDist target = MDist::CreateAU(SchemDistAUFirst + SchemDistAUBase * static_cast<float>(i));
    position.Metrics::Lerp(position, target, _schematizeDistances);
    UpdateBodyViewDistanceMax(*body, target, _schematizeDistances);
}

void Schematizer::UpdateBodyViewDistanceMax(Body& body, const MDist& schematicDist, float t)
{
    // The body's own limit is computed anew before each blend; blending the last result again
    // would drift towards the schematic value.
    Body::CalculateViewDistanceMax(body, body._viewDistanceMax);
    MDist schematicViewDistanceMax(View::Camera::SphereDistance(schematicDist.size(), 0.1f, 60.0f),
                                   schematicDist.space());
    const MDist own = body._viewDistanceMax;
    MDist::Lerp(body._viewDistanceMax, own, schematicViewDistanceMax, t);
}

void Schematizer::OnElementUpdatePositionAndRotation(Element& element, double /*jd*/)
{
    Body* body = element.body();
    if (!body) return;
    Calc* calc = body->calc();
    if (nightskyModeID == "earth" && body->id == "moon") {
        if (!calc) return;
        // Starts from the calc's radius, so repeated updates do not add up. The factor leads from
        // m to 30 m: at 0.5 the radius is 15.5 m.
        body->_radius = calc->radius;
        const float m = calc->radius.size();
        body->_radius.size(m + (30.0f * m - m) * _schematizeSizes);
        return;
    }
    const auto it = SchemSize().find(body->id);
    const MDist& s = it != SchemSize().end() ? it->second : SchemSizeComet();
    // The body whose night sky is shown also keeps its true radius, whatever the factor.
    if (_schematizeSizes == 0.0f || nightskyModeID == element.id) {
        if (calc) body->_radius = calc->radius;
        return;
    }
    // At exactly 1 the table size is taken as it is, which also works without a calc. In between,
    // a calc is needed for the true end of the blend; without one the radius stays as it was.
    if (_schematizeSizes == 1.0f) {
        body->_radius = s;
    } else if (calc) {
        MDist::Lerp(body->_radius, calc->radius, s, _schematizeSizes);
    }
}

// Ends the size tween at its target and applies the radii now rather than at the next view update.
// The distance factor and its tween are left alone. The two scratch lists are reused, which is
// harmless because OnUpdateViewStart clears them before use.
void Schematizer::UpdateSizesImmediately()
{
    if (tweenerSchematizeSizes.isActive()) tweenerSchematizeSizes.Kill(false);
    tweenerSchematizeSizes = {};
    _schematizeSizes = _schematizeSizesFinal;
    if (!view) return;
    elementsNext.clear();
    view->GetElements(true, &elementsNext);
    bodiesNext.clear();
    for (Element* e : elementsNext)
        if (Body* b = e ? e->body() : nullptr; b && b == e) bodiesNext.emplace_back(b);
    const double jd = ClockJD();
    for (const Plat::Ref<Body>& b : bodiesNext) {
        Body* body = b.get();
        if (!body) continue;
        // The Moon's position also hangs on the size factor, so it must be computed again.
        if (body->id == "moon") ResetJDPosition(*body);
        if (IsHooked(*body)) OnElementUpdatePositionAndRotation(*body, jd);
    }
}

// The two factors and their targets are not among the fields listed here.
void Schematizer::Describe(Plat::FieldList& fields)
{
    ViewAddon::Describe(fields);
    fields.Add("duration", &Schematizer::duration)
        .Add("enableAsteroidBelt", &Schematizer::enableAsteroidBelt)
        .Add("enableKuiperBelt", &Schematizer::enableKuiperBelt)
        .Add("asteroidBelt", &Schematizer::asteroidBelt)
        .Add("kuiperBelt", &Schematizer::kuiperBelt);
}

}  // namespace Caelix::ViewAddons
