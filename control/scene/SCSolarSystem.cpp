/*
 * Keeps the solar system's bodies bound, listed and in step with the clock. BindBodyFields finds
 * the bodies by object name and UpdateLists derives from them the kind lists, the kinds and the
 * ids that the scene-wide switches and the name lookups then rely on, so binding comes first.
 * While the component is enabled, the date's first event leads through UpdateDate to SetJD, which
 * moves every orbit calculation. The topic methods turn a body's kind and name into a localisation
 * path and fall back to plain text when there is no translation. The perihelion search stands
 * apart and works on one calculation.
 */
#include "control/scene/SCSolarSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/OrbitalLineLook.h"
#include "control/scene/SolarBody.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"

namespace CaelixControl {

namespace {

// The character goes through unsigned char because std::tolower is undefined for negative values,
// which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

const std::string& NameOf(const SolarBody& body) { return body.gameObject().name; }

// The calculation's world position at a day number: its orbit's centre plus
// its place relative to it.
Plat::Vector3 WorldAt(CalcOrbital& calc, double day)
{
    // The parent is read where it stands now; `day` moves the relative place alone. Without a
    // parent the orbit's centre is the world origin.
    const Plat::Transform* parent = calc.transform().parent();
    const Plat::Vector3 centre = parent != nullptr ? parent->position() : Plat::Vector3::zero;
    return centre + calc.CalcJDPosition(day);
}

}  // namespace

const Plat::Quaternion& SCSolarSystem::Galactic2SolarSkyboxRotation()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const Plat::Quaternion rotation = Plat::Quaternion::Euler(5.536305f, 183.1605f, 119.9654f);
    return rotation;
}

// Pairs each object name with a pointer to its member, which lets BindBodyFields fill the fields
// in one loop. A new body needs a field and a row here, spelt exactly like its scene object, and a
// place in its kind's list in UpdateLists.
const std::vector<SCSolarSystem::BodyField>& SCSolarSystem::BodyFields()
{
    using S = SCSolarSystem;
    static const std::vector<BodyField> fields = {
        {"Sun", &S::Sun},
        {"Mercury", &S::Mercury},
        {"Venus", &S::Venus},
        {"Earth", &S::Earth},
        {"Mars", &S::Mars},
        {"Jupiter", &S::Jupiter},
        {"Saturn", &S::Saturn},
        {"Uranus", &S::Uranus},
        {"Neptune", &S::Neptune},
        {"Moon", &S::Moon},
        {"Phobos", &S::Phobos},
        {"Deimos", &S::Deimos},
        {"Callisto", &S::Callisto},
        {"Europa", &S::Europa},
        {"Ganymede", &S::Ganymede},
        {"Io", &S::Io},
        {"Dione", &S::Dione},
        {"Enceladus", &S::Enceladus},
        {"Hyperion", &S::Hyperion},
        {"Iapetus", &S::Iapetus},
        {"Mimas", &S::Mimas},
        {"Rhea", &S::Rhea},
        {"Tethys", &S::Tethys},
        {"Titan", &S::Titan},
        {"Ariel", &S::Ariel},
        {"Miranda", &S::Miranda},
        {"Oberon", &S::Oberon},
        {"Puck", &S::Puck},
        {"Titania", &S::Titania},
        {"Umbriel", &S::Umbriel},
        {"Proteus", &S::Proteus},
        {"Triton", &S::Triton},
        {"Ceres", &S::Ceres},
        {"Eris", &S::Eris},
        {"Haumea", &S::Haumea},
        {"Makemake", &S::Makemake},
        {"Pluto", &S::Pluto},
        {"Comet67P", &S::Comet67P},
        {"CometEncke", &S::CometEncke},
        {"CometHalley", &S::CometHalley},
        {"CometISON", &S::CometISON},
        {"CometLinear209p", &S::CometLinear209p},
        {"CometLovejoy2011", &S::CometLovejoy2011},
        {"CometLovejoy2013", &S::CometLovejoy2013},
        {"CometPanStarrs", &S::CometPanStarrs},
        {"CometSidingSpring", &S::CometSidingSpring},
    };
    return fields;
}

