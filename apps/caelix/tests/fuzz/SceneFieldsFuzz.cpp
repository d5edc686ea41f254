// libFuzzer target: scenes with hostile field values, loaded with every
// component type the program registers. The input picks a registered type,
// starts from that type's fields as the program's own scenes set them (when
// they do), and replaces whole fields or parts of them with values of every
// JSON kind (numbers far out of range, wrong kinds, nested objects, paths).
// An input that starts with "{" is loaded as scene text as it is. Checks
// memory safety and that no field reader throws or loops without end.

#include "apps/caelix/ProgramComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/TemplateRegistry.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::json;

// Built once by Setup and only read afterwards, so inputs can't affect each other through it. The
// examples are keyed by type name, and Component uses them as starting points for its edits.
struct Corpus {
    std::vector<const Plat::ComponentType*> types;
    // Field objects the shipped scenes give each type.
    std::map<std::string, std::vector<Json>, std::less<>> examples;
};

// Walks one scene object and its children, storing one field object for each use of a component. A
// type used three times gets three examples, duplicates included.
void CollectExamples(const Json& object, Corpus& corpus, int depth)
{
    // The depth limit bounds the recursion: a root object starts at 0, and anything nested deeper
    // than 64 is skipped with its children.
    if (!object.is_object() || depth > 64) return;
    if (auto it = object.find("components"); it != object.end() && it->is_array()) {
        for (const Json& c : *it) {
            auto type = c.find("type");
            auto fields = c.find("fields");
            // find() on a JSON value that is not an object gives end(), so a malformed component
            // entry drops out here without a separate check.
            if (type != c.end() && type->is_string() && fields != c.end() && fields->is_object())
                corpus.examples[type->get<std::string>()].push_back(*fields);
        }
    }
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (const Json& child : *it) CollectExamples(child, corpus, depth + 1);
}

const Corpus& Setup()
{
    // The static initializer runs on the first call only, so registration and file reading happen
    // once per process, not once per input.
    static Corpus corpus = [] {
        Plat::Log::SetStderrEnabled(false);
        Caelix::Program::RegisterEverything(Plat::ComponentRegistry::Global(), Plat::TemplateRegistry::Global());
        Corpus c;
        c.types = Plat::ComponentRegistry::Global().Types();
        for (const char* name : {"main", "EngineTestProxy", "EnginePreloader"}) {
            std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/content/scenes/" + name + ".json");
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // With exceptions off, a missing or broken file gives a discarded value. It fails
            // is_object() below, and its types simply get no examples from that scene.
            const Json doc = Json::parse(text, nullptr, false);
            if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array())
                for (const Json& o : doc["objects"]) CollectExamples(o, c, 0);
        }
        return c;
    }();
    return corpus;
}

const char* const kKeys[] = {
    "_size",    "_space", "_vector", "_sphere", "_focus", "_position", "dataType", "element", "group",
    "groupKey", "x",      "y",       "z",       "w",      "r",         "g",        "b",       "a",
    "matrix",   "axis",   "angle",   "path",    "size",   "source",    "rotation", "childs",  "cometID",
    "dates",    "type",   "jd",      "m",       "km",     "AU",        "pc",       "ly",      "includeFocusRotation",
    "id",       "name",   "value"};
const char* const kTexts[] = {"",    "None",    "Element", "Group",    "Main",      "Main/Engine", "./x", "..",
                              ".",   "#ff00ff", "NaN",     "Infinity", "-Infinity", "Km",          "AU",  "Play",
                              "sun", "earth",   "iss",     "../../..", "/",         "a/b/c/d/e/f"};

