/*
 * Brings one engine up, steps it each frame and decides whether a date can be shown. Activate
 * leads to InitEngine, which registers the engine as the shared instance, prepares the element
 * list, hooks ValidateDate into the clock and hands over to StartEngine; Update does nothing
 * before that registration. The passes over the elements share one vector and depend on their
 * order: bodies with bad fields leave it first, then the focus is repaired, and then children are
 * linked to parents. The network and permission methods are static, need no engine and keep their
 * values in the player preferences.
 */
#include "engine/Engine.h"

#include "engine/Body.h"
#include "engine/CaelixBundleExternal.h"
#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
#include "engine/PointerEvents.h"
#include "engine/SatellitesMakerBase.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "engine/location/Geo.h"
#include "engine/location/MetricSystem.h"
#include "orbits/Calc.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/LogRepeats.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/sensors/Network.h"
#include "platform/sensors/Permissions.h"
#include "platform/services/Localization.h"
#include "platform/storage/PackedData.h"
#include "platform/storage/PlayerPrefs.h"
#include "startup/base/BodyBundleLoader.h"
#include "startup/base/ProjectSwitcher.h"
#include "ui/base/BidixSwitcher.h"
#include "ui/base/LexoLanguageCodesUpdater.h"

#include <algorithm>
#include <limits>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Caelix {

Engine::Engine() { EnsureResetHook(); }

Engine::~Engine() = default;

// The function-local static runs its lambda once per process, so the reset is registered once
// however often this is called. The allowedNetwork methods call it too, because they can be used
// before an engine has been constructed.
void Engine::EnsureResetHook()
{
    // The kept network choice lives for the process; tests start afresh.
    static const bool added = [] {
        Plat::SingletonRegistry::AddReset([] {
            allowedNetworkChecked = false;
            _allowedNetwork = NetworkReachability::Wifi;
        });
        return true;
    }();
    (void)added;
}

// ---- Switching --------------------------------------------------------------------

void Engine::Activate()
{
    LexoLanguageCodesUpdater::UpdateLanguageCodes();
    gameObject().SetActive(true);
    enabled(true);
    for (const Plat::Ref<Plat::SceneObject>& special : engineSpecials) {
        if (Plat::SceneObject* o = special.get()) o->SetActive(true);
    }
    // Runs last, so that the component is enabled and the specials are active when the set-up
    // begins.
    InitEngine(true);
}

void Engine::Deactivate()
{
    // Disabling the component is what stops the frame step, as Update returns early unless it is
    // active and enabled.
    enabled(false);
    for (const Plat::Ref<Plat::SceneObject>& special : engineSpecials) {
        if (Plat::SceneObject* o = special.get()) o->SetActive(false);
    }
}

// ---- Set-up -------------------------------------------------------------------------

