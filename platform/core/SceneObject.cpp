/*
 * Implements the object tree: ownership of children and components, active state, sibling order,
 * reparenting and path lookup. The scene supplies the sibling list an object belongs to, so moves
 * go through its TakeFromSiblings and WithSiblings. Changes of structure are reported with
 * OnStructureChanged, and those that can alter activity go through PropagateActive. Once torn_ is
 * set, SetActive, SetParent and AddComponent leave the object as it is.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Plat {

SceneObject::SceneObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {}

SceneObject::~SceneObject()
{
    // Children first, then components, with references already dead.
    children_.clear();
    // Clearing both lists by hand fixes the order, whatever order the members are declared in.
    components_.clear();
}

SceneObject* SceneObject::Create(std::string objectName, SceneObject* parent)
{
    return Scene::Current().CreateObject(std::move(objectName), parent);
}

// Accepts 0 to 31; any other value is logged and the old layer stays.
void SceneObject::layer(int value)
{
    if (value < 0 || value > 31) {
        Log::Error("Layer out of range [{}] on [{}]", value, name);
        return;
    }
    if (layer_ == value) return;
    layer_ = value;
}

void SceneObject::SetActive(bool value)
{
    if (value == activeSelf_ || torn_) return;
    activeSelf_ = value;
    scene_->PropagateActive(*this);
}

// A negative search result is reported as 0.
int SceneObject::GetSiblingIndex() const { return std::max(scene_->FindInSiblings(*this), 0); }

void SceneObject::SetSiblingIndex(int index)
{
    const int current = GetSiblingIndex();
    const bool moved = scene_->WithSiblings(*this, [&](auto& siblings) {
        if (siblings.empty()) return false;
        const int last = static_cast<int>(siblings.size()) - 1;
        // Indexes beyond either end are clamped, so with four siblings 9 means 3 and -1 means 0.
        const int target = std::clamp(index, 0, last);
        if (current == target) return false;
        auto it = siblings.begin();
        if (current < target) {
            // Shifts the siblings in between by one and keeps their order. In A B C D, moving A
            // from 0 to 2 gives B C A D; the other branch moves D from 3 to 1 and gives A D B C.
            std::rotate(it + current, it + current + 1, it + target + 1);
        } else {
            std::rotate(it + target, it + current, it + current + 1);
        }
        return true;
    });
    if (!moved) return;
    ++hierarchyVersion_;
    scene_->OnStructureChanged();
}

void SceneObject::SetAsLastSibling()
{
    SetSiblingIndex(scene_->WithSiblings(*this, [](auto& siblings) { return static_cast<int>(siblings.size()); }) - 1);
}

// An object counts as a child of itself, which lets SetParent refuse itself as parent with the
// same test.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const
{
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

SceneObject* SceneObject::root()
{
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Moves the object to the end of the new parent's children, or of the roots for null. All refusals
// come before the first change, so a refused call leaves the tree as it was.
void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays)
{
    if (newParent == parent_ || torn_) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent refused: [{}] would become its own ancestor", name);
        return;
    }
    if (newParent && (newParent->scene_ != scene_ || newParent->torn_)) {
        Log::Error("SetParent refused: [{}] and its new parent are not in one scene", name);
        return;
    }
    Transform& t = *transform_;
    Vector3 worldPosition, worldScale;
    Quaternion worldRotation;
    // The world pose must be taken before parent_ changes, because it depends on the old parent.
    if (worldPositionStays) {
        worldPosition = t.position();
        worldRotation = t.rotation();
        worldScale = t.lossyScale();
    }
    Owned<SceneObject> self = scene_->TakeFromSiblings(*this);
    if (!self) return;
    // Changed between the two sibling calls: the object leaves the old list first and is then
    // appended to the new one.
    parent_ = newParent;
    scene_->WithSiblings(*this, [&](auto& siblings) { siblings.push_back(std::move(self)); });
    if (worldPositionStays) {
        if (newParent) {
            Transform& p = *newParent->transform_;
            t.localPosition_ = p.InverseTransformPoint(worldPosition);
            t.localRotation_ = Quaternion::Inverse(p.rotation()) * worldRotation;
            Vector3 ps = p.lossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's
            // scale is zero or not finite, that axis keeps its old local scale.
            auto div = [](float a, float b, float keep) { return (b != 0.0f && std::isfinite(b)) ? a / b : keep; };
            t.localScale_ = Vector3(div(worldScale.x, ps.x, t.localScale_.x), div(worldScale.y, ps.y, t.localScale_.y),
                                    div(worldScale.z, ps.z, t.localScale_.z));
        } else {
            t.localPosition_ = worldPosition;
            t.localRotation_ = worldRotation;
            t.localScale_ = worldScale;
        }
    }
    // Needed even when the local values stay, since the new parent changes the world pose.
    t.MarkChanged();
    ++hierarchyVersion_;
    scene_->OnStructureChanged();
    scene_->PropagateActive(*this);
}

// Walks down one name per segment. Empty segments are skipped, so "View//Cam" equals "View/Cam"
// and an empty path gives this object. The first live child with the name is taken without going
// back, so a later sibling of the same name is not searched.
SceneObject* SceneObject::Find(std::string_view path) const
{
    const SceneObject* o = this;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view seg = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (seg.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& c : o->children_) {
            if (c->name == seg && c->refBlock()->target) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        o = next;
    }
    return const_cast<SceneObject*>(o);
}

// The result begins with the root's own name, whereas Find expects a path below the object it is
// called on.
std::string SceneObject::GetPath() const
{
    std::string path = name;
    for (const SceneObject* p = parent_; p; p = p->parent_) path = p->name + "/" + path;
    return path;
}

// Marks the root as it stands at the time of the call, even when called on a child.
void SceneObject::DontDestroyOnLoad() { root()->persistent_ = true; }

Component* SceneObject::AddComponent(Owned<Component> component)
{
    if (!component) return nullptr;
    if (torn_) {
        Log::Error("AddComponent refused: [{}] is being destroyed", name);
        return nullptr;
    }
    // The first Transform passes, because transform_ is still null then.
    if (transform_ && dynamic_cast<Transform*>(component.get())) {
        Log::Error("AddComponent refused: [{}] already has a Transform", name);
        return nullptr;
    }
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    missingType_ = nullptr;
    scene_->OnStructureChanged();
    // Enabling may run code that destroys the component; the Ref then gives null. While activation
    // is held no enable is sent, and the holder delivers it later, as SceneFile does.
    Ref<Component> keep(c);
    if (activeInHierarchy_ && !scene_->activationHeld()) scene_->DeliverEnable(*c);
    return keep.get();
}

SceneObject* SceneObject::Instantiate(SceneObject* parent) const { return InstantiateObject(*this, parent); }

}  // namespace Plat
