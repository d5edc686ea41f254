#pragma once
// Plat::Singleton<T>: base of single-instance service components.
//
//   class GeoFind : public Plat::Singleton<GeoFind> {
//   public:
//       static constexpr const char* singletonTemplate = "GeoFind";   // optional
//   };
//   GeoFind* g = GeoFind::Instance();
//
// Instance() returns the one live T among the loaded objects that are active
// in the hierarchy. When there are several, the first in scene order is kept
// and each other one is destroyed at once with the warning
// "[Singleton] Another instance of <template> found: destroying [<object>]".
// When there is none, a new one is made from the named template (see
// TemplateRegistry.h; a persistent template survives scene loads). The name
// is T::singletonTemplate when T declares it, else T's registered component
// type name. With no such template "[Singleton] Template not found [<name>]"
// is logged (once until the next reset) and null returned; a template without
// a T logs "[Singleton] Template [<name>] has no instance" and null.
// The found instance is cached as a Ref, so it reads absent once destroyed.
//
// Scene-bound holders with a static `A` (or `Instance`) that is not created
// on demand keep a `static inline Plat::Ref<T> A;` set in Awake: the Ref reads
// null once that object is destroyed, so no reset is needed.
//
// Base may be any Behaviour-derived class (default Behaviour).

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/TemplateRegistry.h"

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace Plat {

// Resets the cached state of every Singleton<T> used so far.
class SingletonRegistry {
public:
    static void AddReset(std::function<void()> reset);
    static void ResetAll();
};

template <class T, class Base = Behaviour>
class Singleton : public Base {
public:
    static T* Instance()
    {
        State& s = GetState();
        if (T* t = s.instance.get()) return t;
        if (T* found = FindKeepFirst()) {
            s.instance = found;
            return found;
        }
        const std::string name = TemplateName();
        if (name.empty() || !TemplateRegistry::Global().Has(name)) {
            if (!s.reportedMissing) {
                Log::Error("[Singleton] Template not found [{}]", name.empty() ? typeid(T).name() : name);
                s.reportedMissing = true;
            }
            return nullptr;
        }
        SceneObject* made = TemplateRegistry::Global().Instantiate(name);
        if (!made) {
            Log::Error("[Singleton] Template not found [{}]", name);
            return nullptr;
        }
        T* created = made->GetComponentInChildren<T>(true);
        if (!created) {
            Log::Error("[Singleton] Template [{}] has no instance", name);
            Object::DestroyImmediate(made);
            return nullptr;
        }
        s.instance = created;
        return created;
    }

    // The live instance without creating one (null when none is cached or found).
    static T* InstanceIfExists()
    {
        State& s = GetState();
        if (T* t = s.instance.get()) return t;
        if (T* found = FindKeepFirst()) s.instance = found;
        return s.instance.get();
    }

    static std::string TemplateName()
    {
        if constexpr (requires { T::singletonTemplate; }) {
            return std::string(T::singletonTemplate);
        } else {
            const ComponentType* type = ComponentRegistry::Global().Find(typeid(T));
            return type ? type->name : std::string();
        }
    }

protected:
    Singleton() = default;

private:
    struct State {
        Ref<T> instance;
        bool reportedMissing = false;
    };
    static State& GetState()
    {
        static State* state = [] {
            static State s;
            SingletonRegistry::AddReset([] {
                s.instance = nullptr;
                s.reportedMissing = false;
            });
            return &s;
        }();
        return *state;
    }
    static T* FindKeepFirst()
    {
        std::vector<T*> all;
        Scene::Current().FindObjectsOfType<T>(all, false);
        if (all.empty()) return nullptr;
        for (std::size_t i = 1; i < all.size(); ++i) {
            Log::Warning("[Singleton] Another instance of {} found: destroying [{}]", TemplateName(), all[i]->name());
            Object::DestroyImmediate(all[i]);
        }
        return all[0];
    }
};

}  // namespace Plat
