#pragma once
// Plat::SceneFile: reads scene files (JSON) into a scene and writes objects
// back out.
//
//   {
//     "objects": [
//       { "name": "Engine", "active": true, "layer": 0, "tag": "",
//         "transform": { "position": [0, 0, 0],
//                        "rotation": [0, 90, 0],        // Euler degrees, or [x, y, z, w]
//                        "scale": [1, 1, 1] },
//         "components": [
//           { "type": "Caelix.Date", "enabled": true,
//             "fields": { "playSpeed": 1, "view": "Engine/View" } } ],
//         "children": [ ... ] } ],
//     "templates": [ { "name": "GeoFind", "persistent": true, "object": { ... } } ]
//   }
//
// Every key is optional (name "New Object", active true, layer 0). Templates
// are registered in TemplateRegistry::Global(). References are resolved after
// the whole file is built; then Awake/OnEnable run in scene order.
// Problems are logged and skipped, never fatal:
//   "Unknown component type [X]"              the type is not registered
//   "Unknown field [f] on component [X]"      no such field in its list
//   "Bad value for field [f] on component [X]" wrong form for the field
//   "field [f.part] of [X] has the wrong type"  a part of a composite field
//                                              (FieldContext::Member)
//   "Reference not found [path] field [f] of [X]"
//   "Scene file parse error [source]: <detail>"  (nothing is loaded)
// Nesting deeper than 256 objects is refused with
// "Scene file too deeply nested [source]".

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {

class Scene;
class SceneObject;

struct SceneLoadResult {
    std::vector<SceneObject*> roots;
    std::size_t objects = 0;
    std::size_t components = 0;
};

class SceneFile {
public:
    // Parses and builds into `scene`; false (logged) for text that is not a
    // JSON object. `source` names the text in log lines.
    static bool LoadText(std::string_view text, Scene& scene, std::string_view source = "",
                         SceneLoadResult* result = nullptr);
    // Reads a file (see ReadText) and loads it.
    static bool LoadFile(const std::string& path, Scene& scene, SceneLoadResult* result = nullptr);
    // The whole text of a scene file. Only regular files of at most
    // MaxFileBytes are read (links are followed to what they name); false,
    // with `text` empty, after one of these lines:
    //   "Scene file not found [path]"
    //   "Scene file is not a regular file [path]"   (folder, device, FIFO...)
    //   "Scene file too large [path]"
    //   "Scene file unreadable [path]: <reason>"
    // Never blocks on a FIFO or device: they are refused before any read.
    static bool ReadText(const std::string& path, std::string& text);
    static constexpr std::size_t MaxFileBytes = 256u * 1024u * 1024u;
    // Builds from a parsed document (the same rules as LoadText).
    static bool LoadJson(const nlohmann::json& document, Scene& scene, std::string_view source = "",
                         SceneLoadResult* result = nullptr);

    // One object description (with children) built under `parent` (null:
    // root); references resolve within it first. Awake/OnEnable are delivered.
    // Null when `object` is not a JSON object.
    static SceneObject* BuildObject(const nlohmann::json& object, Scene& scene, SceneObject* parent,
                                    std::string_view source = "");

    // The description of an object and its children: registered components
    // with all their fields; unregistered components are left out.
    static nlohmann::json SaveObject(const SceneObject& object);
};

}  // namespace Plat