Json Value(FuzzedDataProvider& in, int depth)
{
    // From depth 4 on only the scalar cases 0 to 6 can be drawn, so containers nest at most four
    // deep. 8 and 9 both reach the default case, making objects twice as likely as arrays. Once
    // the input is used up the draw yields 0, hence null, which also ends the recursion.
    switch (in.ConsumeIntegralInRange<int>(0, depth > 3 ? 6 : 9)) {
    case 0: return nullptr;
    case 1: return in.ConsumeBool();
    case 2: return in.ConsumeIntegral<std::int64_t>();
    case 3: return in.ConsumeIntegral<std::uint64_t>();
    case 4: {
        // Edges of the narrower types a reader may convert to: 3.5e38 is past the largest float,
        // -2147483649 is one below the 32-bit minimum, 9.3e18 is just over the signed 64-bit
        // maximum and 1e-320 is a subnormal double.
        const double picks[] = {0.0,    -0.0,    1.0,    -1.0, 0.5, 1e308,         -1e308,
                                3.5e38, -3.5e38, 1e-320, 2.0,  1e9, -2147483649.0, 9.3e18};
        return in.ConsumeBool() ? in.PickValueInArray(picks) : in.ConsumeFloatingPoint<double>();
    }
    case 5: return std::string(in.PickValueInArray(kTexts));
    // These bytes need not be valid UTF-8, and dump() with its default settings throws on such
    // strings.
    case 6: return in.ConsumeRandomLengthString(24);
    case 7: {
        Json a = Json::array();
        const int n = in.ConsumeIntegralInRange<int>(0, 5);
        for (int i = 0; i < n; ++i) a.push_back(Value(in, depth + 1));
        return a;
    }
    default: {
        Json o = Json::object();
        const int n = in.ConsumeIntegralInRange<int>(0, 4);
        // A key drawn twice overwrites its earlier value, so the object can end up with fewer than
        // n members.
        for (int i = 0; i < n; ++i) o[in.PickValueInArray(kKeys)] = Value(in, depth + 1);
        return o;
    }
    }
}

// Replaces `target` or one part somewhere inside it.
void Mutate(Json& target, FuzzedDataProvider& in, int depth)
{
    // With {"x": 1, "y": 2}, a true draw and index 1 step into y, and y alone is replaced. A
    // scalar or empty container falls through to replacement whatever was drawn.
    if (depth < 6 && in.ConsumeBool()) {
        if (target.is_object() && !target.empty()) {
            auto it = target.begin();
            std::advance(it, in.ConsumeIntegralInRange<std::size_t>(0, target.size() - 1));
            Mutate(it.value(), in, depth + 1);
            return;
        }
        if (target.is_array() && !target.empty()) {
            Mutate(target[in.ConsumeIntegralInRange<std::size_t>(0, target.size() - 1)], in, depth + 1);
            return;
        }
    }
    target = Value(in, 0);
}

// Needs a non-empty corpus.types, since size() - 1 would wrap around; the entry point checks this
// first.
Json Component(const Corpus& corpus, FuzzedDataProvider& in)
{
    const Plat::ComponentType* type = corpus.types[in.ConsumeIntegralInRange<std::size_t>(0, corpus.types.size() - 1)];
    Json fields = Json::object();
    if (auto it = corpus.examples.find(type->name); it != corpus.examples.end() && !it->second.empty())
        fields = it->second[in.ConsumeIntegralInRange<std::size_t>(0, it->second.size() - 1)];
    const auto& list = type->fields.fields();
    const int edits = in.ConsumeIntegralInRange<int>(1, 6);
    for (int i = 0; i < edits && !list.empty(); ++i) {
        const std::string& name = list[in.ConsumeIntegralInRange<std::size_t>(0, list.size() - 1)].name;
        // operator[] inserts null for a field the example lacks, and the test below then gives it
        // a fresh value. A field picked again is edited on top of its earlier result.
        Json& field = fields[name];
        if (field.is_null() || in.ConsumeBool())
            field = Value(in, 0);
        else
            Mutate(field, in, 0);
    }
    return Json{{"type", type->name}, {"enabled", in.ConsumeBool()}, {"fields", std::move(fields)}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Corpus& corpus = Setup();
    if (corpus.types.empty()) return 0;
    Plat::Scene scene;
    // The scene lives on this stack frame, so the previous pointer must be put back before
    // returning.
    Plat::Scene* previous = Plat::Scene::SetCurrent(&scene);
    if (size > 0 && data[0] == '{') {
        Plat::SceneFile::LoadText(std::string_view(reinterpret_cast<const char*>(data), size), scene, "fuzz");
    } else {
        FuzzedDataProvider in(data, size);
        // The child's component is drawn before the parent's. Reordering the draws changes what a
        // saved input reproduces.
        Json child{{"name", "Child"}, {"components", Json::array({Component(corpus, in)})}};
        Json object{{"name", "Fuzz"},
                    {"active", in.ConsumeBool()},
                    {"components", Json::array({Component(corpus, in)})},
                    {"children", Json::array({std::move(child)})}};
        const Json document{{"objects", Json::array({std::move(object)})}};
        Plat::SceneFile::LoadJson(document, scene, "fuzz");
    }
    // Objects are destroyed while their scene is still the current one.
    scene.DestroyAll(false);
    Plat::Scene::SetCurrent(previous);
    return 0;
}
