/*
 * Copies a scene object and its subtree in two passes. CopyTree first builds the objects and
 * components and records each original with its copy in a table; InstantiateObject then copies the
 * registered fields, using the table to redirect references. Both passes run under an activation
 * hold, and activation is delivered once the copy sits under its parent.
 */
#include "platform/core/Instantiate.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/CoreAccess.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

#include <typeinfo>
#include <vector>

namespace Plat {

namespace {

// Field copying still to be done for one component, put off until the table is complete.
struct PendingCopy {
    Component* dst;
    const Component* src;
    const ComponentType* type;
};

SceneObject* CopyTree(const SceneObject& src, SceneObject* parent, RemapTable& table, std::vector<PendingCopy>& copies)
{
    Scene& scene = src.scene();
    SceneObject* dst = scene.CreateObject(src.name, parent);
    dst->tag = src.tag;
    dst->layer(src.layer());
    dst->SetActive(src.activeSelf());
    const Transform& st = src.transform();
    Transform& dt = dst->transform();
    dt.SetLocalPositionAndRotation(st.localPosition(), st.localRotation());
    dt.localScale(st.localScale());
    table[&src] = dst;
    table[&st] = &dt;
    // Starts at 1 because the transform, which the new object already has, was copied and entered
    // in the table above.
    for (std::size_t i = 1; i < src.componentCount(); ++i) {
        const Component* c = src.GetComponentAt(i);
        if (!c->refBlock()->target) continue;
        const ComponentType* type = ComponentRegistry::Global().FindFor(*c);
        if (!type) {
            Log::Warning("Instantiate: component type not registered [{}]", typeid(*c).name());
            continue;
        }
        Owned<Component> made = type->create();
        // Set before AddComponent, so the component is attached with its final enabled flag.
        Detail::CoreAccess::SetEnabledFlag(*made, Detail::CoreAccess::EnabledFlag(*c));
        Component* nc = dst->AddComponent(std::move(made));
        if (!nc) continue;
        table[c] = nc;
        copies.push_back({nc, c, type});
    }
    for (std::size_t i = 0; i < src.childCount(); ++i) {
        const SceneObject* child = src.GetChild(i);
        if (child->refBlock()->target) CopyTree(*child, dst, table, copies);
    }
    return dst;
}

}  // namespace

SceneObject* InstantiateObject(const SceneObject& original, SceneObject* parent, RemapTable* copiesOut)
{
    if (!original.refBlock()->target) return nullptr;
    if (parent && parent->IsChildOf(original)) {
        // Copying into itself would copy the copy: take the subtree as it is now.
        Log::Warning("Instantiate: [{}] copied under its own subtree", original.name);
    }
    Scene& scene = original.scene();
    RemapTable table;
    std::vector<PendingCopy> copies;
    SceneObject* root = nullptr;
    {
        Scene::ActivationHold hold(scene);
        // Build into a detached root first, so a parent inside the original
        // does not make the walk see its own copy.
        root = CopyTree(original, nullptr, table, copies);
        root->name = original.name + "(Clone)";
        // Needs the finished table: if the first child refers to the second, the second's copy did
        // not exist yet when the first was built.
        for (const PendingCopy& p : copies)
            for (const FieldInfo& f : p.type->fields.fields())
                if (f.copy) f.copy(*p.dst, *p.src, table);
        if (parent) root->SetParent(parent, false);
    }
    // Activation can run component code that destroys the copy; returning through the Ref then
    // gives null instead of a dangling pointer.
    Ref<SceneObject> keep(root);
    scene.DeliverActivation(*root);
    if (copiesOut) *copiesOut = std::move(table);
    return keep.get();
}

}  // namespace Plat
