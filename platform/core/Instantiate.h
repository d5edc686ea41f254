#pragma once
// Plat::Instantiate: copies a template subtree: the object, its children,
// their transforms (local values), names, tags, layers, active flags and
// every registered component with all its registered fields. References
// (Ref<T>) that point into the copied subtree are remapped to the copies;
// references outside it are kept. Components of unregistered types are not
// copied ("Instantiate: component type not registered [<typeid>]" is
// logged). The copy's root is named "<name>(Clone)". It is built with
// activation held, then receives Awake/OnEnable where active.

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/SceneObject.h"

#include <type_traits>

namespace Plat {

// `copies`, when given, receives original -> copy for every object and component.
SceneObject* InstantiateObject(const SceneObject& original, SceneObject* parent = nullptr,
                               RemapTable* copies = nullptr);

// The copy of `original`'s component in the new subtree (same position).
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, SceneObject* parent = nullptr)
{
    RemapTable copies;
    if (!InstantiateObject(original.sceneObject(), parent, &copies)) return nullptr;
    auto it = copies.find(&original);
    return it == copies.end() ? nullptr : dynamic_cast<T*>(it->second);
}

}  // namespace Plat
