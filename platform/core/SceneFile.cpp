/*
 * Turns JSON scene descriptions into live objects and live objects back into JSON. A load keeps a
 * fixed order: templates are registered, the whole object tree is built while an ActivationHold is
 * in force, queued references are resolved, and the roots are woken only after the hold has ended.
 * Fields can therefore name objects that come later in the document, and the load wakes nothing
 * before its references were looked up. LoadFile leads to LoadText and that to LoadJson, while
 * BuildObject takes the same steps for a single description. One Loader serves one load and
 * carries its queue, roots and counts.
 */
#include "platform/core/SceneFile.h"

#include "platform/core/DataFile.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/CoreAccess.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/core/Transform.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Plat {

namespace {

// Build recurses once per level, so this bounds the stack a nested document can use. The root is
// depth 0: an object at depth 256 is still built, and its children at 257 are refused.
constexpr int kMaxDepth = 256;

// Holds the state of one load. Build fills roots_ and pending_, Resolve empties pending_, and
// Activate and Fill walk roots_, so the calls must come in that order.
class Loader {
public:
    Loader(Scene& scene, std::string_view source) : scene_(scene), source_(source) {}

    // Creates the object first and then applies its keys one by one, so a bad value costs only
    // that key. Null is returned for a refused depth or a non-object value, in both cases before
    // anything is created; the loop over children ignores it and goes on with the next sibling.
    SceneObject* Build(const nlohmann::json& o, SceneObject* parent, int depth)
    {
        if (depth > kMaxDepth) {
            // Logged once per Loader, since a wide document can reach the limit in many places.
            if (!reportedDepth_) Log::Error("Scene file too deeply nested [{}]", source_);
            reportedDepth_ = true;
            return nullptr;
        }
        if (!o.is_object()) {
            Log::Error("Scene object is not a JSON object [{}]", source_);
            return nullptr;
        }
        std::string name = "New Object";
        // A missing or non-string name keeps the default without a log line.
        if (auto it = o.find("name"); it != o.end() && it->is_string()) name = it->get<std::string>();
        SceneObject* obj = scene_.CreateObject(name, parent);
        ++objects_;
        // Depth decides what counts as a root, not the parent. BuildObject starts at 0 under an
        // existing parent, and its object still has to be searched by ResolvePath and woken by
        // Activate.
        if (depth == 0) roots_.push_back(obj);

        if (auto it = o.find("active"); it != o.end()) {
            if (it->is_boolean())
                obj->SetActive(it->get<bool>());
            else
                Log::Warning("Bad value for [active] on object [{}]", name);
        }
        if (auto it = o.find("layer"); it != o.end()) {
            int layer = 0;
            FieldContext ctx;
            // The setter makes its own range check: 32 decodes as an int but is refused there with
            // a separate log line, and the object keeps its layer.
            if (FieldCodec<int>::Read(*it, layer, ctx))
                obj->layer(layer);
            else
                Log::Warning("Bad value for [layer] on object [{}]", name);
        }
        if (auto it = o.find("tag"); it != o.end() && it->is_string()) obj->tag = it->get<std::string>();
        if (auto it = o.find("transform"); it != o.end()) ReadTransform(*it, *obj);
        if (auto it = o.find("components"); it != o.end()) {
            if (it->is_array()) {
                for (const auto& c : *it) ReadComponent(c, *obj);
            } else {
                Log::Warning("Bad value for [components] on object [{}]", name);
            }
        }
        if (auto it = o.find("children"); it != o.end()) {
            if (it->is_array()) {
                for (const auto& c : *it) Build(c, obj, depth + 1);
            } else {
                Log::Warning("Bad value for [children] on object [{}]", name);
            }
        }
        return obj;
    }

    // Each key is optional and stands alone. Decoding works on a copy of the current value and the
    // setter runs only on success, so a bad rotation leaves the old one while position and scale
    // still apply.
    void ReadTransform(const nlohmann::json& t, SceneObject& obj)
    {
        if (!t.is_object()) {
            Log::Warning("Bad value for [transform] on object [{}]", obj.name);
            return;
        }
        FieldContext ctx;
        Transform& tr = obj.transform();
        if (auto it = t.find("position"); it != t.end()) {
            Vector3 p = tr.localPosition();
            if (FieldCodec<Vector3>::Read(*it, p, ctx))
                tr.localPosition(p);
            else
                Log::Warning("Bad value for field [position] on component [Transform]");
        }
        if (auto it = t.find("rotation"); it != t.end()) {
            Quaternion q = tr.localRotation();
            if (FieldCodec<Quaternion>::Read(*it, q, ctx))
                tr.localRotation(q);
            else
                Log::Warning("Bad value for field [rotation] on component [Transform]");
        }
        if (auto it = t.find("scale"); it != t.end()) {
            Vector3 s = tr.localScale();
            if (FieldCodec<Vector3>::Read(*it, s, ctx))
                tr.localScale(s);
            else
                Log::Warning("Bad value for field [scale] on component [Transform]");
        }
    }

