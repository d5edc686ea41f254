/*
 * Keeps component types under two indexes: byName_ owns the entries, and byType_ holds plain
 * pointers to them. Registrations pass through Put, which updates both together, and the Find
 * overloads return null for an unknown name or type.
 */
#include "platform/core/ComponentRegistry.h"

namespace Plat {

ComponentRegistry& ComponentRegistry::Global()
{
    static ComponentRegistry registry;
    return registry;
}

// A replaced entry is destroyed here, so pointers to it obtained earlier become invalid.
ComponentType& ComponentRegistry::Put(ComponentType t)
{
    auto owned = std::make_unique<ComponentType>(std::move(t));
    ComponentType* raw = owned.get();
    auto old = byName_.find(raw->name);
    if (old != byName_.end()) {
        auto bt = byType_.find(old->second->type);
        // The type may already point to a newer name: with T registered as A and then B, replacing
        // A must leave T leading to B.
        if (bt != byType_.end() && bt->second == old->second.get()) byType_.erase(bt);
    }
    byType_[raw->type] = raw;
    byName_[raw->name] = std::move(owned);
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const
{
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) const
{
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindFor(const Component& component) const { return Find(typeid(component)); }

std::vector<const ComponentType*> ComponentRegistry::Types() const
{
    std::vector<const ComponentType*> out;
    out.reserve(byName_.size());
    for (const auto& [name, type] : byName_) out.push_back(type.get());
    return out;
}

void ComponentRegistry::Clear()
{
    byType_.clear();
    byName_.clear();
}

void RegisterCoreComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace Plat