void Engine::InitEngine(bool start)
{
    Plat::Log::Info("___Engine Init()");
    const std::int64_t frame = Plat::Time::frameCount();
    // The frame counter is wider than initFrame, so a count beyond the int range is held at the
    // largest int instead of wrapping to a negative number.
    initFrame = frame > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(frame);

    // A missing clock, location or view ends the set-up before the registration below, so
    // Instance() does not become this engine and Update stays idle.
    if (!date) {
        Plat::Log::Error("Date Missing!");
        return;
    }
    if (!geo) {
        Plat::Log::Error("Geo Missing!");
        return;
    }
    if (!view) {
        Plat::Log::Error("View Missing!");
        return;
    }
    if (Engine* running = Instance()) {
        (void)running;
        Plat::Log::Error("Another Caelix Instance is already running!");
        return;
    }
    // Registered only after all the checks above, so a refused engine never takes the place of the
    // running one.
    instance_ = this;

    // Number text is invariant everywhere (platform/format), so there is no
    // culture to switch here.

    Plat::PackedData::Prepare();

    if (BodyBundleLoader* bundles = BodyBundleLoader::Instance()) {
        bundles->UpdateWebSourceIfLocalFileExists();
        bundles->RemoveWebSources();
    }

    // The view stays inactive while its elements are checked and linked; StartEngine switches it
    // on again.
    view->gameObject().SetActive(false);

    std::vector<Element*> elements;
    if (Plat::Transform* holder = elementsHolder.get()) {
        holder->GetComponentsInChildren<Element>(true, elements);
    } else {
        // Set-up goes on with an empty element list, so the clock, the location and the view still
        // start.
        Plat::Log::Error("ElementsHolder Missing!");
    }
    // Must precede the two passes below that use the list: EnsureViewFocus takes membership in it
    // as proof that a body can be shown, and AssignElementsChilds would otherwise link the bodies
    // left out to their parents.
    LeaveOutBodiesWithBadFields(elements);
    EnsureViewFocus(elements);
    ValidateElements(elements);
    AssignElementsChilds(elements);
    AssignExternalBundles();

    // Bound through a reference, so that the running edition's override
    // answers and a destroyed engine refuses nothing.
    date->validateDate = [self = Plat::Ref<Engine>(this)](Plat::DateTime dt) {
        Engine* e = self.get();
        return e ? e->ValidateDate(dt) : true;
    };
    // Follows the validator, so that the clock already holds it when the play type is set.
    date->SetPlayType(Date::PlayType::Actual);

    geo->InitLocation();
    if (MetricSystem* metric = MetricSystem::Instance()) metric->Init();
    view->InitView(*this);
    // Elements created here come after the checks and the linking above, so those passes do not
    // see them.
    if (SatellitesMakerBase* maker = satellitesMaker.get()) maker->CreateElements();

    if (const ProjectSwitcher* project = ProjectSwitcher::Instance()) {
        // An empty code means that no language is forced. A code that cannot be set is only
        // logged, and the current set-up continues.
        if (!project->forceSingleLanguageCode.empty() &&
            !Plat::Localization::Instance().CurrentLanguageCode(project->forceSingleLanguageCode)) {
            Plat::Log::Error("Forced Language Code Not Found : code[" + project->forceSingleLanguageCode + "]");
        }
    }
    if (BidixSwitcher* bidix = BidixSwitcher::Instance()) bidix->RegisterAuto();

    // With start false the view object is left inactive until StartEngine is called.
    if (start) StartEngine();
}

void Engine::StartEngine()
{
    Plat::Log::Info("___Engine StartEngine()");
    // Checked again because StartEngine is public and can be called without InitEngine having
    // found a view.
    View* v = view.get();
    if (!v) {
        Plat::Log::Error("View Missing!");
        return;
    }
    v->gameObject().SetActive(true);
    v->StartView();
}

// ---- Frame step -----------------------------------------------------------------------

void Engine::Update()
{
    // The instance test keeps an engine whose set-up was refused from stepping, even when its
    // component is enabled.
    if (!isActiveAndEnabled() || !autoUpdate || Instance() != this) return;
    autoUpdateTime = Plat::Time::time();
    if (Geo* g = geo.get(); g && g->updateType() == Geo::UpdateType::Auto) g->CheckLocationAuto();
    if (Date* d = date.get()) d->Frame();
    // The view comes last, so that it draws with the location and date already brought up to this
    // frame.
    if (View* v = view.get()) v->UpdateView();
}

// ---- Date availability -------------------------------------------------------------------

bool Engine::ValidateDate(Plat::DateTime dt)
{
    // Bodies are asked by day number, so the calendar date is converted once here before the climb
    // over the targets.
    const double jd = Date::CalcJDDateFromDate(dt);
    return FindUnavailableJDateTarget(jd) == nullptr;
}

const Element::Target* Engine::FindUnavailableJDateTarget(double jd) const
{
    const View* v = view.get();
    // Without a view there is no target that could object, so ValidateDate accepts the date.
    if (!v) return nullptr;
    // The focus chain is searched first, so when both chains hold a body without data, the one
    // from the focus is returned.
    if (const Element::Target* found = FindUnavailableJDateTargetInHierarchy(jd, &v->target().focus())) return found;
    if (const PointerEvents* pointer = v->pointerEvents.get())
        return FindUnavailableJDateTargetInHierarchy(jd, &pointer->GetElementSel());
    return nullptr;
}

