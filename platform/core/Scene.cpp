/*
 * Owns the object tree and drives its life: creation and activation deliver Awake and OnEnable,
 * the frame loop delivers Start, Update and LateUpdate, and teardown delivers OnDisable and
 * OnDestroy. Such callbacks may create, switch or destroy objects, so the code gathers Refs before
 * a round of calls, tests them again at each use, and sets a state flag before the call it guards.
 * Structure changes just raise orderDirty_ and startsPending_; RunUpdates turns these into fresh
 * lists between its loops, which keeps a list stable while it is walked. Queued destroy requests
 * are carried out in EndFrame, followed by a pending scene load.
 */
#include "platform/core/Scene.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Plat {

namespace {
Scene* g_current = nullptr;

// Allocated once and not deleted, so ~Scene and its callbacks do not run for it during static
// destruction at exit.
Scene& DefaultScene()
{
    static Scene* s = new Scene();  // lives for the whole process
    return *s;
}

// Pre-order list of `root` and everything below it.
void CollectTree(SceneObject& root, std::vector<Ref<SceneObject>>& out)
{
    out.emplace_back(&root);
    for (std::size_t i = 0; i < root.childCount(); ++i) CollectTree(*root.GetChild(i), out);
}

// Appends without clearing: a caller that reuses `out` for each object clears it first, one that
// gathers a whole tree does not. The Transform at index 0 is included.
void CollectComponents(SceneObject& o, std::vector<Ref<Component>>& out)
{
    for (std::size_t i = 0; i < o.componentCount(); ++i) out.emplace_back(o.GetComponentAt(i));
}
}  // namespace

Scene::Scene() = default;

Scene::~Scene()
{
    // Runs before g_current is reset, so an OnDestroy that asks for Scene::Current() still gets
    // this scene if it was the current one.
    DestroyAll(false);
    if (g_current == this) g_current = nullptr;
}

Scene& Scene::Current() { return g_current ? *g_current : DefaultScene(); }

Scene* Scene::SetCurrent(Scene* scene)
{
    // Null while the default scene is in use, so passing the result back to SetCurrent restores
    // that state as well.
    Scene* old = g_current;
    g_current = scene;
    return old;
}

SceneObject* Scene::CreateObject(std::string objectName, SceneObject* parent)
{
    if (parent && (parent->scene_ != this || parent->torn_)) {
        Log::Error("CreateObject: parent of [{}] is not usable; made a root", objectName);
        parent = nullptr;
    }
    Owned<SceneObject> owned = ObjectPool::Make<SceneObject>(*this, std::move(objectName));
    SceneObject* o = owned.get();
    // The raw pointer stays as the shortcut transform_ while components_ takes the ownership. It
    // must be the first entry, since CollectOrder skips index 0.
    Transform* t = ObjectPool::Make<Transform>().release();
    t->owner_ = o;
    o->transform_ = t;
    o->components_.push_back(Owned<Component>(t));
    o->parent_ = parent;
    // parent_ has to be set before this, because WithSiblings picks the list by it. Ownership
    // moves into the list here, so the rest works through `o`.
    WithSiblings(*o, [&](auto& siblings) { siblings.push_back(std::move(owned)); });
    o->activeInHierarchy_ = o->activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    OnStructureChanged();
    if (o->activeInHierarchy_ && !activationHeld()) DeliverEnable(*t);
    return o;
}

