#pragma once
// Plat::Scene: the set of loaded scene objects and the frame loop that steps
// them. One scene is current at a time (Scene::Current()); objects made with
// SceneObject::Create join it. The desktop host and the test host own their
// scene and make it current; without one a default scene is made on first use.
//
// One frame (Step, or BeginFrame + RunUpdates + [rendering] + EndFrame):
//   1. the frame clock advances (Time)
//   2. Start for every active, enabled component that has not started
//   3. Update, in scene order
//   4. the routine pass (Routine.h)
//   5. Start for every component made or switched on during steps 2-4
//   6. LateUpdate, in scene order
//   (the host renders; cameras call CallBeforeCull / CallAfterRender)
//   7. deferred Destroy requests are carried out
// A component started in step 5 gets its first Update in the next frame but
// its LateUpdate in this one. Components added during step 6 or later get
// Start in the next frame. The update
// order is cached and rebuilt only after the hierarchy or the component sets
// change, so a steady frame does no allocation; steps 3 and 6 visit only the
// components whose type defines Update / LateUpdate (Component::frameCalls_),
// and the start passes only the components that have not started.

#include "platform/core/Event.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {

class Behaviour;

class Scene {
public:
    Scene();
    // Tears every object down (OnDisable/OnDestroy in scene order).
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The current scene; a default one is created on first use when none is set.
    static Scene& Current();
    // Makes `scene` current (null: back to the default scene). Returns the old one.
    static Scene* SetCurrent(Scene* scene);

    // Name of the last scene file loaded into it ("" when built in code).
    std::string name;

    SceneObject* CreateObject(std::string objectName, SceneObject* parent = nullptr);

    std::size_t rootCount() const { return roots_.size(); }
    SceneObject* GetRoot(std::size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    // Object by path from the roots: "Engine" or "Engine/View/Camera". Null
    // when not found. Inactive objects are found too.
    SceneObject* Find(std::string_view path) const;

    // Components of type T among the loaded objects, in scene order. Objects
    // not active in the hierarchy are skipped unless includeInactive.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        for (const auto& r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const
    {
        for (const auto& r : roots_) r->GetComponentsInChildren<T>(includeInactive, out);
    }

    // Counts over the whole tree (inactive included).
    std::size_t objectCount() const;
    std::size_t componentCount() const;

    // The whole frame at once.
    void Step(double unscaledDeltaSeconds);
    void BeginFrame(double unscaledDeltaSeconds);
    void RunUpdates();
    void EndFrame();

    // Per-camera hooks, called by the graphics layer around each camera's
    // rendering: fire the event, then OnPreCull / OnPostRender of the
    // active components on the camera's object.
    Event<SceneObject&> onBeforeCull;
    Event<SceneObject&> onAfterRender;
    void CallBeforeCull(SceneObject& cameraObject);
    void CallAfterRender(SceneObject& cameraObject);

    // Broadcast to every active component in scene order.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Destroys every root object at once; with keepPersistent the objects
    // marked DontDestroyOnLoad stay.
    void DestroyAll(bool keepPersistent);

    // While held, objects made or re-parented do not receive Awake/OnEnable;
    // the scene file reader and Instantiate build whole subtrees this way and
    // then call DeliverActivation on the new root.
    class ActivationHold {
    public:
        explicit ActivationHold(Scene& s) : scene_(s) { ++scene_.holdDepth_; }
        ~ActivationHold() { --scene_.holdDepth_; }
        ActivationHold(const ActivationHold&) = delete;
        ActivationHold& operator=(const ActivationHold&) = delete;

    private:
        Scene& scene_;
    };
    // Awake/OnEnable for everything below (and including) `root` that is
    // active in the hierarchy and has not had them.
    void DeliverActivation(SceneObject& root);

    // Internal plumbing used by SceneObject, Component and Object.
    void RequestDestroy(Object& object);
    void DestroyNow(Object& object);
    void OnStructureChanged()
    {
        orderDirty_ = true;
        startsPending_ = true;
    }
    bool activationHeld() const { return holdDepth_ > 0; }
    // A component was enabled: it may start at the next look.
    void NoteStartable() { startsPending_ = true; }
    // Updates activeInHierarchy under `object` and delivers the calls.
    void PropagateActive(SceneObject& object);
    void DeliverEnable(Component& component);
    void DeliverDisable(Component& component);
    // Calls f with the list `object` sits in (its parent's children or the
    // roots) and returns what f returns.
    template <class F>
    decltype(auto) WithSiblings(SceneObject& object, F&& f)
    {
        if (object.parent_) return f(object.parent_->children_);
        return f(roots_);
    }
    // Where `object` sits in its sibling list (-1: not there). The list is
    // searched from both ends at once: an object is most often looked for
    // just after it was made or placed last, or while a list is emptied from
    // the front, so making or destroying many siblings one after another
    // stays linear.
    int FindInSiblings(const SceneObject& object);
    // Takes `object` out of its sibling list and hands over its ownership
    // (null when it is not there).
    Owned<SceneObject> TakeFromSiblings(SceneObject& object);

private:
    void RebuildOrder();
    void RunStarts();
    void CollectOrder(SceneObject& o);
    void TearDown(SceneObject& object);
    void TearDownComponent(Component& c);
    void DeactivateTree(SceneObject& o);

    // Working lists of PropagateActive, one set per nesting level (an
    // OnEnable may switch other objects), kept so a switch allocates nothing
    // once the lists have grown.
    struct ActiveScratch {
        std::vector<Ref<SceneObject>> changed;
        std::vector<SceneObject*> stack;
        std::vector<Ref<Component>> comps;
    };
    std::vector<std::unique_ptr<ActiveScratch>> activeScratch_;
    std::size_t activeDepth_ = 0;

    // A deque, so that taking the first root out (as DestroyAll does, root
    // after root) costs no shift of the others.
    std::deque<Owned<SceneObject>> roots_;
    // In scene order, transforms left out: the components whose type defines
    // Update, those whose type defines LateUpdate, and those not started yet
    // (the start pass walks only these and drops each once it has started).
    std::vector<Ref<Component>> updateOrder_;
    std::vector<Ref<Component>> lateOrder_;
    std::vector<Ref<Component>> unstarted_;
    std::vector<Ref<Object>> destroyQueue_;
    bool orderDirty_ = true;
    // A component may be waiting for its Start: something was added, moved,
    // activated or enabled since the last look (the look is skipped
    // otherwise, so a still scene does not walk every component for it).
    bool startsPending_ = true;
    int holdDepth_ = 0;
    int iterating_ = 0;
};

}  // namespace Plat
