/*
 * Stores named templates in one map and makes scene objects from them. Each registration builds a
 * fresh entry holding a factory or a JSON description, so replacing a name leaves nothing of the
 * old entry behind. Instantiate looks the name up, builds through whichever the entry holds and
 * then applies the persistent mark.
 */
#include "platform/core/TemplateRegistry.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"

namespace Plat {

TemplateRegistry& TemplateRegistry::Global()
{
    static TemplateRegistry registry;
    return registry;
}

void TemplateRegistry::RegisterFactory(std::string name, Factory factory, bool persistent)
{
    Entry e;
    e.factory = std::move(factory);
    e.persistent = persistent;
    entries_[std::move(name)] = std::move(e);
}

void TemplateRegistry::RegisterDescription(std::string name, nlohmann::json object, bool persistent)
{
    Entry e;
    e.description = std::move(object);
    e.persistent = persistent;
    entries_[std::move(name)] = std::move(e);
}

bool TemplateRegistry::Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

bool TemplateRegistry::IsPersistent(std::string_view name) const
{
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.persistent;
}

void TemplateRegistry::Remove(std::string_view name)
{
    auto it = entries_.find(name);
    if (it != entries_.end()) entries_.erase(it);
}

void TemplateRegistry::Clear() { entries_.clear(); }

SceneObject* TemplateRegistry::Instantiate(std::string_view name, SceneObject* parent) const
{
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    // Copy what is needed: the factory may register templates itself.
    const Entry entry = it->second;
    Scene& scene = Scene::Current();
    // An entry whose factory is empty is built from its description instead.
    SceneObject* made =
        entry.factory ? entry.factory(scene, parent) : SceneFile::BuildObject(entry.description, scene, parent, name);
    // The build may give null, so that is checked first. DontDestroyOnLoad acts on the root: with
    // a parent given, the parent's root is marked.
    if (made && entry.persistent) made->DontDestroyOnLoad();
    return made;
}

}  // namespace Plat