void SCSolarSystem::CollectBodies()
{
    std::vector<CalcOrbital*> found;
    GetComponentsInChildren<CalcOrbital>(true, found);
    // Replaces the former list as a whole, so the method can be called again after bodies were
    // added or removed.
    Bodies.assign(found.begin(), found.end());
}

CalcOrbital* SCSolarSystem::Find(std::string_view name) const
{
    for (const Plat::Ref<CalcOrbital>& body : Bodies) {
        if (CalcOrbital* b = body.get(); b != nullptr && b->name() == name) return b;
    }
    return nullptr;
}

void SCSolarSystem::SetJD(double dayNumber)
{
    for (const Plat::Ref<CalcOrbital>& body : Bodies) {
        if (CalcOrbital* b = body.get()) b->SetJD(dayNumber);
    }
}

void SCSolarSystem::UpdateDate()
{
    // The clock bound in OnEnable comes first; while this component is disabled `date_` is null
    // and the scene's current clock is used. With neither, the bodies stay where they are.
    if (DateControl* d = date_.get() != nullptr ? date_.get() : (Control::A ? Control::A->date.get() : nullptr))
        SetJD(d->JDate);
}

void SCSolarSystem::BindBodyFields()
{
    std::vector<SolarBody*> found;
    GetComponentsInChildren<SolarBody>(true, found);
    for (const BodyField& f : BodyFields()) {
        // Cleared before the search, so a body that has left the scene does not stay bound; on
        // duplicate names the first one found wins.
        this->*f.field = nullptr;
        for (SolarBody* b : found)
            if (NameOf(*b) == f.name) {
                this->*f.field = b;
                break;
            }
    }
    UpdateLists();
}

// Needs the body fields bound and each planet's PlanetSystem filled, since the moons are gathered
// from there. Calling it again rebuilds the lists from scratch and can change ids.
void SCSolarSystem::UpdateLists()
{
    // Unbound planets keep their slot as a null reference, so there are eight entries in a fixed
    // order and the split after the fourth into inner and outer planets holds.
    Planets = {Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, Neptune};
    PlanetsInner.assign(Planets.begin(), Planets.begin() + 4);
    PlanetsOuter.assign(Planets.begin() + 4, Planets.end());
    Moons.clear();
    for (const Plat::Ref<SolarBody>& p : Planets)
        if (SolarBody* planet = p.get())
            for (const Plat::Ref<SolarBody>& m : planet->PlanetSystem) Moons.push_back(m);
    Dwarfs = {Ceres, Eris, Haumea, Makemake, Pluto};
    Comets = {Comet67P,         CometEncke,       CometHalley,    CometISON,        CometLinear209p,
              CometLovejoy2011, CometLovejoy2013, CometPanStarrs, CometSidingSpring};
    std::vector<SolarBody*> found;
    GetComponentsInChildren<SolarBody>(true, found);
    SolarBodies.assign(found.begin(), found.end());
    if (SolarBody* s = Sun.get()) s->type = SolarBody::Type::Star;
    const auto mark = [](const std::vector<Plat::Ref<SolarBody>>& list, SolarBody::Type t) {
        for (const Plat::Ref<SolarBody>& b : list)
            if (SolarBody* body = b.get()) body->type = t;
    };
    // The order matters for a body that stands in two lists: the later mark overwrites the earlier
    // one.
    mark(Planets, SolarBody::Type::Planet);
    mark(Moons, SolarBody::Type::Moon);
    mark(Dwarfs, SolarBody::Type::Dwarf);
    mark(Comets, SolarBody::Type::Comet);
    // The id equals the index in SolarBodies. GetBodyTopic(int) looks bodies up by it and
    // ScreenTopicList uses it as the label key, so ids held from before a rebuild may name another
    // body.
    for (std::size_t i = 0; i < SolarBodies.size(); ++i)
        if (SolarBody* b = SolarBodies[i].get()) b->id = static_cast<int>(i);
    // Raised last, so that listeners find lists, kinds and ids already in agreement.
    OnListsUpdate.Invoke();
    Plat::Log::Info("Solar Lists Created : {} Updates", OnListsUpdate.Count());
}