    // Finds the type, creates the component, attaches it and then fills its fields. An unknown
    // type or a refused component ends the work here, and the object keeps its other components.
    void ReadComponent(const nlohmann::json& c, SceneObject& obj)
    {
        if (!c.is_object()) {
            Log::Warning("Bad component description on object [{}]", obj.name);
            return;
        }
        auto typeIt = c.find("type");
        if (typeIt == c.end() || !typeIt->is_string()) {
            Log::Warning("Component without a type on object [{}]", obj.name);
            return;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const ComponentType* type = ComponentRegistry::Global().Find(typeName);
        if (!type) {
            Log::Warning("Unknown component type [{}]", typeName);
            return;
        }
        Owned<Component> made = type->create();
        // Set before AddComponent, while the component has no owner, so the flag is already in
        // place when the object takes it over.
        if (auto it = c.find("enabled"); it != c.end() && it->is_boolean())
            Detail::CoreAccess::SetEnabledFlag(*made, it->get<bool>());
        Component* comp = obj.AddComponent(std::move(made));
        // Null when the object refuses the component, for example a second Transform. AddComponent
        // has then logged the reason, and the component is not counted.
        if (!comp) return;
        ++components_;
        auto fieldsIt = c.find("fields");
        if (fieldsIt == c.end()) return;
        if (!fieldsIt->is_object()) {
            Log::Warning("Bad value for [fields] on component [{}]", typeName);
            return;
        }
        // nlohmann::json keeps object keys sorted, so fields are read in key order and not in the
        // order of the text.
        for (auto f = fieldsIt->begin(); f != fieldsIt->end(); ++f) {
            const FieldInfo* info = type->fields.Find(f.key());
            if (!info) {
                Log::Warning("Unknown field [{}] on component [{}]", f.key(), typeName);
                continue;
            }
            FieldContext ctx;
            ctx.self = &obj;
            ctx.typeName = typeName;
            ctx.fieldName = info->name;
            // A referenced object may not be built yet, so readers get this queue for references
            // and Resolve works through it later.
            ctx.pending = &pending_;
            // A field without a reader counts as a bad value. ctx.reported holds back this general
            // line when the reader has already logged a more exact one.
            if ((!info->read || !info->read(*comp, f.value(), ctx)) && !ctx.reported)
                Log::Warning("Bad value for field [{}] on component [{}]", f.key(), typeName);
        }
    }

    // Relative paths start at the object holding the field. Other paths try the roots of this load
    // before the whole scene, so a newly built tree refers to its own parts rather than to an
    // equally named object elsewhere.
    SceneObject* ResolvePath(const std::string& path, SceneObject* self) const
    {
        if (path == ".") return self;
        if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0) {
            SceneObject* o = self;
            std::size_t pos = 0;
            // For "../View" the first segment moves to the parent and the second calls
            // Find("View") there. Stepping above a root makes o null, which ends the loop and
            // gives null.
            while (o && pos <= path.size()) {
                std::size_t slash = path.find('/', pos);
                if (slash == std::string::npos) slash = path.size();
                std::string_view seg(path.data() + pos, slash - pos);
                pos = slash + 1;
                if (seg.empty() || seg == ".") continue;
                if (seg == "..") {
                    o = o->parent();
                } else {
                    o = o->Find(seg);
                }
            }
            return o;
        }
        // Leading slashes are dropped. For "/Engine/View" start is 1 and slash is 7, so first is
        // "Engine" and the root is asked for "View".
        std::size_t start = 0;
        while (start < path.size() && path[start] == '/') ++start;
        const std::size_t slash = path.find('/', start);
        const std::string_view first(path.data() + start, (slash == std::string::npos ? path.size() : slash) - start);
        for (const Ref<SceneObject>& r : roots_) {
            SceneObject* root = r.get();
            if (!root || root->name != first) continue;
            if (slash == std::string::npos) return root;
            // A miss goes on to the next root, because several roots may share a name.
            if (SceneObject* found = root->Find(std::string_view(path).substr(slash + 1))) return found;
        }
        return scene_.Find(path);
    }

    void Resolve()
    {
        // Bounded by the number of fields read; resolving queues nothing new.
        for (const auto& p : pending_) {
            SceneObject* target = p.path.empty() ? nullptr : ResolvePath(p.path, p.self);
            if (!target && !p.path.empty())
                Log::Warning("Reference not found [{}] field [{}] of [{}]", p.path, p.fieldName, p.typeName);
            // Also called with null, both for an empty path and for one that was not found.
            if (p.apply) p.apply(target);
        }
        pending_.clear();
    }

    // Waking one root runs component code that may destroy another. The Refs in roots_ then give
    // null, and that root is skipped.
    void Activate()
    {
        for (const Ref<SceneObject>& r : roots_)
            if (SceneObject* o = r.get()) scene_.DeliverActivation(*o);
    }

    // Runs after Activate, so roots lists only the survivors, while the two counts tell what was
    // built.
    void Fill(SceneLoadResult* result) const
    {
        if (!result) return;
        result->roots.clear();
        for (const Ref<SceneObject>& r : roots_)
            if (SceneObject* o = r.get()) result->roots.push_back(o);
        result->objects = objects_;
        result->components = components_;
    }