const Element::Target* Engine::FindUnavailableJDateTargetInHierarchy(double jd, const Element::Target* target)
{
    // A parent chain that loops (bad scene data) ends at the depth limit.
    for (int depth = 0; target && target->GetTypeValue() != Element::Target::Type::None; ++depth) {
        // Reaching the limit returns null, which callers read as no objection: the date is
        // accepted and the log line is the only sign.
        if (depth >= Element::kMaxTreeDepth) {
            Plat::Log::Error("Date Check Climb Too Long : target[" + target->ToString() + "]");
            return nullptr;
        }
        // Takes a group's key child only if it already exists, so checking a date does not add
        // elements to the scene.
        if (Element* e = target->GetElementOrCreatedGroupKeyElement()) {
            // The nearest body without data wins: for a moon focused under a planet, the moon is
            // asked first and the planet only if the moon has data. Elements that are not bodies
            // are passed over.
            if (Body* b = e->body(); b && !b->IsJDAllowed(jd)) return &b->selfTarget();
        }
        target = target->GetParent();
    }
    return nullptr;
}

// ---- Element checks -----------------------------------------------------------------------

void Engine::ValidateElements(const std::vector<Element*>& elements)
{
    // One line per shared id, in the order of the first two elements that
    // share it, naming how many share it; past the first ids only counted.
    std::unordered_map<std::string_view, std::vector<std::size_t>> byId;
    // The map keys are views into the ids of the elements, so no id may change while the map is in
    // use. Indices are added in ascending order, which makes the first two of each list the first
    // two elements sharing that id.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i]) byId[elements[i]->id].push_back(i);
    }
    std::vector<const std::vector<std::size_t>*> shared;
    for (const auto& [id, indices] : byId)
        if (indices.size() > 1) shared.push_back(&indices);
    // The map has no fixed order, so sorting by the first two indices makes the log repeatable.
    // For ids a, b, a, b, b the lists are 0, 2 and 1, 3, 4: the line for a comes first, then the
    // one for b, which adds that 3 elements share it.
    std::sort(shared.begin(), shared.end(),
              [](const auto* x, const auto* y) { return std::pair((*x)[0], (*x)[1]) < std::pair((*y)[0], (*y)[1]); });
    Plat::LogRepeats repeats("Error - Elements Have Same ID");
    for (const std::vector<std::size_t>* indices : shared) {
        const Element* e1 = elements[(*indices)[0]];
        const Element* e2 = elements[(*indices)[1]];
        std::string line = "Error - Two Elements Have Same ID : id[" + e1->id + "] name1[" + e1->name() + "] name2[" +
                           e2->name() + "]";
        if (indices->size() > 2) line += " (" + std::to_string(indices->size()) + " elements share it)";
        repeats.Add(line);
    }
    repeats.Finish();
    for (const Element* e : elements) {
        if (!e) continue;
        // Empty ids also go through the map above, so two elements without an id are reported
        // there as sharing one and here one by one.
        if (e->id.empty()) Plat::Log::Error("Error - Element Has Empty ID : Element[" + e->id + "]");
        if (!e->parentTarget().IsValid()) {
            Plat::Log::Error("Error - Invalid Element ParentTarget : Element[" + e->id +
                             "] element.parentTarget: " + e->parentTarget().ToString());
        }
    }
}

