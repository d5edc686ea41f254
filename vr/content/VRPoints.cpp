/*
 * Switches the scene between viewpoints and formats the texts that go with them. SetPoint records
 * the type and hands it to SetPointParams, which resets the options, applies the focus, place, eye
 * scale and clock of that type, and finally matches the ground objects to the enabled terrains.
 * The cases state their settings on top of the baseline, so the reset has to come first.
 * SetPointParams also installs the recentre callback, which leads to OnRecenter and acts on the
 * type recorded at the moment it is called. The text helpers use none of this state and also serve
 * the VRPoint labels.
 */
#include "vr/content/VRPoints.h"

#include "engine/Body.h"
#include "engine/LatLonElement.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "orbits/CalcTle.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "render/Terrain.h"
#include "sky/StarsGroup.h"
#include "view_addons/enablers/BodiesEnabler.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/topics/ConstellationTopics.h"
#include "view_addons/enablers/PathLineVisibility.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractFirstPerson.h"
#include "view_addons/interact/ViewInteractOrbit.h"
#include "vr/VROptions.h"
#include "vr/VRRotation.h"
#include "vr/engine/VREngine.h"

#include <cmath>
#include <cstdio>

namespace Caelix::VR {

using ViewAddons::ScreenTopics::ScreenTopicsAddon;

Plat::DateTime LandingMoments::MarsCuriosityLanding()
{
    return Plat::DateTime(2012, 8, 6, 5, 17, 0, Plat::DateTimeKind::Utc);
}
Plat::DateTime LandingMoments::MoonApollo11Landing()
{
    return Plat::DateTime(1969, 7, 20, 20, 17, 0, Plat::DateTimeKind::Utc);
}
// Six hours, 39 minutes and 15 seconds after the landing. The Moon viewpoint sets its clock to
// this moment, while VRPointApollo11 labels the landing itself.
Plat::DateTime LandingMoments::MoonApollo11FirstStep()
{
    return Plat::DateTime(1969, 7, 21, 2, 56, 15, Plat::DateTimeKind::Utc);
}

namespace {

// Accepts a null add-on and leaves an object alone that is already in the wanted state.
void SetActive(Plat::Behaviour* b, bool on)
{
    if (b && b->sceneObject().activeSelf() != on) b->sceneObject().SetActive(on);
}

// Halves to even at one decimal: 408.25 -> 408.2, 408.35 -> 408.4. The value
// is taken at the precision it was given in (a float altitude widened to
// double keeps its binary tail), so the tie is decided on its decimal form.
double RoundHalfEven1(double v)
{
    // Printing six decimals drops a tiny tail that the multiplication may leave, so a tie reaches
    // nearbyint as an exact half, which goes to the even neighbour in the default rounding mode:
    // 0.25 becomes 2.5, then 2, then 0.2, while 0.75 becomes 7.5, then 8, then 0.8.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v * 10.0);
    const double scaled = std::strtod(buf, nullptr);
    return std::nearbyint(scaled) / 10.0;
}

const char* const kMonths[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                 "jul", "aug", "sep", "oct", "nov", "dec"};

}  // namespace

View* VRPoints::view() const
{
    const VREngine* e = engine.get();
    return e ? e->view.get() : nullptr;
}

VROptions* VRPoints::options() const
{
    const VREngine* e = engine.get();
    return e ? e->options.get() : nullptr;
}

const char* VRPoints::Name(VRPointType type)
{
    // There is no default label: a value outside the enumeration reaches the "None" after the
    // switch.
    switch (type) {
    case VRPointType::None: return "None";
    case VRPointType::ISS: return "ISS";
    case VRPointType::SolarSystem: return "SolarSystem";
    case VRPointType::Nightsky: return "Nightsky";
    case VRPointType::MarsCuriosity: return "MarsCuriosity";
    case VRPointType::MoonApollo11: return "MoonApollo11";
    case VRPointType::RingfallEarth: return "RingfallEarth";
    case VRPointType::RingfallMoon: return "RingfallMoon";
    case VRPointType::RingfallMars: return "RingfallMars";
    }
    return "None";
}

void VRPoints::SetPoint(VRPointType type)
{
    // The type is recorded and a pending one dropped before the parameters are applied. With None
    // the options are still reset and the grounds still matched; only the switch has nothing to
    // do.
    pointType = type;
    pointTypePending = VRPointType::None;
    SetPointParams(type);
}

void VRPoints::ClearPoint(VRPointType type)
{
    // Here `type` only names the parameters to apply; the recorded type is None, so a later
    // recentre does nothing. Passing None leaves the scene untouched, without even the reset.
    pointType = VRPointType::None;
    pointTypePending = VRPointType::None;
    if (type != VRPointType::None) SetPointParams(type);
}

void VRPoints::SetPointParams(VRPointType type)
{
    VREngine* e = engine.get();
    View* v = view();
    // 1. The baseline.
    if (VROptions* o = options()) o->ResetDefaultValues();
    // 2. The recentre action.
    VRRotation* rotation = e ? e->vrRotation.get() : nullptr;
    // The callback holds a bare `this`, so this object must outlive it, or the callback must be
    // replaced first. It is installed even when there is no view, as OnRecenter tests for that
    // itself.
    if (rotation) rotation->onRecenter = [this] { OnRecenter(); };
    if (!e || !v) return;

    View::Target& target = v->target();
    View::ElementsCategorized& all = v->elementsAll;
    Date* date = e->date.get();
    ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(v);
    ViewAddons::ViewInteractFirstPerson* fp = list ? list->firstPerson() : nullptr;
    auto* enabler = list ? dynamic_cast<ViewAddons::BodiesEnabler*>(list->bodiesEnabler.get()) : nullptr;
    auto* topics = list ? dynamic_cast<ScreenTopicsAddon*>(list->screenTopics.get()) : nullptr;
    // Searches without inserting: an unknown id gives null, and the cases then leave the focus as
    // it is.
    auto body = [&](const char* id) -> Body* {
        const auto it = all.bodyIDDict.find(id);
        return it == all.bodyIDDict.end() ? nullptr : it->second;
    };
    // Reads the target's rotation at the moment of the call, so a case has to turn the target
    // before calling this.
    auto defaultHeading = [&] {
        if (rotation) rotation->SetCurrentViewRotationYAsDefault(target.rotation);
    };
    auto firstPerson = [&] {
        if (list && fp) list->SetInteract(fp);
    };
    // The place is emptied first, so nothing of the previous viewpoint's position remains, then
    // set 1.7 m up the y axis from the focus.
    auto standing = [&] {
        target._position = MSpace();
        target._position.SetVectorMetrics(MSpace::MType::m, 0.0f, 1.7f, 0.0f);
    };
    auto asterisms = [&](bool on) {
        if (all.starsGroup) all.starsGroup->constellations.enableAsterismLines = on;
    };
    // The whole type goes off first and the named body comes back afterwards; the other order
    // would switch off a planet just brought back.
    auto keepBody = [&](const char* id) {
        if (!enabler) return;
        enabler->DisableType(Body::BodyType::Planet, false);
        enabler->ReenableIDs(id, true);
    };
    // Enables each terrain that is set but returns only the first, which serves as the focus. Null
    // means that none was set, and the focus then stays. The flag reaches the ground's child
    // objects in the loop at the end of the method.
    auto terrains = [&](std::vector<Plat::Ref<Terrain>>& list) -> Terrain* {
        Terrain* first = nullptr;
        for (Plat::Ref<Terrain>& t : list) {
            if (Terrain* terrain = t.get()) {
                terrain->enableElement = true;
                if (!first) first = terrain;
            }
        }
        return first;
    };

    switch (type) {
    case VRPointType::ISS:
        if (fp) fp->moveSpeedMaxMSpace = MDist(2.0f, 0);
        if (Body* iss = body("iss")) target.focus().SetElement(iss);
        // The order matters: the turn towards the centre depends on the place set here, and
        // defaultHeading then stores that turn.
        target._position.SetSphereMetrics(MSpace::MType::m, 180.0f, 34.0f, 20.0f);
        target.SetRotationTowardsCenter();
        defaultHeading();
        e->eyesScale = MDist(1.0f, 0);
        firstPerson();
        if (date) date->SetPlayType(Date::PlayType::Actual);
        // Has to follow SetPlayType, since it may replace the present with a date that the
        // station's element set covers.
        ShowISSWithinItsElementSet();
        break;
    case VRPointType::SolarSystem:
        if (list) {
            if (auto* paths = dynamic_cast<ViewAddons::PathLineVisibility*>(list->pathLineVisibility.get()))
                SetActive(paths, true);
        }
        for (Body* b : all.bodies) {
            if (b) b->enablePathLine = true;
        }
        if (topics) {
            SetActive(topics, true);
            if (ViewAddons::ScreenTopics::BodyTopics* bt = topics->bodyTopics.get()) {
                bt->enableType = ScreenTopicsAddon::EnableType::All;
                bt->SetEnableTypeToAllBodyTypeParams(ScreenTopicsAddon::EnableType::All);
            }
        }
        if (list) SetActive(list->groundGrid.get(), false);
        if (enabler) enabler->DisableType(Body::BodyType::Dwarf, false);
        if (list) {
            if (auto* s = dynamic_cast<ViewAddons::Schematizer*>(list->schematizer.get())) {
                SetActive(s, true);
                s->SchematizeSizes(1.0f, false);
                s->enableAsteroidBelt = true;
                s->enableKuiperBelt = true;
            }
        }
        if (fp) {
            fp->moveSpeedMaxType = ViewAddons::ViewInteractFirstPerson::MoveSpeedMaxType::RelativeToBody;
            // The speed, the walker's sizes and the eye scale further down all use the space 10;
            // changing it in one of them alone alters their proportions to each other.
            fp->moveSpeedMaxMSpace = MDist(1.0f, 10);
            fp->characterRadius = 1.0f;
            fp->characterHeight = 1.0f;
            fp->characterSpace = 10;
            fp->characterYCenterPercent = 0.0f;
        }
        if (all.starsGroup) target.focus().SetElement(all.starsGroup, 0);
        target.includeFocusRotation = false;
        target._position.SetSphereAU(180.0f, 34.0f, 3.0f);
        target.SetRotationTowardsCenter();
        defaultHeading();
        e->eyesScale = MDist(6.0f, 10);
        firstPerson();
        if (date) date->SetPlayType(Date::PlayType::Actual);
        break;
    case VRPointType::Nightsky:
        // The Earth has a single terrain here, where Mars and the Moon have lists. This case also
        // stores no default heading and picks no interaction mode, so both stay as they were
        // before the switch.
        if (Terrain* t = terrainEarth.get()) t->enableElement = true;
        asterisms(true);
        if (topics) {
            SetActive(topics, true);
            if (ViewAddons::ScreenTopics::BodyTopics* bt = topics->bodyTopics.get()) {
                bt->enableType = ScreenTopicsAddon::EnableType::All;
                bt->SetEnableTypeToAllBodyTypeParams(ScreenTopicsAddon::EnableType::All);
            }
            if (auto* ct = topics->constellationTopics.get()) ct->enableType = ScreenTopicsAddon::EnableType::All;
        }
        if (Terrain* t = terrainEarth.get()) target.focus().SetElement(t);
        standing();
        e->eyesScale = MDist(1.0f, 0);
        if (date) date->SetPlayType(Date::PlayType::Actual);
        break;
    case VRPointType::MarsCuriosity: {
        Terrain* ground = terrains(terrainMars);
        keepBody("mars");
        if (ground) target.focus().SetElement(ground);
        standing();
        defaultHeading();
        e->eyesScale = MDist(1.0f, 0);
        firstPerson();
        if (date) {
            // Paused, so that the scene holds the landing moment instead of running on from it.
            date->Pause();
            date->SetDate(LandingMoments::MarsCuriosityLanding());
        }
        break;
    }
    case VRPointType::MoonApollo11: {
        Terrain* ground = terrains(terrainMoon);
        keepBody("earth");
        asterisms(false);
        if (ground) target.focus().SetElement(ground);
        standing();
        defaultHeading();
        e->eyesScale = MDist(1.0f, 0);
        firstPerson();
        if (date) {
            date->Pause();
            date->SetDate(LandingMoments::MoonApollo11FirstStep());
        }
        break;
    }
    case VRPointType::RingfallEarth:
    case VRPointType::RingfallMoon:
    case VRPointType::RingfallMars: {
        // The id picks both the body that stays enabled and the one in focus; the rest of the case
        // is shared by all three.
        const char* id = type == VRPointType::RingfallEarth ? "earth" : type == VRPointType::RingfallMoon ? "moon" : "mars";
        keepBody(id);
        asterisms(false);
        if (Body* b = body(id)) {
            target.focus().SetElement(b);
            // In orbit: three radii from the body's centre (two above its
            // ground), looking at it. The baseline's place, the body's
            // centre, would show the inside of the body: nothing.
            // On the Sun's side, turned 30 degrees off it, so that the lit
            // face shows whatever the date.
            const float radiusKm = b->radius().GetSize(3);
            // Without a positive radius there is no distance to derive, and the place stays as it
            // was. With 6371 km and three radii the camera stands 19113 km from the centre, 12742
            // km above the ground.
            if (radiusKm > 0.0f) {
                // The fallback direction, kept when there is no Sun, when the search fails or when
                // the vector found has no length.
                Plat::Vector3 toSun{0.0f, 0.0f, -1.0f};
                MSpace fromSun;
                Plat::Quaternion unused;
                if (Body* sun = body("sun"); sun && b->FindRelativePositionAndRotationOfElement(
                                                        Element::Target(sun), fromSun, unused, nullptr,
                                                        date ? date->jd : 0.0)) {
                    // The vector runs from the Sun to the body, so its negative points at the Sun.
                    // Only the direction is kept, so its unit does not matter; the length test
                    // keeps a zero vector from being normalized.
                    const Plat::Vector3 d = fromSun.vector();
                    if (d.sqrMagnitude() > 0.0f) toSun = -d.normalized();
                }
                // A camera that turns with the body stands in the body's
                // own axes, which turn with its day.
                if (target.includeFocusRotation) toSun = Plat::Quaternion::Inverse(b->rotation()) * toSun;
                // The turn about the up axis keeps the length, so the distance is exactly
                // kOrbitRadii times the radius. This relies on toSun having length one, which
                // holds for the fallback and for the normalized vector, turned into the body's
                // axes or not.
                const Plat::Vector3 at =
                    Plat::Quaternion::AngleAxis(30.0f, Plat::Vector3::up) * toSun * (kOrbitRadii * radiusKm);
                target._position.SetVectorMetrics(MSpace::MType::Km, at.x, at.y, at.z);
                target.SetRotationTowardsCenter();
            }
        }
        e->eyesScale = MDist(1.0f, 0);
        // Without an orbit mode the current interaction stays in use.
        if (list && list->interactOrbit) list->SetInteract(list->interactOrbit.get());
        if (date) date->SetPlayType(Date::PlayType::Actual);
        break;
    }
    case VRPointType::None: break;
    }
    // The grounds share one layer: only the one in use is drawn, so that no
    // landscape shows through another's cameras.
    for (Element* t : all.terrains) {
        if (!t) continue;
        Plat::Transform& tt = t->sceneObject().transform();
        for (std::size_t i = 0; i < tt.childCount(); ++i) {
            Plat::SceneObject& child = tt.GetChild(i)->sceneObject();
            if (child.activeSelf() != t->enableElement) child.SetActive(t->enableElement);
        }
    }
}

void VRPoints::ShowISSWithinItsElementSet()
{
    View* v = view();
    VREngine* e = engine.get();
    Date* date = e ? e->date.get() : nullptr;
    if (!v || !date) return;
    const auto it = v->elementsAll.bodyIDDict.find("iss");
    Body* iss = it == v->elementsAll.bodyIDDict.end() ? nullptr : it->second;
    CalcTle* calc = iss ? iss->sceneObject().GetComponent<CalcTle>() : nullptr;
    if (!calc) return;
    const double now = Date::JDNow();
    // The lines are updated before the range is tested, as a newer set may cover the present; in
    // that case the clock stays at the actual time.
    calc->UpdateTLELines(now);
    if (iss->IsJDAllowed(now)) return;
    // The station's element set does not reach the present (no newer set
    // was downloaded): the clock runs in real time from a day after the
    // set's epoch, where the station is where the set puts it.
    const double epoch = CalcTle::GetTLEEpochJD(calc->l0);
    // Without a finite epoch there is no date to go to, and the clock stays as the caller set it.
    if (!std::isfinite(epoch)) return;
    Plat::Log::Info("VRPoints: the ISS element set ends before the present: shown a day after its epoch");
    // An epoch of 2458574.5 puts the clock at 2458575.5. Play then takes the place of the
    // actual-time play that SetPointParams chose, and time runs on from that date.
    date->SetJDate(epoch + 1.0);
    date->Play(1.0f);
}

void VRPoints::OnRecenter()
{
    View* v = view();
    if (!v) return;
    View::Target& target = v->target();
    // Only the heading changes, not the place. Types without a case of their own return early, so
    // their stored default heading stays too.
    switch (pointType) {
    case VRPointType::ISS:
    case VRPointType::SolarSystem: target.SetRotationTowardsCenter(); break;
    case VRPointType::Nightsky: target.rotation = Plat::Quaternion::identity; break;
    case VRPointType::MarsCuriosity:
        // The point lies at y 0, about 3.8 m from the origin, so from the standing place 1.7 m up
        // the view tilts down by about 24 degrees.
        recenterCenter.SetVectorMetrics(MSpace::MType::m, -1.4f, 0.0f, 3.5f);
        target.SetRotationTowardsCenter(recenterCenter, Plat::Vector3::up);
        break;
    case VRPointType::MoonApollo11:
        // About 9.2 m from the origin, so the view tilts down less than on Mars, by between 10 and
        // 11 degrees.
        recenterCenter.SetVectorMetrics(MSpace::MType::m, -4.0f, 0.0f, 8.25f);
        target.SetRotationTowardsCenter(recenterCenter, Plat::Vector3::up);
        break;
    default: return;
    }
    // Stores the new turn as the default, as the cases of SetPointParams do on arrival; without
    // this the default would still be the earlier heading.
    if (VREngine* e = engine.get(); e && e->vrRotation) e->vrRotation->SetCurrentViewRotationYAsDefault(target.rotation);
}

// ---- Texts ------------------------------------------------------------------------

std::string VRPoints::ISSAltitudeText(double km)
{
    // VRPointISS cuts this text at "km" to reuse the number, so a change of the unit's spelling
    // has to be made there as well.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", RoundHalfEven1(km));
    return std::string(buf) + "km above Earth";
}

std::string VRPoints::OneDecimalNoLeadingZero(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", RoundHalfEven1(value));
    std::string s = buf;
    // 0.5 gives ".5" and 0 gives ".0", while 10.5 stays whole because its second character is not
    // the point. A negative value would keep its zero, so the caller here passes absolute values.
    if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    return s;
}

std::string VRPoints::ISSLatLonText(double latitude, double longitude)
{
    // The sign only picks the letter: a latitude of -0.25 reads .2 with S, and zero counts as N
    // and E.
    return "Lat " + OneDecimalNoLeadingZero(std::fabs(latitude)) + "<sup>o</sup> " + (latitude < 0 ? "S" : "N") +
           ", Lon " + OneDecimalNoLeadingZero(std::fabs(longitude)) + "<sup>o</sup> " + (longitude < 0 ? "W" : "E");
}

std::string VRPoints::DateTextUTC(Plat::DateTime t)
{
    char buf[64];
    // Months 1 to 12 become indexes 0 to 11: January gives 12 % 12 = 0, December 23 % 12 = 11. The
    // time is printed as given, without conversion, so the caller must pass UTC.
    std::snprintf(buf, sizeof buf, "%04d %s %02d, %02d:%02d UTC", t.Year(), kMonths[(t.Month() + 11) % 12], t.Day(),
                  t.Hour(), t.Minute());
    return buf;
}

std::string VRPoints::DateTextAct(Plat::DateTime t, double offsetHours)
{
    // The sign is printed apart from the number, which is made positive: -5.0 gives "-5", and 0
    // gives "+0".
    const int h = static_cast<int>(std::lround(offsetHours));
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d %s %02d, %02d:%02d:%02d, UTC: %s%d", t.Year(), kMonths[(t.Month() + 11) % 12],
                  t.Day(), t.Hour(), t.Minute(), t.Second(), h < 0 ? "-" : "+", h < 0 ? -h : h);
    return buf;
}

void VRPoints::Describe(Plat::FieldList& f)
{
    f.Add("engine", &VRPoints::engine);
    f.Add("latlon", &VRPoints::latlon);
    f.Add("terrainEarth", &VRPoints::terrainEarth);
}

}  // namespace Caelix::VR