// For "Engine/View/Camera" the roots are compared with "Engine" and "View/Camera" goes to the
// matching root's own Find. Root names may repeat: if the rest is not found below one match, the
// next root of that name is tried. An empty path, or one of slashes alone, gives null.
SceneObject* Scene::Find(std::string_view path) const
{
    std::size_t start = 0;
    while (start < path.size() && path[start] == '/') ++start;
    std::size_t slash = path.find('/', start);
    std::string_view first =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (first.empty()) return nullptr;
    for (const auto& r : roots_) {
        if (r->name != first || !r->refBlock()->target) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
void CountTree(const SceneObject& o, std::size_t& objects, std::size_t& components)
{
    ++objects;
    components += o.componentCount();
    for (std::size_t i = 0; i < o.childCount(); ++i) CountTree(*o.GetChild(i), objects, components);
}
}  // namespace

std::size_t Scene::objectCount() const
{
    std::size_t objects = 0, components = 0;
    for (const auto& r : roots_) CountTree(*r, objects, components);
    return objects;
}

std::size_t Scene::componentCount() const
{
    std::size_t objects = 0, components = 0;
    for (const auto& r : roots_) CountTree(*r, objects, components);
    return components;
}

// With five siblings and the object at index 3, the slots are tried in the order 0, 4, 1, 3, so it
// is found at the fourth try. With an odd count the middle slot is compared twice before giving
// up. The const_cast serves to pick the list; nothing is changed.
int Scene::FindInSiblings(const SceneObject& object)
{
    return WithSiblings(const_cast<SceneObject&>(object), [&](auto& siblings) {
        std::size_t front = 0;
        std::size_t back = siblings.size();
        while (front < back) {
            if (siblings[front].get() == &object) return static_cast<int>(front);
            --back;
            if (siblings[back].get() == &object) return static_cast<int>(back);
            ++front;
        }
        return -1;
    });
}

Owned<SceneObject> Scene::TakeFromSiblings(SceneObject& object)
{
    const int index = FindInSiblings(object);
    if (index < 0) return nullptr;
    return WithSiblings(object, [&](auto& siblings) {
        auto it = siblings.begin() + index;
        // Moved out before the erase, so that removing the slot does not destroy the object.
        Owned<SceneObject> owned = std::move(*it);
        siblings.erase(it);
        return owned;
    });
}

// ---- activation -------------------------------------------------------------

void Scene::DeliverEnable(Component& c)
{
    startsPending_ = true;
    // Awake may destroy this component or switch its object off, so both are tested again before
    // OnEnable.
    Ref<Component> keep(&c);
    if (c.torn_ || !c.owner_->activeInHierarchy_) return;
    // Awake needs an active object but not an enabled component, so a disabled one is awoken here
    // and gets OnEnable in a later call, once enabledFlag_ is set.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!keep || c.torn_ || !c.owner_->activeInHierarchy_) return;
    }
    if (c.enabledFlag_ && !c.enableDelivered_) {
        // Set before the call, so that a nested delivery does not send OnEnable twice and a
        // disable from inside OnEnable still sends its OnDisable.
        c.enableDelivered_ = true;
        c.OnEnable();
    }
}

void Scene::DeliverDisable(Component& c)
{
    // Keeps the calls paired: teardown and deactivation come here for disabled components too, and
    // those have no OnEnable to answer.
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    c.OnDisable();
}

void Scene::DeliverActivation(SceneObject& root)
{
    if (activationHeld()) return;
    std::vector<Ref<SceneObject>> tree;
    CollectTree(root, tree);
    std::vector<Ref<Component>> comps;
    for (const auto& ref : tree) {
        SceneObject* o = ref.get();
        // An Awake or OnEnable earlier in the walk may have destroyed or deactivated this object
        // since the tree was listed.
        if (!o || o->torn_ || !o->activeInHierarchy_) continue;
        comps.clear();
        CollectComponents(*o, comps);
        for (const auto& c : comps)
            if (Component* cp = c.get()) DeliverEnable(*cp);
    }
}