// Works in two steps: the first loop collects the scene objects of the bad bodies, then the
// elements at or under those objects are removed together. Null entries stay in the list, so later
// passes must still test for them.
void Engine::LeaveOutBodiesWithBadFields(std::vector<Element*>& elements)
{
    std::vector<Plat::SceneObject*> leftOut;
    for (Element* e : elements) {
        Body* body = e ? e->body() : nullptr;
        Calc* calc = body ? body->calc() : nullptr;
        const char* field = calc ? calc->FindBadField() : nullptr;
        // Null means that there is no body, no orbit component or no bad field; in each case the
        // element stays.
        if (!field) continue;
        const Plat::ComponentType* type = Plat::ComponentRegistry::Global().FindFor(*calc);
        Plat::Log::Error("Body [{}] field [{}] of [{}] is out of range: the body is left out", body->id, field,
                         type ? type->name : std::string("Caelix.Calc"));
        leftOut.push_back(&body->sceneObject());
    }
    if (leftOut.empty()) return;
    const auto under = [&leftOut](const Element* e) {
        // Bounded like every climb over parents.
        int depth = 0;
        // Climbs the scene objects, not the parent targets, and starts at the element's own
        // object. With Earth left out, an element at Earth/Moon climbs from Moon to Earth and is
        // removed as well.
        for (const Plat::SceneObject* o = &e->sceneObject(); o && depth < Element::kMaxTreeDepth;
             o = o->parent(), ++depth) {
            if (std::find(leftOut.begin(), leftOut.end(), o) != leftOut.end()) return true;
        }
        return false;
    };
    elements.erase(std::remove_if(elements.begin(), elements.end(), [&](Element* e) { return e && under(e); }),
                   elements.end());
    for (Plat::SceneObject* o : leftOut) o->SetActive(false);
}

void Engine::EnsureViewFocus(const std::vector<Element*>& elements)
{
    View* v = view.get();
    if (!v) return;
    Element::Target& focus = v->target().focus();
    // A focus on an existing group is kept without looking for its elements in the list.
    if (focus.GetTypeValue() == Element::Target::Type::Group && focus.GetElementGroup()) return;
    // Any element still in the scene may be the focus (a body, the galaxy...).
    const auto usable = [&elements](Element* e) {
        // Membership in the list is the test, not mere existence: a body left out still has its
        // object but is no longer listed.
        return e && std::find(elements.begin(), elements.end(), e) != elements.end();
    };
    Element* current = focus.GetElement();
    if (usable(current)) return;
    // A scene that names no focus at all keeps it so.
    if (!current && v->focusPathAsked.empty()) return;
    Element* found = nullptr;
    // The nearest body up the focus's own parent chain (a body left out)...
    int depth = 0;
    // Starts at the parent, since the focus itself has just been found unusable. The depth limit
    // ends a parent chain that loops.
    for (Element* e = current ? current->parentTarget().GetElement() : nullptr;
         e && !found && depth < Element::kMaxTreeDepth; e = e->parentTarget().GetElement(), ++depth) {
        if (usable(e)) found = e;
    }
    // ...else the objects along its path (a body not in the scene)...
    std::string_view path = v->focusPathAsked;
    // Drops the last name before each lookup, so Sun/Earth/Moon tries Sun/Earth and then Sun. A
    // path without a slash becomes empty and ends the search.
    while (!found && !path.empty()) {
        const std::size_t slash = path.rfind('/');
        path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
        if (path.empty()) break;
        Plat::SceneObject* o = v->sceneObject().scene().Find(path);
        if (Element* e = o ? o->GetComponent<Element>() : nullptr; usable(e)) found = e;
    }
    // ...else the scene's first body.
    for (Element* e : elements) {
        // Reached with found already set when one of the nearer searches succeeded, in which case
        // the first body is not used.
        if (found) break;
        if (e && e->body()) found = e;
    }
    // Names the focus for the log: the path of the existing element if there is one, else the path
    // the scene asked for.
    const std::string asked = current ? current->sceneObject().GetPath() : v->focusPathAsked;
    if (!found) {
        Plat::Log::Error("View focus [{}] is missing and no body remains to show", asked);
        return;
    }
    Plat::Log::Error("View focus [{}] is missing: the view falls back to [{}]", asked, found->id);
    // The focus is held by reference, so this changes the view's own target, in time for InitView
    // later in the set-up.
    focus.SetElement(found);
}

