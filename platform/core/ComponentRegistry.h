#pragma once
// Plat::ComponentRegistry: component type name -> factory and field list, for
// scene files, templates and Instantiate.
//
// Registration is explicit: each library has one function that registers its
// types, called by the app and by tests before anything is loaded:
//
//   // engine/EngineComponents.cpp
//   void Caelix::RegisterEngineComponents(Plat::ComponentRegistry& r) {
//       r.Register<Caelix::Date>("Caelix.Date");      // uses Date::Describe if present
//       r.Register<Caelix::View>("Caelix.View", &DescribeView);
//   }
//
// (Self-registering static objects are not used: the linker drops object
// files of a static library that nothing references, so their registrations
// would silently vanish.) Registering the same name again replaces the entry.
// A type needs a public or friend default constructor.

#include "platform/core/Component.h"
#include "platform/core/FieldList.h"
#include "platform/core/ObjectPool.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Plat {

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Owned<Component>()> create;
    FieldList fields;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Global();

    template <class T>
    ComponentType& Register(std::string name)
    {
        if constexpr (requires(FieldList & f) { T::Describe(f); }) {
            return Register<T>(std::move(name), [](FieldList& f) { T::Describe(f); });
        } else {
            return Register<T>(std::move(name), nullptr);
        }
    }
    template <class T>
    ComponentType& Register(std::string name, const std::function<void(FieldList&)>& describe)
    {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType t;
        t.name = std::move(name);
        t.type = typeid(T);
        t.create = [] {
            Owned<T> made = ObjectPool::Make<T>();
            Detail::FrameCalls::Mark(*made);
            return Owned<Component>(made.release());
        };
        if (describe) describe(t.fields);
        return Put(std::move(t));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const std::type_info& type) const;
    // The entry of a component's dynamic type, or null.
    const ComponentType* FindFor(const Component& component) const;
    std::size_t count() const { return byName_.size(); }
    // Every registered type, in name order.
    std::vector<const ComponentType*> Types() const;
    void Clear();

private:
    ComponentType& Put(ComponentType t);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

// The core library's own types (none yet besides Transform, which scene files
// describe with the "transform" key). Kept so that every library follows the
// same pattern.
void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace Plat