void Scene::PropagateActive(SceneObject& object)
{
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    const bool now = object.activeSelf_ && parentActive;
    if (now == object.activeInHierarchy_) return;
    startsPending_ = true;
    // A nested switch may grow activeScratch_ while an outer level is still looping. The sets are
    // held by unique_ptr, so the outer level's reference stays valid when the vector moves its
    // elements.
    if (activeDepth_ == activeScratch_.size()) activeScratch_.push_back(std::make_unique<ActiveScratch>());
    ActiveScratch& scratch = *activeScratch_[activeDepth_];
    // Restores the depth and empties the lists on every way out, including the early return under
    // a hold and an exception from a callback.
    struct Level {
        Scene& scene;
        ActiveScratch& lists;
        ~Level()
        {
            // Nothing stays referenced after the switch.
            lists.changed.clear();
            lists.comps.clear();
            lists.stack.clear();
            --scene.activeDepth_;
        }
    } level{*this, scratch};
    ++activeDepth_;
    // Flip the flags of the affected subtree first (a child that is itself
    // inactive stays inactive and keeps its subtree unchanged).
    std::vector<Ref<SceneObject>>& changed = scratch.changed;
    // Raw pointers suffice here, since no callback runs until all flags are flipped.
    std::vector<SceneObject*>& stack = scratch.stack;
    changed.clear();
    stack.clear();
    stack.push_back(&object);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // A parent is popped and updated before its children are pushed, so this reads its new
        // value.
        const bool pa = o->parent_ ? o->parent_->activeInHierarchy_ : true;
        const bool v = o->activeSelf_ && pa;
        if (v == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = v;
        changed.emplace_back(o);
        // Pushed in reverse so that the first child is popped first, which leaves `changed` in
        // scene order.
        for (std::size_t i = o->children_.size(); i-- > 0;) stack.push_back(o->children_[i].get());
    }
    // Under a hold the flags are already right and just the calls are left out; DeliverActivation
    // sends the enabling ones later.
    if (activationHeld()) return;
    std::vector<Ref<Component>>& comps = scratch.comps;
    for (const auto& ref : changed) {
        SceneObject* o = ref.get();
        if (!o || o->torn_) continue;
        comps.clear();
        CollectComponents(*o, comps);
        for (const auto& cr : comps) {
            Component* c = cr.get();
            if (!c) continue;
            // `now` is the direction of this switch. If a callback has meanwhile switched the
            // object back, the nested call has dealt with it, and the flag test keeps this loop
            // from sending calls that no longer fit.
            if (now) {
                if (o->activeInHierarchy_) DeliverEnable(*c);
            } else if (!o->activeInHierarchy_) {
                // Done for disabled components as well, because routines end with the object's
                // activity and not with OnDisable.
                RoutineScheduler::Global().StopAll(*c);
                DeliverDisable(*c);
            }
        }
    }
}

// ---- destruction ------------------------------------------------------------

void Scene::RequestDestroy(Object& object)
{
    object.MarkDestroyRequested();
    destroyQueue_.emplace_back(&object);
}

void Scene::DestroyNow(Object& object)
{
    if (auto* so = dynamic_cast<SceneObject*>(&object)) {
        if (!so->torn_) TearDown(*so);
        return;
    }
    // An object cannot exist without its Transform, so destroying the Transform takes the whole
    // object down.
    if (auto* t = dynamic_cast<Transform*>(&object)) {
        if (!t->owner_->torn_) TearDown(*t->owner_);
        return;
    }
    auto* c = dynamic_cast<Component*>(&object);
    if (!c || c->torn_) return;
    // OnDisable or OnDestroy may destroy the owning object, and its component list with it, so the
    // owner is held by Ref across the teardown.
    Ref<SceneObject> ownerRef(c->owner_);
    Ref<Component> keep(c);
    TearDownComponent(*c);
    if (!ownerRef) return;  // its object went with it
    auto& list = ownerRef->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // Taken out of the list before it is freed, so the list is already consistent when the
            // destructor runs.
            Owned<Component> doomed = std::move(*it);
            list.erase(it);
            doomed.reset();
            break;
        }
    }
    OnStructureChanged();
}

void Scene::TearDownComponent(Component& c)
{
    // Set before any callback: DestroyNow and DeliverEnable return at once for a torn component,
    // so a callback cannot start a second teardown or enable it again.
    c.torn_ = true;
    c.MarkDestroyRequested();
    RoutineScheduler::Global().StopAll(c);
    Ref<Component> keep(&c);
    DeliverDisable(c);
    if (keep && c.awoken_) c.OnDestroy();
    if (!keep) return;  // freed meanwhile with its object
    // Repeated because OnDisable or OnDestroy may have started new routines.
    RoutineScheduler::Global().StopAll(c);
    c.MarkDead();
}