void Engine::AssignElementsChilds(const std::vector<Element*>& elements)
{
    // The (parent, child) links already made, so that a repeated one is
    // found without searching the parent's list (the Sun holds thousands of
    // deep-sky objects).
    struct PairHash {
        std::size_t operator()(const std::pair<const Element*, const Element*>& p) const
        {
            // The factor on the child's hash makes the pair ordered: parent A with child B
            // normally hashes differently from parent B with child A, which a plain exclusive or
            // would make equal.
            return std::hash<const void*>()(p.first) ^ (std::hash<const void*>()(p.second) * 31u);
        }
    };
    std::unordered_set<std::pair<const Element*, const Element*>, PairHash> linked;
    // Links already present in the childs lists are entered first, so a child listed there that
    // also names the same parent counts as a repeat.
    for (const Element* e : elements) {
        if (!e) continue;
        for (const auto& c : e->childs)
            if (const Element* child = c.get()) linked.emplace(e, child);
    }
    for (Element* e : elements) {
        if (!e) continue;
        const Element::Target& parent = e->parentTarget();
        switch (parent.GetTypeValue()) {
        case Element::Target::Type::Group:
            // A group files its children by key and takes them itself, so these links do not go
            // through the repeat check.
            if (ElementGroup* g = parent.GetElementGroup()) g->AddChildToKey(parent.GetElementGroupKey(), e);
            break;
        case Element::Target::Type::Element:
            if (Element* p = parent.GetElement()) {
                // emplace reports false when the pair is already in the set, either from a childs
                // list or from an earlier turn of this loop.
                const bool twice = !linked.emplace(p, e).second;
                if (twice) {
                    Plat::Log::Error("Error - Assigning Same Child Twice : Element[" + e->id + "] Parent[" + p->id +
                                     "]");
                }
                p->childs.emplace_back(e);
            }
            break;
        // An element without a parent target is linked to nothing here.
        case Element::Target::Type::None: break;
        }
    }
}

void Engine::AssignExternalBundles()
{
    Plat::Transform* holder = elementsHolder.get();
    if (!holder) return;
    std::vector<CaelixBundleExternal*> bundles;
    holder->GetComponentsInChildren<CaelixBundleExternal>(true, bundles);
    const ProjectSwitcher::Project running = ProjectSwitcher::CurrentProject();
    for (CaelixBundleExternal* b : bundles) {
        // Bundles not meant for the running project are skipped, so externalBundles holds only
        // usable ones from this pass.
        if (!ProjectSwitcher::Contains(b->availableProjects, running)) continue;
        // A bundle with no element above it has no owner and is passed over without a log line.
        if (Element* owner = b->GetComponentInParent<Element>(true)) owner->externalBundles.emplace_back(b);
    }
}

// ---- Network and permissions -------------------------------------------------------------

Engine::NetworkReachability Engine::internetReachability()
{
    // Translates the platform's answer to the ordered scale None, Data, Wifi, whose numbers
    // CheckNetworkAllowed compares. An answer outside the three cases counts as None.
    switch (Plat::Network::internetReachability()) {
    case Plat::NetworkReachability::NotReachable: return NetworkReachability::None;
    case Plat::NetworkReachability::ReachableViaCarrierDataNetwork: return NetworkReachability::Data;
    case Plat::NetworkReachability::ReachableViaLocalAreaNetwork: return NetworkReachability::Wifi;
    }
    return NetworkReachability::None;
}

Engine::NetworkReachability Engine::allowedNetwork()
{
    EnsureResetHook();
    // The preference is read once and then served from memory until a reset clears the flag.
    if (!allowedNetworkChecked) {
        allowedNetworkChecked = true;
        const int stored = Plat::PlayerPrefs::GetInt(VaultAllowedNetwork, -1);
        // Only 0 to 2 may be cast to the enum. A stored 1 gives Data; a stored 7 is logged and
        // replaced by Wifi, and a missing key becomes Wifi without a log line.
        if (Plat::PlayerPrefs::HasKey(VaultAllowedNetwork) && stored >= 0 && stored <= 2) {
            _allowedNetwork = static_cast<NetworkReachability>(stored);
        } else {
            if (Plat::PlayerPrefs::HasKey(VaultAllowedNetwork)) {
                Plat::Log::Error("Allowed Network Preference Refused : value[" + std::to_string(stored) + "]");
            }
            _allowedNetwork = NetworkReachability::Wifi;
            // Written back so that the next first read finds a valid value and does not log again.
            Plat::PlayerPrefs::SetInt(VaultAllowedNetwork, static_cast<int>(_allowedNetwork));
        }
    }
    return _allowedNetwork;
}