void SCSolarSystem::UpdateBodiesScale()
{
    for (const Plat::Ref<SolarBody>& b : SolarBodies)
        if (SolarBody* body = b.get())
            if (CalcOrbital* c = body->Calc.get()) c->UpdateScale();
}

void SCSolarSystem::DeactivateBodies()
{
    for (const Plat::Ref<SolarBody>& b : SolarBodies)
        if (SolarBody* body = b.get()) body->SetActive(false);
}

void SCSolarSystem::EnableBodiesCalc()
{
    // Calculations are reached through the drawn bodies here, so an entry of `Bodies` that no
    // SolarBody refers to is not switched on.
    for (const Plat::Ref<SolarBody>& b : SolarBodies)
        if (SolarBody* body = b.get())
            if (CalcOrbital* c = body->Calc.get()) c->enabled(true);
}

void SCSolarSystem::UnhideBodies()
{
    for (const Plat::Ref<SolarBody>& b : SolarBodies)
        if (SolarBody* body = b.get()) body->hideBody.Clear();
}

void SCSolarSystem::DisableOrbits()
{
    for (const Plat::Ref<SolarBody>& b : SolarBodies)
        if (SolarBody* body = b.get())
            if (OrbitalLineLook* line = body->Orbit.get()) line->SetActive(false);
}

void SCSolarSystem::ForceOrbitVisibilitiesFromSelection(bool flag)
{
    for (const Plat::Ref<SolarBody>& b : SolarBodies)
        if (SolarBody* body = b.get()) body->SetForceOrbitVisibilityFromSelection(flag);
}

void SCSolarSystem::ClearCalcOverrides()
{
    for (const Plat::Ref<SolarBody>& b : SolarBodies)
        if (SolarBody* body = b.get())
            if (CalcOrbital* c = body->Calc.get()) {
                // Both overrides go together, so neither a position nor a scale set by a view
                // outlasts the reset.
                c->OverridePosition = nullptr;
                c->OverrideScale = nullptr;
            }
}

void SCSolarSystem::SetOriginalBodyLayers()
{
    for (const Plat::Ref<SolarBody>& b : SolarBodies)
        if (SolarBody* body = b.get()) body->SetOriginalLayer();
}

void SCSolarSystem::SetDefaultBodyQuadSizes()
{
    for (const Plat::Ref<SolarBody>& b : SolarBodies)
        if (SolarBody* body = b.get()) body->SetDefaultQuadSizes();
}

// Climbs the parents to the nearest one that carries a SolarBody and asks that one alone. For a
// body that is not null the result is never null, which lets the topic paths dereference it
// without a check.
SolarBody* SCSolarSystem::GetPlanetFromBody(SolarBody* body)
{
    if (body == nullptr) return nullptr;
    for (Plat::Transform* t = body->transform().parent(); t != nullptr; t = t->parent()) {
        SolarBody* parent = t->GetComponent<SolarBody>();
        // Plain grouping objects between a moon and its planet are skipped.
        if (parent == nullptr) continue;
        for (const Plat::Ref<SolarBody>& m : parent->PlanetSystem)
            if (m.get() == body) return parent;
        // The nearest body does not list this one as a moon, so the search ends here and does not
        // climb on to the Sun.
        return body;
    }
    return body;
}

