#pragma once
// Plat::TemplateRegistry: named templates from which scene objects are made
// on demand (single-instance services, pooled helpers). A template is either
// a code factory or an object description read from a scene file's
// "templates" list (SceneFile.h). A persistent template's copies are marked
// DontDestroyOnLoad, so they survive scene loads. Names are exact; a later
// registration under the same name replaces the earlier one.
// The test host clears the registry between tests. Main thread only.

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Plat {

class Scene;
class SceneObject;

class TemplateRegistry {
public:
    // Builds the object (with its components) in the given scene, under
    // `parent` (null: a root), and returns it, or null on failure.
    using Factory = std::function<SceneObject*(Scene& scene, SceneObject* parent)>;

    static TemplateRegistry& Global();

    void RegisterFactory(std::string name, Factory factory, bool persistent);
    // `object` is one scene-file object description (with children).
    void RegisterDescription(std::string name, nlohmann::json object, bool persistent);
    bool Has(std::string_view name) const;
    bool IsPersistent(std::string_view name) const;
    void Remove(std::string_view name);
    void Clear();

    // A new copy in Scene::Current(), awake and enabled as the template says;
    // null (logged by the caller) when there is no such template or it fails.
    SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr) const;

private:
    struct Entry {
        Factory factory;
        nlohmann::json description;
        bool persistent = false;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Plat