void Scene::TearDown(SceneObject& root)
{
    // Take the subtree out of the hierarchy first, so that nothing the
    // callbacks below do can free it under us.
    Owned<SceneObject> owned = TakeFromSiblings(root);
    // Not in its sibling list means there is no ownership to take, so nothing is torn down.
    if (!owned) return;
    // Cleared after the removal, since TakeFromSiblings needs parent_ to find the right list.
    root.parent_ = nullptr;
    OnStructureChanged();

    std::vector<Ref<SceneObject>> tree;
    CollectTree(root, tree);
    for (const auto& r : tree) {
        SceneObject* o = r.get();
        // The whole subtree is marked before the first callback, so a DestroyNow on one of its
        // objects from inside a callback does nothing.
        o->torn_ = true;
        o->MarkDestroyRequested();
        for (auto& c : o->components_) {
            c->MarkDestroyRequested();
            RoutineScheduler::Global().StopAll(*c);
        }
    }
    std::vector<Ref<Component>> comps;
    for (const auto& r : tree) {
        if (SceneObject* o = r.get()) CollectComponents(*o, comps);
    }
    // OnDisable goes to the whole subtree before the first OnDestroy, so no component sees a
    // neighbour's OnDestroy while it is still enabled.
    for (const auto& cr : comps)
        if (Component* c = cr.get()) DeliverDisable(*c);
    for (const auto& cr : comps) {
        Component* c = cr.get();
        // A callback may have destroyed this single component by itself; it then already had its
        // OnDestroy.
        if (!c || c->torn_) continue;
        c->torn_ = true;
        if (c->awoken_) c->OnDestroy();
    }
    for (const auto& cr : comps) {
        if (Component* c = cr.get()) {
            RoutineScheduler::Global().StopAll(*c);
            c->torn_ = true;
            c->MarkDead();
        }
    }
    for (const auto& r : tree)
        if (SceneObject* o = r.get()) o->MarkDead();
    // Frees the subtree after the last callback; `root` is dangling from here on.
    owned.reset();
}

void Scene::DestroyAll(bool keepPersistent)
{
    // Listed first because each teardown removes its root from roots_. Roots made by callbacks
    // meanwhile are not in the list and stay.
    std::vector<Ref<SceneObject>> doomed;
    for (const auto& r : roots_)
        if (!keepPersistent || !r->persistent_) doomed.emplace_back(r.get());
    for (const auto& r : doomed)
        if (SceneObject* o = r.get()) DestroyNow(*o);
}

// ---- frame ------------------------------------------------------------------

void Scene::CollectOrder(SceneObject& o)
{
    // The Transform (index 0) has no frame calls.
    for (std::size_t i = 1; i < o.components_.size(); ++i) {
        // A component with both flags goes into both lists, and one with neither still enters
        // unstarted_ for its Start. Inactive ones are listed too and tested when the lists are
        // walked, so switching them needs no rebuild.
        Component* c = o.components_[i].get();
        if (c->frameCalls_ & Detail::FrameCalls::kUpdate) updateOrder_.emplace_back(c);
        if (c->frameCalls_ & Detail::FrameCalls::kLateUpdate) lateOrder_.emplace_back(c);
        if (!c->started_) unstarted_.emplace_back(c);
    }
    for (auto& c : o.children_) CollectOrder(*c);
}

void Scene::RebuildOrder()
{
    if (!orderDirty_) return;
    updateOrder_.clear();
    lateOrder_.clear();
    unstarted_.clear();
    for (auto& r : roots_) CollectOrder(*r);
    orderDirty_ = false;
}

void Scene::Step(double unscaledDeltaSeconds)
{
    BeginFrame(unscaledDeltaSeconds);
    RunUpdates();
    EndFrame();
}

void Scene::BeginFrame(double unscaledDeltaSeconds) { Time::Advance(unscaledDeltaSeconds); }

