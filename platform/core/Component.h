#pragma once
// Plat::Component: base of everything attached to a scene object.
//
// Lifecycle calls, made by the scene (all on the main thread), in scene order
// (depth first, parent before children, siblings in order, components in the
// order they were added) unless a caller fixes another:
//   Awake        once, when the object is first active in the hierarchy
//                (at once for AddComponent on an active object; after all
//                fields are set for objects loaded from a scene file)
//   OnEnable     each time the component becomes active and enabled,
//                synchronously inside SetActive(true) / enabled(true)
//   Start        once, before the component's first Update (objects made
//                during a frame get it in the next frame)
//   Update       each frame step, while active and enabled
//   LateUpdate   each frame, after all Updates and the routine pass
//   OnPreCull / OnPostRender   around each camera's rendering, for components
//                on the camera's object (the graphics layer calls them)
//   OnDisable    when it stops being active and enabled (also before destroy)
//   OnDestroy    once, when destroyed, only if Awake ran
//   OnApplicationPause(bool), OnApplicationFocus(bool)  broadcast by the host
// A plain Component counts as always enabled; Behaviour adds the flag.
// Routines started by a component end when it is destroyed or its object is
// deactivated (see Routine.h).

#include "platform/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Plat {

class SceneObject;
class Transform;
class Scene;
namespace Detail {
struct CoreAccess;
struct FrameCalls;
}  // namespace Detail

class Component : public Object {
public:
    ~Component() override;

    // The object this component is attached to (set before Awake; never null
    // while the component is alive).
    SceneObject& sceneObject() const { return *owner_; }
    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // The scene object's name.
    const std::string& name() const;

    // Enabled, and the object active in the hierarchy, and not torn down.
    bool isActiveAndEnabled() const;

    // Look-ups forwarded to the scene object (see SceneObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // State of the lifecycle, for tools and tests.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnPreCull() {}
    virtual void OnPostRender() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }

    // Behaviour's flag; a plain Component keeps it true.
    bool enabledFlag_ = true;

private:
    friend class Scene;
    friend class SceneObject;
    friend class Behaviour;
    friend struct Detail::CoreAccess;
    friend struct Detail::FrameCalls;

    // Which of Update / LateUpdate the component's type defines (bits of
    // Detail::FrameCalls); the scene's frame lists leave out the others.
    // Components made through AddComponent<T> or the registry have it set
    // from their type; any other way keeps both, which only costs a call.
    std::uint8_t frameCalls_ = 3;
    SceneObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable called and no OnDisable since
    bool torn_ = false;             // teardown under way
};

namespace Detail {

// Works out from a component's type whether it defines its own Update or
// LateUpdate. `&T::Update` names the closest declaration: Component's own
// (type void (Component::*)()) when no class between defines one; a class
// that declares it out of reach (private, protected) or as an overload set
// fails the look-up and counts as defining it.
struct FrameCalls {
    static constexpr std::uint8_t kUpdate = 1;
    static constexpr std::uint8_t kLateUpdate = 2;

    template <class T>
    static constexpr std::uint8_t Of()
    {
        using Plain = void (Component::*)();
        std::uint8_t calls = 0;
        if constexpr (requires { &T::Update; }) {
            if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) calls |= kUpdate;
        } else {
            calls |= kUpdate;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) calls |= kLateUpdate;
        } else {
            calls |= kLateUpdate;
        }
        return calls;
    }
    template <class T>
    static void Mark(T& component)
    {
        static_cast<Component&>(component).frameCalls_ = Of<T>();
    }
    static std::uint8_t Get(const Component& component) { return component.frameCalls_; }
};

}  // namespace Detail

}  // namespace Plat

// The template look-ups above are defined there.
#include "platform/core/SceneObject.h"
