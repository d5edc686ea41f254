/*
 * Applies a stored viewpoint to the scene and builds the label texts that describe it. Scene
 * objects are reached through one chain, from `control` to its engine and on to the view, the
 * clock and the observer's place; where a link is missing, the base SetPoint does nothing and the
 * texts that need it come out empty or shorter. The orrery kind prepares the planet models before
 * it calls the base SetPoint, and the landing kinds derive `jd` from their landing moment. Date
 * and altitude formats are borrowed from VRPoints, so both classes write them alike.
 */
#include "vr/content/VRPoint.h"

#include "engine/Body.h"
#include "engine/View.h"
#include "engine/location/Geo.h"
#include "orbits/CalcTle.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Graphics.h"
#include "platform/physics/SphereCollider.h"
#include "engine/ModelPlanet.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractFirstPerson.h"
#include "view_addons/topics/ConstellationTopics.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "vr/content/VRPoints.h"
#include "vr/engine/VREngine.h"

#include <cmath>
#include <cstdio>

namespace Caelix::VR {

const std::array<const char*, 12> VRPoint::monthNamesShort = {"jan", "feb", "mar", "apr", "may", "jun",
                                                              "jul", "aug", "sep", "oct", "nov", "dec"};

namespace {

// A null view gives a null list, so callers need only test the list.
ViewAddons::ViewAddonsList* Addons(View* v) { return v ? ViewAddons::ViewAddonsList::ForView(v) : nullptr; }

// Whole degrees, minutes and rounded seconds of an angle's absolute value,
// each at least two digits.
std::string Sexagesimal(double value)
{
    // The sign is dropped here, and callers add the hemisphere from the original value. The double
    // nearest to 46.05 lies just under it, so the minutes floor to 2 and the seconds round to 60;
    // the carry below turns that into 46 degrees, 3 minutes, 0 seconds.
    const double a = std::fabs(value);
    double degrees = std::floor(a);
    const double minutesFull = (a - degrees) * 60.0;
    double minutes = std::floor(minutesFull);
    double seconds = std::nearbyint((minutesFull - minutes) * 60.0);
    // 59.6 seconds round up into the next minute (and degree).
    if (seconds >= 60.0) {
        seconds -= 60.0;
        minutes += 1.0;
    }
    // Has to follow the carry of the seconds, which can itself lift the minutes to 60: 9.99999
    // starts as 9, 59, 60, becomes 9, 60, 0 and ends as 10, 0, 0.
    if (minutes >= 60.0) {
        minutes -= 60.0;
        degrees += 1.0;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02.0f\u00b0 %02.0f' %02.0f\" ", degrees, minutes, seconds);
    return buf;
}

// At most six significant digits without trailing zeros: 14.5 stays "14.5", 146.05123 becomes
// "146.051".
std::string DefaultNumber(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

VREngine* VRPoint::engine() const
{
    const VRPoints* c = control.get();
    return c ? c->engine.get() : nullptr;
}

View* VRPoint::view() const
{
    const VREngine* e = engine();
    return e ? e->view.get() : nullptr;
}

Element* VRPoint::parent() const { return parentTarget.GetElementOrElementGroup(); }

void VRPoint::SetPoint()
{
    View* v = view();
    VREngine* e = engine();
    if (!v || !e) return;
    ViewAddons::ViewAddonsList* list = Addons(v);
    // Sizes get 1 or 0 by the preset, distances 0 in both cases, so a preset can show schematic
    // sizes but not schematic distances.
    if (auto* s = list ? dynamic_cast<ViewAddons::Schematizer*>(list->schematizer.get()) : nullptr) {
        if (s->sceneObject().activeSelf() != schematizeSizes) s->sceneObject().SetActive(schematizeSizes);
        s->SchematizeSizes(schematizeSizes ? 1.0f : 0.0f, false);
        s->SchematizeDistances(0.0f, false);
    }
    if (Date* d = e->date.get()) {
        d->SetJDate(jd);
        d->playSpeed = playSpeed;
        d->SetPlayType(playType);
    }
    View::Target& target = v->target();
    // Without a parent the focus stays as it was, and only the place and turn below are replaced.
    if (Element* p = parent()) target.focus().SetElement(p);
    target.position().CopyFrom(viewPosition);
    target.rotation = viewRotation;
    if (!list) return;
    // Active interaction modes are switched off before the walker is switched on; the other order
    // could switch the walker off again. With useCharacterController false they stay off.
    for (ViewAddons::ViewAddon* a : list->all) {
        if (auto* mode = dynamic_cast<ViewAddons::ViewInteract*>(a); mode && mode->sceneObject().activeSelf())
            mode->sceneObject().SetActive(false);
    }
    if (useCharacterController) {
        if (ViewAddons::ViewInteractFirstPerson* fp = list->firstPerson()) {
            fp->sceneObject().SetActive(true);
            fp->enabled(true);
            // The sizes and the speed all count in the space CCSpace, so changing it rescales the
            // walker as a whole. The reset flag is raised last, when the new values are in place.
            fp->characterSpace = CCSpace;
            fp->characterHeight = CCHeight;
            fp->characterRadius = CCRadius;
            fp->characterYCenterPercent = CCYCenterPercent;
            fp->moveSpeedMaxMSpace = MDist(moveSpeed, CCSpace);
            fp->SetResetFlag();
        }
    }
    if (changeAmbient) Plat::Graphics::ambientLight() = ambientColor;
}

void VRPoint::UnsetPoint()
{
    // Only the walker is stopped; the clock, the focus and the target keep what SetPoint gave
    // them.
    if (ViewAddons::ViewAddonsList* list = Addons(view()))
        if (ViewAddons::ViewInteractFirstPerson* fp = list->firstPerson()) fp->enabled(false);
}

std::string VRPoint::GetDateTextAct() const
{
    const VREngine* e = engine();
    const Date* d = e ? e->date.get() : nullptr;
    if (!d) return {};
    // The zone offset comes from the clock's own two times: 05:00 local against 03:00 gives 2.0,
    // shown as "UTC: +2".
    const double offset = (d->dateLocal - d->date).TotalHours();
    return VRPoints::DateTextAct(d->dateLocal, offset);
}

std::string VRPoint::GetDateTextUTC(Plat::DateTime utc) { return VRPoints::DateTextUTC(utc); }

std::string VRPoint::LocationLine1(double latitude, double longitude)
{
    // The sign becomes a letter, so -33.5 reads 33.5 with S; zero counts as N and E.
    return "Lat: " + DefaultNumber(std::fabs(latitude)) + "\u00b0" + (latitude < 0 ? "S" : "N") + " Lon: " +
           DefaultNumber(std::fabs(longitude)) + "\u00b0" + (longitude < 0 ? "W" : "E");
}

std::string VRPoint::LocationLines2(double latitude, double longitude)
{
    return "Latitude: " + Sexagesimal(latitude) + (latitude < 0 ? "South" : "North") + "<br>Longitude: " +
           Sexagesimal(longitude) + (longitude < 0 ? "West" : "East");
}

std::string VRPoint::GetLocationTextActLine1() const
{
    const VREngine* e = engine();
    const Geo* g = e ? e->geo.get() : nullptr;
    return g ? LocationLine1(g->lat(), g->lon()) : std::string{};
}

std::string VRPoint::GetLocationTextActLines2() const
{
    const VREngine* e = engine();
    const Geo* g = e ? e->geo.get() : nullptr;
    return g ? LocationLines2(g->lat(), g->lon()) : std::string{};
}

// ---- The kinds --------------------------------------------------------------------------

VRPointApollo11::VRPointApollo11() : landingDate(LandingMoments::MoonApollo11Landing()) { InitRealDate(); }
// `jd` is a copy taken at this moment: after changing landingDate, call this again, or SetPoint
// sets the clock to the old date while GetText2 shows the new one.
void VRPointApollo11::InitRealDate() { jd = Date::CalcJDDateFromDate(landingDate); }
std::string VRPointApollo11::GetText2() const
{
    return "[Site and Time of Landing]<br>Mare Tranquilitatis, Moon<br>" + GetDateTextUTC(landingDate);
}

VRPointCuriosity::VRPointCuriosity() : landingDate(LandingMoments::MarsCuriosityLanding()) { InitRealDate(); }
void VRPointCuriosity::InitRealDate() { jd = Date::CalcJDDateFromDate(landingDate); }
std::string VRPointCuriosity::GetText2() const
{
    return "[Site and Time of Landing]<br>Gale Crater, Mars<br>" + GetDateTextUTC(landingDate);
}

void VRPointHelio::GatherElements()
{
    // Cleared before the view is tested, so without a view the list is empty and holds no pointers
    // from an earlier call.
    elementsAll.clear();
    if (View* v = view()) elementsAll = v->GetElements(true);
}

void VRPointHelio::SetPoint()
{
    if (ViewAddons::ViewAddonsList* list = Addons(view())) {
        if (auto* topics = dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get()))
            if (auto* ct = topics->constellationTopics.get())
                ct->enableType = ViewAddons::ScreenTopics::ScreenTopicsAddon::EnableType::None;
    }
    // The walker meets the planets of the orrery.
    GatherElements();
    for (Element* e : elementsAll) {
        Body* b = e ? e->body() : nullptr;
        ModelPlanet* m = b ? b->modelPlanet.get() : nullptr;
        // The collider doubles as the mark of a model already prepared, so a second SetPoint adds
        // no second collider.
        if (!m || m->sceneObject().GetComponent<Plat::SphereCollider>()) continue;
        m->sceneObject().AddComponent<Plat::SphereCollider>()->radius = 1.0f;
        b->enableParticle = false;
    }
    VRPoint::SetPoint();
}

void VRPointHelio::UnsetPoint()
{
    VRPoint::UnsetPoint();
    GatherElements();
    for (Element* e : elementsAll) {
        Body* b = e ? e->body() : nullptr;
        ModelPlanet* m = b ? b->modelPlanet.get() : nullptr;
        // Looks for the same mark: a body whose model has no collider keeps its enableParticle as
        // it is.
        Plat::SphereCollider* c = m ? m->sceneObject().GetComponent<Plat::SphereCollider>() : nullptr;
        if (!c) continue;
        Plat::Object::Destroy(c);
        b->enableParticle = true;
    }
}

std::string VRPointHelio::GetText2() const { return "[Orrery Model, Current Time]<br>" + GetDateTextAct(); }

CalcTle* VRPointISS::calcISS() const
{
    // A hit is cached as a bare pointer and not checked again, so the component must outlive its
    // use here. A miss leaves null, and the next call searches again.
    if (!calcISS_) {
        if (View* v = view()) {
            for (Element* e : v->GetElements(false)) {
                if (e && e->id == "iss") {
                    calcISS_ = e->sceneObject().GetComponent<CalcTle>();
                    break;
                }
            }
        }
    }
    return calcISS_;
}

std::string VRPointISS::GetText2() const
{
    CalcTle* c = calcISS();
    const std::string act = GetDateTextAct();
    if (!c) return "[Current Position and Time]<br>" + act;
    // "Km above Earth" follows the altitude directly, as the label reads.
    std::string height = VRPoints::ISSAltitudeText(c->altitude);
    // Cuts "408.2km above Earth" down to "408.2", so that the line below can add its own wording.
    height = height.substr(0, height.find("km"));
    return "[Current Position and Time]<br>" + height + "Km above Earth<br>" + act;
}

std::string VRPointNightSky::GetText2() const
{
    return "[Current Location and Time]<br>" + GetLocationTextActLine1() + "<br>" + GetDateTextAct();
}

}  // namespace Caelix::VR