void Engine::allowedNetwork(NetworkReachability value)
{
    EnsureResetHook();
    // Marks the choice as known, so that the next read returns this value without going to the
    // preferences.
    allowedNetworkChecked = true;
    _allowedNetwork = value;
    Plat::PlayerPrefs::SetInt(VaultAllowedNetwork, static_cast<int>(value));
}

bool Engine::CheckNetworkAllowed()
{
    // The allowed kind is the least that will do. On carrier data with Wifi required, 1 >= 2
    // fails; on Wifi with Data required, 2 >= 1 passes. With None the test passes even when there
    // is no connection.
    return static_cast<int>(internetReachability()) >= static_cast<int>(allowedNetwork());
}

std::string Engine::GetRequestedPermissionKey(std::string_view permission)
{
    // Get, Set and Clear all build their key here, so a status is found again only under exactly
    // the same permission name. For CAMERA the key is RequestedPermissionStatus_CAMERA.
    return "RequestedPermissionStatus_" + std::string(permission);
}

Engine::RequestedPermissionStatus Engine::GetRequestedPermissionStatus(std::string_view permission)
{
    // The platform's grant outranks the stored status, so a permission given in the system
    // settings shows as Allowed even if a denial is still stored.
    if (Plat::Permissions::HasUserAuthorizedPermission(permission)) return RequestedPermissionStatus::Allowed;
    const std::string key = GetRequestedPermissionKey(permission);
    // A missing key reads as 0, which comes out below as Denied, the same as a stored Allowed
    // without a grant.
    const int stored = Plat::PlayerPrefs::GetInt(key, 0);
    // The bounds match the enum values 0 to 4, so the cast at the end gives a named status: 3
    // becomes DeniedAndRequestSent, while 9 is logged and answered as Denied. The stored value is
    // not changed.
    if (stored < 0 || stored > 4) {
        Plat::Log::Error("Requested Permission Status Refused : key[" + key + "] value[" + std::to_string(stored) +
                         "]");
        return RequestedPermissionStatus::Denied;
    }
    // A stored 0 (Allowed) without the platform's grant means Denied.
    if (stored == 0) return RequestedPermissionStatus::Denied;
    return static_cast<RequestedPermissionStatus>(stored);
}

void Engine::SetRequestedPermissionStatus(std::string_view permission, RequestedPermissionStatus status)
{
    // Storing Allowed grants nothing by itself, as the getter returns Allowed only when the
    // platform confirms it.
    Plat::PlayerPrefs::SetInt(GetRequestedPermissionKey(permission), static_cast<int>(status));
}

void Engine::ClearRequestedPermissionStatus(std::string_view permission)
{
    const std::string key = GetRequestedPermissionKey(permission);
    // After clearing, the getter answers Denied unless the platform has granted the permission.
    if (Plat::PlayerPrefs::HasKey(key)) Plat::PlayerPrefs::DeleteKey(key);
}

// ---- Scene-file fields ---------------------------------------------------------------------

void Engine::Describe(Plat::FieldList& f)
{
    // These names tie the members to the scene file, so a changed name no longer matches scenes
    // already saved. initFrame and autoUpdateTime are not listed because they are set while
    // running.
    f.Add("elementsHolder", &Engine::elementsHolder);
    f.Add("engineSpecials", &Engine::engineSpecials);
    f.Add("date", &Engine::date);
    f.Add("geo", &Engine::geo);
    f.Add("view", &Engine::view);
    f.Add("satellitesMaker", &Engine::satellitesMaker);
    f.Add("autoUpdate", &Engine::autoUpdate);
}

}  // namespace Caelix