void Scene::RunStarts()
{
    if (!startsPending_) return;
    // Cleared first: what a Start adds or enables is looked at next time.
    startsPending_ = false;
    RebuildOrder();
    // By index: a Start may add components (they wait for the next look,
    // the list is rebuilt then) but never rebuilds the list under the loop.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i].get();
        if (!c || c->started_) continue;
        if (c->isActiveAndEnabled()) {
            // Set before the call, so the component counts as started even while its own Start
            // runs.
            c->started_ = true;
            c->Start();
            continue;
        }
        // Closes the gaps in place and keeps the order: with A inactive, B starting and C
        // inactive, A stays at 0, C moves to 1 and the list shrinks to two.
        if (kept != i) unstarted_[kept] = std::move(unstarted_[i]);
        ++kept;
    }
    // What is left waits for its activation; the started and destroyed drop out.
    unstarted_.resize(kept);
}

void Scene::RunUpdates()
{
    if (iterating_ > 0) {
        Log::Error("Scene frame step called from inside a frame step; ignored");
        return;
    }
    ++iterating_;
    RunStarts();
    // A Start may have added components. They enter the list now, but the started_ test below
    // skips them until their own Start has run.
    RebuildOrder();
    for (std::size_t i = 0; i < updateOrder_.size(); ++i) {
        // An earlier Update may have destroyed or disabled this component, so its state is read
        // just before its turn.
        Component* c = updateOrder_[i].get();
        if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
    RoutineScheduler::Global().ResumeAll();
    // What was made or switched on by an update or a routine starts now, so
    // that its late step already runs in this frame.
    RunStarts();
    RebuildOrder();
    for (std::size_t i = 0; i < lateOrder_.size(); ++i) {
        Component* c = lateOrder_[i].get();
        if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
    --iterating_;
}

void Scene::EndFrame()
{
    // Destroy requests made while destroying are carried out too (bounded).
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        // Requests made by the callbacks go into the emptied queue and form the next round. After
        // 64 rounds the remainder stays queued for the next EndFrame.
        batch.swap(destroyQueue_);
        for (const auto& r : batch)
            if (Object* o = r.get()) DestroyNow(*o);
    }
    // Comes after the update loops and the destroy rounds, so a load does not replace objects in
    // the middle of either.
    SceneManager::RunPendingLoad();
}

void Scene::CallBeforeCull(SceneObject& cameraObject)
{
    // A handler of the event may destroy the camera object. The components are gathered after the
    // event, so one added by a handler gets its call too.
    Ref<SceneObject> keep(&cameraObject);
    onBeforeCull(cameraObject);
    if (!keep) return;
    std::vector<Ref<Component>> comps;
    CollectComponents(cameraObject, comps);
    for (const auto& cr : comps)
        if (Component* c = cr.get(); c && c->isActiveAndEnabled()) c->OnPreCull();
}

void Scene::CallAfterRender(SceneObject& cameraObject)
{
    // Same order as in CallBeforeCull: the event first, then the components if the camera object
    // survived it.
    Ref<SceneObject> keep(&cameraObject);
    onAfterRender(cameraObject);
    if (!keep) return;
    std::vector<Ref<Component>> comps;
    CollectComponents(cameraObject, comps);
    for (const auto& cr : comps)
        if (Component* c = cr.get(); c && c->isActiveAndEnabled()) c->OnPostRender();
}

void Scene::SendApplicationPause(bool paused)
{
    // All roots are gathered before the first call, so a handler may add or destroy roots without
    // disturbing the walk over roots_.
    std::vector<Ref<Component>> comps;
    for (auto& r : roots_) {
        std::vector<Ref<SceneObject>> tree;
        CollectTree(*r, tree);
        for (const auto& o : tree)
            if (o) CollectComponents(*o.get(), comps);
    }
    for (const auto& cr : comps)
        if (Component* c = cr.get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Scene::SendApplicationFocus(bool focused)
{
    std::vector<Ref<Component>> comps;
    for (auto& r : roots_) {
        std::vector<Ref<SceneObject>> tree;
        CollectTree(*r, tree);
        for (const auto& o : tree)
            if (o) CollectComponents(*o.get(), comps);
    }
    // A component destroyed or disabled by an earlier handler is passed over, and one created by a
    // handler is not told.
    for (const auto& cr : comps)
        if (Component* c = cr.get(); c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

}  // namespace Plat