SolarBody* SCSolarSystem::GetBodyFromName(std::string_view name) const
{
    for (const Plat::Ref<SolarBody>& b : SolarBodies)
        if (SolarBody* body = b.get(); body != nullptr && NameOf(*body) == name) return body;
    return nullptr;
}

// The path follows the kind set by UpdateLists: Io below Jupiter gives
// "objects/list/planets/jupiter/io". A kind of None, or a star other than the bound Sun, gives an
// empty path, which GetBodyTopic answers with the object name.
std::string SCSolarSystem::GetBodyTopic_LocalizedPath(SolarBody* body) const
{
    if (body == nullptr) return {};
    const std::string& name = NameOf(*body);
    switch (body->type) {
    case SolarBody::Type::Star: return body == Sun.get() ? "objects/list/" + Lower(name) : std::string();
    case SolarBody::Type::Planet: return "objects/list/planets/" + Lower(name);
    case SolarBody::Type::Moon:
        return "objects/list/planets/" + Lower(NameOf(*GetPlanetFromBody(body))) + "/" + Lower(name);
    case SolarBody::Type::Dwarf: return "objects/list/dwarfPlanets/" + Lower(name);
    case SolarBody::Type::Comet:
        // Comet terms keep their inner capitals, so just the first letter is lowered:
        // "CometHalley" becomes "cometHalley". The empty name is handled apart because substr(1)
        // would throw on it.
        return name.empty() ? std::string("objects/list/comets/")
                            : "objects/list/comets/" + Lower(name.substr(0, 1)) + name.substr(1);
    case SolarBody::Type::None: break;
    }
    return {};
}

std::string SCSolarSystem::GetBodyTopic(SolarBody* body) const
{
    if (body == nullptr) return {};
    const std::string path = GetBodyTopic_LocalizedPath(body);
    std::string out;
    if (!path.empty() && Plat::Localization::Instance().TryGetTranslation(path, out)) return out;
    return NameOf(*body);
}

std::string SCSolarSystem::GetBodyTopic(int id) const
{
    // The sign is tested before the cast, because a negative id would turn into a huge unsigned
    // index.
    if (id < 0 || static_cast<std::size_t>(id) >= SolarBodies.size()) return {};
    return GetBodyTopic(SolarBodies[static_cast<std::size_t>(id)].get());
}

std::string SCSolarSystem::GetBodyTypeTopic_LocalizedPath(SolarBody* body) const
{
    if (body == nullptr) return {};
    switch (body->type) {
    case SolarBody::Type::Star: return body == Sun.get() ? "objects/types/starTypes/yellowDwarf" : std::string();
    case SolarBody::Type::Planet: {
        const SolarBody* b = body;
        // Compared by identity with the bound fields, not by name. A planet that is none of the
        // eight falls through to the general planet term.
        if (b == Mercury.get() || b == Venus.get() || b == Earth.get() || b == Mars.get())
            return "objects/types/planetTypes/terrestrialPlanet";
        if (b == Jupiter.get() || b == Saturn.get()) return "objects/types/planetTypes/gasGiant";
        if (b == Uranus.get() || b == Neptune.get()) return "objects/types/planetTypes/iceGiant";
        return "objects/types/planet";
    }
    // The term belongs to the planet and is shared by its moons: both Io and Europa give
    // "objects/list/planets/jupiter_moonName".
    case SolarBody::Type::Moon: return "objects/list/planets/" + Lower(NameOf(*GetPlanetFromBody(body))) + "_moonName";
    case SolarBody::Type::Dwarf: return "objects/types/dwarfPlanet";
    case SolarBody::Type::Comet: return "objects/types/comet";
    case SolarBody::Type::None: break;
    }
    return {};
}

std::string SCSolarSystem::GetBodyTypeTopic(SolarBody* body) const
{
    // A null body gives an empty path and so ends at the general text below, whereas GetBodyTopic
    // answers null with an empty string.
    const std::string path = GetBodyTypeTopic_LocalizedPath(body);
    std::string out;
    if (!path.empty() && Plat::Localization::Instance().TryGetTranslation(path, out)) return out;
    return "Solar System Body";
}

