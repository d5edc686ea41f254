#pragma once
// Plat::SceneObject: a node of the scene: a name, an active flag, a layer
// (0-31), an optional tag, a Transform (always its first component), further
// components and ordered children. The scene owns root objects; an object
// owns its children and components. Main thread only.
//
// Activity: activeSelf is the object's own flag; activeInHierarchy is true
// when it and all its ancestors are active. SetActive delivers Awake/OnEnable
// or OnDisable to the affected components synchronously, in scene order.
//
// Paths: Find("a/b/c") walks children by name from this object (first match
// per segment, empty segments ignored); Scene::Find does the same from the
// roots. Names are compared exactly.

#include "platform/core/Component.h"
#include "platform/core/ObjectPool.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Plat {

class Scene;
class Transform;

// Aligned to a cache line, with what the per-frame passes read (activity,
// layer, parent, transform and the children's count) in the first line.
class alignas(64) SceneObject final : public Object {
    bool activeSelf_ = true;
    int layer_ = 0;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<Owned<SceneObject>> children_;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool torn_ = false;

public:
    // A new active object in the current scene (Scene::Current()), as a root
    // or as the last child of `parent`. Never null.
    static SceneObject* Create(std::string name = "New Object", SceneObject* parent = nullptr);

    ~SceneObject() override;

    std::string name;
    // Empty means untagged.
    std::string tag;
    bool CompareTag(std::string_view t) const { return tag == t; }

    // 0 to 31; other values are logged and ignored.
    int layer() const { return layer_; }
    void layer(int value);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    // Null when the index is out of range.
    SceneObject* GetChild(std::size_t index) const
    {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    // Index among its siblings (roots: among the scene's roots).
    int GetSiblingIndex() const;
    // Moves the object among its siblings; out-of-range indices clamp.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Re-parents (null = root). With worldPositionStays the world position,
    // rotation and (as far as representable) scale are kept; otherwise the
    // local values are kept. Making an object its own ancestor is logged and
    // refused.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    // Counts, process-wide, every re-parenting and every move among
    // siblings, so that code laying out a tree (the interface canvas) sees
    // its order change without a mark of its own.
    static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }
    // True when `ancestor` is this object or above it.
    bool IsChildOf(const SceneObject& ancestor) const;
    SceneObject* root();
    // Child by relative path "a/b/c"; null when a segment is missing.
    SceneObject* Find(std::string_view path) const;
    // "root/child/grandchild".
    std::string GetPath() const;
    // Marks this root object as surviving scene loads (see SceneManager).
    // Applied to its root when called on a child.
    void DontDestroyOnLoad();
    bool dontDestroyOnLoad() const { return persistent_; }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        Owned<T> made = ObjectPool::Make<T>(std::forward<Args>(args)...);
        Detail::FrameCalls::Mark(*made);
        return static_cast<T*>(AddComponent(Owned<Component>(made.release())));
    }
    // Adopts a component made elsewhere (the registry's factories); calls
    // Awake/OnEnable when the object is active. Returns it, or null for null.
    Component* AddComponent(Owned<Component> component);

    std::size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t index) const
    {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

    // First component of type T (or derived) on this object, or null.
    // Components already destroyed are skipped. The last type found missing
    // is remembered until a component is added, so asking again each frame
    // for a component the object does not have costs one comparison.
    template <class T>
    T* GetComponent() const
    {
        const std::type_info* type = &typeid(T);
        if (missingType_ == type) return nullptr;
        for (const auto& c : components_) {
            if (!c->refBlock()->target) continue;
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        missingType_ = type;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : components_) {
            if (!c->refBlock()->target) continue;
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // Depth first from this object (itself first); objects that are not
    // active in the hierarchy are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // Appends (does not clear `out`), depth first, parents before children.
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const
    {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (const auto& child : children_) child->GetComponentsInChildren<T>(includeInactive, out);
    }
    // This object first, then up through its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Copies this object with its children and registered components (see
    // Instantiate.h for the rules); the copy is a root, or a child of `parent`.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;

private:
    static inline std::uint64_t hierarchyVersion_ = 0;

    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    friend struct Detail::CoreAccess;

    friend class ObjectPool;
    explicit SceneObject(Scene& scene, std::string name);

    Scene* scene_ = nullptr;
    std::vector<Owned<Component>> components_;
    // Type GetComponent last found missing; reset whenever a component is added.
    mutable const std::type_info* missingType_ = nullptr;
};

template <class T>
T* Component::GetComponent() const
{
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const
{
    owner_->GetComponentsInChildren<T>(includeInactive, out);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return owner_->GetComponentInParent<T>(includeInactive);
}

// Read for every drawn element each frame; kept inline.
inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace Plat