    std::vector<Ref<SceneObject>> roots_;

private:
    Scene& scene_;
    std::string source_;
    std::vector<FieldContext::Pending> pending_;
    std::size_t objects_ = 0;
    std::size_t components_ = 0;
    bool reportedDepth_ = false;
};

}  // namespace

// Returns false only for a document that is not an object, with the scene and result untouched.
// Bad entries further in are logged and skipped, and the load still returns true.
bool SceneFile::LoadJson(const nlohmann::json& document, Scene& scene, std::string_view source, SceneLoadResult* result)
{
    if (!document.is_object()) {
        Log::Error("Scene file parse error [{}]", source);
        return false;
    }
    Loader loader(scene, source);
    {
        // While the hold lives, AddComponent delivers no enable. The block ends it before
        // Activate, which then wakes the finished tree.
        Scene::ActivationHold hold(scene);
        if (auto it = document.find("templates"); it != document.end() && it->is_array()) {
            for (const auto& t : *it) {
                auto n = t.is_object() ? t.find("name") : t.end();
                auto o = t.is_object() ? t.find("object") : t.end();
                // The is_object test must stay first: it short-circuits the tests that read
                // through n and o.
                if (!t.is_object() || n == t.end() || !n->is_string() || o == t.end() || !o->is_object()) {
                    Log::Warning("Bad template description [{}]", source);
                    continue;
                }
                bool persistent = false;
                if (auto p = t.find("persistent"); p != t.end() && p->is_boolean()) persistent = p->get<bool>();
                TemplateRegistry::Global().RegisterDescription(n->get<std::string>(), *o, persistent);
            }
        }
        if (auto it = document.find("objects"); it != document.end()) {
            if (it->is_array()) {
                for (const auto& o : *it) loader.Build(o, nullptr, 0);
            } else {
                Log::Warning("Bad value for [objects] [{}]", source);
            }
        }
        loader.Resolve();
    }
    loader.Activate();
    loader.Fill(result);
    return true;
}

bool SceneFile::LoadText(std::string_view text, Scene& scene, std::string_view source, SceneLoadResult* result)
{
    // The last argument turns parse exceptions off; broken text yields a discarded value, which
    // the next line tests.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Scene file parse error [{}]", source);
        return false;
    }
    return LoadJson(doc, scene, source, result);
}

bool SceneFile::ReadText(const std::string& path, std::string& text)
{
    return DataFile::ReadText(path, MaxFileBytes, "Scene file", text);
}

bool SceneFile::LoadFile(const std::string& path, Scene& scene, SceneLoadResult* result)
{
    std::string text;
    if (!ReadText(path, text)) return false;
    return LoadText(text, scene, path, result);
}

// The object is searched as a root of this load even under a parent, so its references find its
// own tree first.
SceneObject* SceneFile::BuildObject(const nlohmann::json& object, Scene& scene, SceneObject* parent,
                                    std::string_view source)
{
    if (!object.is_object()) {
        Log::Error("Scene object is not a JSON object [{}]", source);
        return nullptr;
    }
    Loader loader(scene, source);
    SceneObject* root = nullptr;
    {
        Scene::ActivationHold hold(scene);
        root = loader.Build(object, parent, 0);
        loader.Resolve();
    }
    // Waking the object may run code that destroys it. The Ref notices this, and the caller gets
    // null instead of a dangling pointer.
    Ref<SceneObject> keep(root);
    loader.Activate();
    return keep.get();
}

// Writes the keys that Build reads, recursing through the children. "active" is the object's own
// flag, so a child under an inactive parent keeps its own setting.
nlohmann::json SceneFile::SaveObject(const SceneObject& object)
{
    nlohmann::json o;
    o["name"] = object.name;
    o["active"] = object.activeSelf();
    o["layer"] = object.layer();
    if (!object.tag.empty()) o["tag"] = object.tag;
    const Transform& t = object.transform();
    o["transform"] = {{"position", FieldCodec<Vector3>::Write(t.localPosition())},
                      {"rotation", FieldCodec<Quaternion>::Write(t.localRotation())},
                      {"scale", FieldCodec<Vector3>::Write(t.localScale())}};
    nlohmann::json comps = nlohmann::json::array();
    // Starts at 1, leaving out the first component; the transform has its own key above.
    for (std::size_t i = 1; i < object.componentCount(); ++i) {
        const Component* c = object.GetComponentAt(i);
        const ComponentType* type = ComponentRegistry::Global().FindFor(*c);
        if (!type) continue;
        nlohmann::json jc;
        jc["type"] = type->name;
        jc["enabled"] = Detail::CoreAccess::EnabledFlag(*c);
        nlohmann::json fields = nlohmann::json::object();
        for (const FieldInfo& f : type->fields.fields())
            if (f.write) fields[f.name] = f.write(*c);
        jc["fields"] = std::move(fields);
        comps.push_back(std::move(jc));
    }
    o["components"] = std::move(comps);
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < object.childCount(); ++i) children.push_back(SaveObject(*object.GetChild(i)));
    o["children"] = std::move(children);
    return o;
}

}  // namespace Plat