// Walks from the start day towards smaller distance, keeping the step while it helps and halving
// it when it overshoots. The result is the low point that this walk reaches from its start, to
// within the step that is left.
double SCSolarSystem::CalculateNearestPerihelion(CalcOrbital& calc, std::optional<double> jd, int precisionLoops,
                                                 bool breakOnJDMin)
{
    if (const auto* parabolic = dynamic_cast<const CalcParabolic*>(&calc)) return static_cast<double>(parabolic->tp);
    // NaN marks that there is no answer, so callers have to test with std::isnan; comparing with
    // == fails for NaN.
    if (calc.orbitalPeriod == 0.0f) return std::numeric_limits<double>::quiet_NaN();
    const double J = jd.value_or(calc.jd);
    const float period = calc.orbitalPeriod * 365.25f;
    // The period is turned from years into days. The first step is a tenth of it and `e` a
    // thousandth of that step: for one year, 36.525 days and about 0.037 days.
    float s = period * 0.1f;
    const float e = s * 0.001f;
    Plat::Vector3 sun = Plat::Vector3::zero;
    // The Sun's position is read once for the whole search. Without a scene root or a calculation
    // named "Sun", distances are measured from the world origin.
    if (Control::A != nullptr)
        if (const SCSolarSystem* root = Control::A->solarSystem.get())
            if (const CalcOrbital* c = root->Find("Sun")) sun = c->transform().position();
    const auto dist = [&](double day) { return (WorldAt(calc, day) - sun).magnitude(); };
    // Compares the distance a little before and a little after the day and points to the nearer
    // side; equal distances count as forward.
    const auto direction = [&](double at) { return dist(at - e) < dist(at + e) ? -1.0f : 1.0f; };
    float r = dist(J);
    float d = direction(J);
    float o = 0.0f;
    float probe = dist(J + static_cast<double>(d * s));
    for (int i = 0; i < precisionLoops; ++i) {
        if (probe > r) {
            // The probe landed farther away, so the place is kept and the step halved. From 36.525
            // days, ten halvings give 0.0357, which is below `e` and ends the search early.
            s *= 0.5f;
            if (s < e && breakOnJDMin) break;
        } else {
            // The probe was no farther, so the step is taken and the direction chosen anew, which
            // lets the walk turn round after passing the low point. Steps and halvings both use up
            // `precisionLoops`.
            o += d * s;
            r = dist(J + static_cast<double>(o));
            d = direction(J + static_cast<double>(o));
        }
        probe = dist(J + static_cast<double>(o + d * s));
    }
    return J + static_cast<double>(o);
}

void SCSolarSystem::OnEnable()
{
    // Collected when the list is still empty; bodies added later need a call to CollectBodies.
    if (Bodies.empty()) CollectBodies();
    date_ = Control::A != nullptr ? Control::A->date.get() : nullptr;
    if (DateControl* d = date_.get()) {
        // Removed before it is added, so that enabling twice leaves one subscription and the
        // bodies move once per date change.
        d->OnUpdateDateFirst -= {this, &SCSolarSystem::OnUpdateDateFirst};
        d->OnUpdateDateFirst += {this, &SCSolarSystem::OnUpdateDateFirst};
        // Brings the bodies to the present date at once instead of leaving them at an old one
        // until the next change.
        SetJD(d->JDate);
    }
}

void SCSolarSystem::OnDisable()
{
    // Uses the clock remembered in OnEnable and not Control::A, so the subscription is taken back
    // from the object that received it even if the current clock has changed since.
    if (DateControl* d = date_.get()) d->OnUpdateDateFirst -= {this, &SCSolarSystem::OnUpdateDateFirst};
    date_ = nullptr;
}

}  // namespace CaelixControl
