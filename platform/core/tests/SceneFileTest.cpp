/*
 * Feeds scene JSON through the loader, then checks the objects, fields, references and log lines
 * that result. The fixture registers two component types under text names before any test body
 * runs, because a scene names its components by those strings. Most tests load text, look objects
 * up by name or path in the host's scene, and compare their fields with the text or with the
 * defaults. The later tests cover copying a loaded object, saving it and loading it back,
 * singletons, and replacing the whole scene at once or over frames. A LogCapture has to exist
 * before the call whose messages are being checked.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldCodecGradient.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"
#include "platform/core/Transform.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Plat::LogLevel;
using Plat::Ref;
using Plat::SceneObject;

namespace {

// Has one field for each kind of value the loader is tested on. The initial values matter, because
// a refused value must leave them untouched and several tests compare against them: count 0, mode
// None, a ramp that evaluates to white.
struct Holder : Plat::Behaviour {
    enum class Mode { None = 0, Play = 1, Pause = 2 };
    int count = 0;
    float speed = 1.0f;
    double day = 0.0;
    bool flag = false;
    std::string label;
    Mode mode = Mode::None;
    Plat::Vector3 offset;
    Plat::Quaternion turn;
    Plat::Color tint;
    Plat::Gradient ramp;
    std::vector<float> values;
    Ref<SceneObject> target;
    Ref<Holder> peer;
    Ref<Plat::Transform> holderTransform;
    std::vector<Ref<Holder>> peers;
    bool awakeSawPeer = false;

    // The strings here are the keys used in the JSON, and they reappear in log messages such as
    // "Bad value for field [count]". Renaming one means changing the scene texts and the expected
    // messages with it. awakeSawPeer is left out, so scene text can't set it.
    static void Describe(Plat::FieldList& f)
    {
        f.Add("count", &Holder::count)
            .Add("speed", &Holder::speed)
            .Add("day", &Holder::day)
            .Add("flag", &Holder::flag)
            .Add("label", &Holder::label)
            .Add("offset", &Holder::offset)
            .Add("turn", &Holder::turn)
            .Add("tint", &Holder::tint)
            .Add("ramp", &Holder::ramp)
            .Add("values", &Holder::values)
            .Add("target", &Holder::target)
            .Add("peer", &Holder::peer)
            .Add("holderTransform", &Holder::holderTransform)
            .Add("peers", &Holder::peers);
        // Maps the names accepted in text to values. Numbers work as well: 1 gives Play and 2
        // gives Pause. None has no name here and serves as the default that stays when a value is
        // refused.
        f.Enum("mode", &Holder::mode, {{"Play", Mode::Play}, {"Pause", Mode::Pause}});
    }
    // Records whether peer was already set at this moment. Looking at peer after the load couldn't
    // tell whether it was filled in before Awake or after it.
    void Awake() override { awakeSawPeer = static_cast<bool>(peer); }
};

struct Service : Plat::Singleton<Service> {
    // Names the template that Instance() uses when the scene holds no Service. The same name
    // appears in the singleton's messages, even in the one about a second instance.
    static constexpr const char* singletonTemplate = "ServiceTemplate";
};

struct SceneFiles : testing::Test {
    Plat::Testing::TestHost host;
    // GoogleTest builds a new fixture for each test and runs this before the body, so both types
    // are known by the first load.
    void SetUp() override
    {
        host.registry().Register<Holder>("Test.Holder");
        host.registry().Register<Service>("Test.Service");
    }
};

TEST_F(SceneFiles, ReadsObjectsTransformsAndEveryFieldKind)
{
    Plat::Testing::LogCapture log;
    Plat::SceneLoadResult result;
    // The text covers three path forms: "Root/Child" starts at the scene's top, "./Child" at the
    // object holding the component, and "." is that object itself. Root also refers to Other,
    // which comes later in the text, so references can only be resolved once all the objects
    // exist.
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [
      {"name": "Root", "layer": 5, "tag": "T",
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [{"type": "Test.Holder", "fields": {
          "count": 7, "speed": 2.5, "day": 8000.25, "flag": true, "label": "x", "mode": "Pause",
          "offset": {"x": 1, "z": 3}, "turn": [0, 0, 0, 1], "tint": "#FF000080",
          "values": [1, 2.5, "NaN"], "target": "Root/Child", "peer": "./Child",
          "holderTransform": ".", "peers": ["Root/Child", "Other"]}}],
       "children": [{"name": "Child", "active": false, "components": [{"type": "Test.Holder", "enabled": false}]}]},
      {"name": "Other", "components": [{"type": "Test.Holder", "fields": {"mode": 1}}]}
    ]})",
                                   &result));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << log.Dump();
    // Root, Child and Other make three objects with one Holder each. Only Root and Other are
    // roots, because Child is counted as an object but sits below Root.
    EXPECT_EQ(result.objects, 3u);
    EXPECT_EQ(result.components, 3u);
    ASSERT_EQ(result.roots.size(), 2u);

    SceneObject* root = host.scene().Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->tag, "T");
    EXPECT_EQ(root->transform().localPosition(), Plat::Vector3(1, 2, 3));
    // Compared with a tolerance, since an angle read back from a rotation carries rounding error.
    EXPECT_NEAR(root->transform().localEulerAngles().y, 90.0f, 1e-3f);
    auto* h = root->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_DOUBLE_EQ(h->day, 8000.25);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->mode, Holder::Mode::Pause);
    // The text gives only x and z, and the absent y stays 0.
    EXPECT_EQ(h->offset, Plat::Vector3(1, 0, 3));
    EXPECT_FLOAT_EQ(h->tint.r, 1.0f);
    // The last two hex digits of "#FF000080" are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(h->tint.a, 128.0f / 255.0f, 1e-6f);
    ASSERT_EQ(h->values.size(), 3u);
    // JSON has no literal for NaN, so the text spells it as a string. NaN is unequal even to
    // itself, which rules out an equality check.
    EXPECT_TRUE(std::isnan(h->values[2]));
    SceneObject* child = root->Find("Child");
    // The same child is reached by two fields of different type: a Ref to SceneObject gets the
    // object, while a Ref to Holder gets the Holder on it.
    EXPECT_EQ(h->target.get(), child);
    EXPECT_EQ(h->peer.get(), child->GetComponent<Holder>());
    EXPECT_EQ(h->holderTransform.get(), &root->transform());
    ASSERT_EQ(h->peers.size(), 2u);
    EXPECT_EQ(h->peers[1].get(), host.scene().Find("Other")->GetComponent<Holder>());
    EXPECT_TRUE(h->awakeSawPeer);  // references are set before Awake
    // An object's active flag and a component's enabled flag are separate settings, read from
    // different levels of the text.
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(child->GetComponent<Holder>()->enabled());
    EXPECT_EQ(host.scene().Find("Other")->GetComponent<Holder>()->mode, Holder::Mode::Play);
}

TEST_F(SceneFiles, EnumNumbersOutsideTheEnumerationAreLoggedAndKeepTheDefault)
{
    // The valid numbers end at 2, so 3 is the first one above the range and -1 the first below it.
    // 2147483647 is the largest 32-bit int.
    for (const char* value : {"12345", "-1", "3", "2147483647"}) {
        Plat::Testing::LogCapture log;
        ASSERT_TRUE(host.LoadSceneText(std::string(R"({"objects": [{"name": "E", "components": [
            {"type": "Test.Holder", "fields": {"count": 3, "mode": )") +
                                       value + "}}]}]}"));
        auto* h = host.scene().Find("E")->GetComponent<Holder>();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->mode, Holder::Mode::None) << value;
        // Only the bad field is dropped; its neighbour in the same component is still applied.
        EXPECT_EQ(h->count, 3);
        // A number out of range is logged as an Error, whereas an unknown enum name is only a
        // Warning, as the next test shows.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "field [mode] of [Test.Holder] is out of range")) << log.Dump();
        // Removes this pass's object so that Find("E") in the next pass can't return it instead of
        // the newly loaded one.
        Plat::Object::DestroyImmediate(host.scene().Find("E"));
    }
    Plat::Testing::LogCapture log;
    ASSERT_TRUE(host.LoadSceneText(
        R"({"objects": [{"name": "F", "components": [{"type": "Test.Holder", "fields": {"mode": 2}}]}]})"));
    EXPECT_EQ(host.scene().Find("F")->GetComponent<Holder>()->mode, Holder::Mode::Pause);
    // A valid number must be silent at every level, not just free of errors.
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

TEST_F(SceneFiles, UnknownTypesFieldsAndBadValuesAreLoggedAndSkipped)
{
    Plat::Testing::LogCapture log;
    // One component has an unregistered type; the other mixes bad fields with a good one. The load
    // still returns true, because none of these faults is fatal to the scene.
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [{"name": "A", "components": [
        {"type": "Nope.Type", "fields": {"x": 1}},
        {"type": "Test.Holder", "fields": {"bogus": 1, "count": "seven", "speed": 3, "target": "A/Missing",
                                            "count2": null, "mode": "Sideways"}}]}]})"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown component type [Nope.Type]"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown field [bogus] on component [Test.Holder]"));
    // The key is looked up even when its value is null, so a null doesn't hide a misspelt field
    // name.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown field [count2] on component [Test.Holder]"));
    // A string isn't converted to a number for an int field, and count stays 0.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Bad value for field [count] on component [Test.Holder]"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Bad value for field [mode] on component [Test.Holder]"));
    // The message quotes the path as written. A itself exists, but one missing step is enough for
    // the whole reference to fail.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Reference not found [A/Missing] field [target] of [Test.Holder]"));
    auto* h = host.scene().Find("A")->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 0);
    // speed comes after two bad entries in the text and is applied all the same, so a fault
    // doesn't end the reading of the component.
    EXPECT_FLOAT_EQ(h->speed, 3.0f);
    EXPECT_EQ(host.scene().Find("A")->componentCount(), 2u);
}

TEST_F(SceneFiles, GradientsReadTheirKeysAndModeAndRefuseBadKeys)
{
    Plat::Testing::LogCapture log;
    // G gives its colour keys in reverse time order, Bad has a key whose time is NaN, and Kind
    // supplies an array where a gradient object is expected.
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [
      {"name": "G", "components": [{"type": "Test.Holder", "fields": {"ramp": {
          "colorKeys": [{"color": [1, 0, 0], "time": 1}, {"color": "#0000FF", "time": 0}],
          "alphaKeys": [{"alpha": 0.5, "time": 0}], "mode": "Fixed"}}}]},
      {"name": "Bad", "components": [{"type": "Test.Holder", "fields": {"ramp": {
          "colorKeys": [{"color": [1, 0, 0], "time": "NaN"}]}}}]},
      {"name": "Kind", "components": [{"type": "Test.Holder", "fields": {"ramp": [1, 0, 0]}}]}
    ]})"));
    // A reference into the Holder living in the scene, not a copy, so G must stay alive until the
    // last use of g below.
    const Plat::Gradient& g = host.scene().Find("G")->GetComponent<Holder>()->ramp;
    ASSERT_EQ(g.colorKeys().size(), 2u);
    EXPECT_EQ(g.mode, Plat::GradientMode::Fixed);
    // Keys are sorted by time: blue at 0, red at 1.
    EXPECT_FLOAT_EQ(g.Evaluate(0.0f).b, 1.0f);
    EXPECT_FLOAT_EQ(g.Evaluate(1.0f).r, 1.0f);
    // The only alpha key is at time 0, and its 0.5 holds for later times too.
    EXPECT_FLOAT_EQ(g.Evaluate(0.5f).a, 0.5f);
    // A key without a finite time, or a value of another kind: logged, and
    // the field keeps its default (white, opaque).
    for (const char* name : {"Bad", "Kind"}) {
        const Plat::Gradient& d = host.scene().Find(name)->GetComponent<Holder>()->ramp;
        EXPECT_EQ(d.Evaluate(0.3f), Plat::Color::white) << name;
    }
    // Exactly two, one each for Bad and Kind. G must add none, although its keys are out of order.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << log.Dump();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Bad value for field [ramp] on component [Test.Holder]"));
    // Written and read back, the same ramp.
    const nlohmann::json written = Plat::FieldCodec<Plat::Gradient>::Write(g);
    // Starts out with default keys and mode, so the matching results below can only come from what
    // Read stored.
    Plat::Gradient back;
    Plat::FieldContext context;
    ASSERT_TRUE(Plat::FieldCodec<Plat::Gradient>::Read(written, back, context));
    EXPECT_EQ(back.mode, Plat::GradientMode::Fixed);
    EXPECT_EQ(back.Evaluate(0.75f), g.Evaluate(0.75f));
}

TEST_F(SceneFiles, MalformedTextLoadsNothing)
{
    // The first two entries are not complete JSON. The next two parse but are not objects, and the
    // last two are objects whose "objects" entry holds the wrong kinds.
    const char* cases[] = {
        "", "{", "[1, 2]", "null", "{\"objects\": [1, {\"name\": 5}]}", "{\"objects\": {\"name\": \"x\"}}"};
    // The return value is not checked here, because the cases fail at different stages. What they
    // share is that at least one error or warning is logged. Only text that doesn't parse is
    // checked for a false result, after the loop.
    for (const char* text : cases) {
        Plat::Testing::LogCapture log;
        host.LoadSceneText(text);
        EXPECT_GE(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1u) << text;
    }
    Plat::Testing::LogCapture log;
    EXPECT_FALSE(host.LoadSceneText("{ not json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene file parse error [test]"));
}

TEST_F(SceneFiles, DeepNestingIsRefused)
{
    // Builds 400 objects, each the only child of the one before. Every pass of the first loop
    // opens an object and its children array, and the second loop closes the same number in
    // reverse order.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < 400; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < 400; ++i) text += "]}";
    text += "]}";
    Plat::Testing::LogCapture log;
    // Too much depth doesn't fail the load: the result is still true, so the log line is the sign
    // that something was refused.
    EXPECT_TRUE(host.LoadSceneText(text));
    // Logged once for the whole text, not once for each level past the limit.
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene file too deeply nested [test]"), 1u);
}

TEST_F(SceneFiles, InstantiateCopiesFieldsAndRemapsInnerReferences)
{
    // T and Inner refer to each other, and T also refers to Outside, which is not part of the tree
    // being copied. That gives the copy both kinds of reference to handle, including a cycle.
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [
      {"name": "Outside", "components": [{"type": "Test.Holder"}]},
      {"name": "T", "transform": {"position": [5, 0, 0]}, "components": [{"type": "Test.Holder",
         "fields": {"count": 3, "label": "tpl", "target": "T/Inner", "peer": "T/Inner", "peers": ["Outside", "T"]}}],
       "children": [{"name": "Inner", "layer": 4, "components": [{"type": "Test.Holder", "fields": {"peer": "T"}}]}]}
    ]})"));
    SceneObject* tpl = host.scene().Find("T");
    SceneObject* parent = host.scene().CreateObject("Parent");
    // Passing a component copies the whole object it sits on, children included, and returns the
    // matching component on the copy.
    Holder* copy = Plat::Instantiate(*tpl->GetComponent<Holder>(), parent);
    ASSERT_NE(copy, nullptr);
    SceneObject& c = copy->sceneObject();
    EXPECT_EQ(c.name, "T(Clone)");
    EXPECT_EQ(c.parent(), parent);
    EXPECT_EQ(c.transform().localPosition(), Plat::Vector3(5, 0, 0));
    EXPECT_EQ(copy->count, 3);
    EXPECT_EQ(copy->label, "tpl");
    // Searched from the clone rather than the scene, so this can't be the template's own Inner.
    SceneObject* inner = c.Find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->layer(), 4);
    // A reference to something inside the copied tree must lead to its counterpart in the copy,
    // and one pointing outside must keep its target. Without the first rule the copy would go on
    // acting on the template's objects.
    EXPECT_EQ(copy->target.get(), inner);                                                   // remapped
    EXPECT_EQ(copy->peer.get(), inner->GetComponent<Holder>());                             // remapped
    EXPECT_EQ(inner->GetComponent<Holder>()->peer.get(), copy);                             // back-reference remapped
    EXPECT_EQ(copy->peers[0].get(), host.scene().Find("Outside")->GetComponent<Holder>());  // kept
    // "T" is the root of the copied tree, so this entry becomes the copy itself, even though it
    // shares a list with an entry that is kept.
    EXPECT_EQ(copy->peers[1].get(), copy);
    // The copy is already awake when Instantiate returns, with no frame step in between.
    EXPECT_TRUE(copy->awoken());
}

TEST_F(SceneFiles, SavedObjectLoadsBackEqual)
{
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [{"name": "A", "components": [{"type": "Test.Holder",
        "fields": {"count": 4, "mode": "Play", "target": "A/B"}}], "children": [{"name": "B"}]}]})"));
    nlohmann::json saved = Plat::SceneFile::SaveObject(*host.scene().Find("A"));
    // The original has to go first, or the lookups below could find it instead of the loaded
    // object.
    Plat::Object::DestroyImmediate(host.scene().Find("A"));
    // LoadJson expects the layout of a whole scene, so the single saved object is wrapped in an
    // "objects" list.
    ASSERT_TRUE(Plat::SceneFile::LoadJson({{"objects", {saved}}}, host.scene()));
    auto* h = host.scene().Find("A")->GetComponent<Holder>();
    EXPECT_EQ(h->count, 4);
    EXPECT_EQ(h->mode, Holder::Mode::Play);
    // The reference survives although the B it first pointed to was destroyed, so it leads to the
    // newly loaded B.
    EXPECT_EQ(h->target.get(), host.scene().Find("A/B"));
    // Enum values are saved by their name from the field list, not as the number 1.
    EXPECT_EQ(saved["components"][0]["fields"]["mode"], "Play");
}

TEST_F(SceneFiles, SingletonKeepsFirstAndDestroysOthersWithWarning)
{
    host.scene().CreateObject("S1")->AddComponent<Service>();
    host.scene().CreateObject("S2")->AddComponent<Service>();
    Plat::Testing::LogCapture log;
    // Both components were added before the log capture began. The warning checked below therefore
    // comes from this call, which picks the instance and removes the extra one.
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "S1");
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[Singleton] Another instance of ServiceTemplate found: destroying [S2]"));
    // Only the extra component is gone. S2 itself must still be found, since the result of Find is
    // used directly.
    EXPECT_EQ(host.scene().Find("S2")->GetComponent<Service>(), nullptr);
    EXPECT_EQ(Service::Instance(), s);
}

TEST_F(SceneFiles, SingletonMadeFromPersistentTemplateSurvivesSceneLoad)
{
    Plat::Testing::LogCapture log;
    // With neither an instance nor a template, the call returns null and logs an error. The
    // failure isn't remembered: the same call succeeds below once the template has been loaded.
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Singleton] Template not found [ServiceTemplate]"));

    ASSERT_TRUE(host.LoadSceneText(R"({"templates": [{"name": "ServiceTemplate", "persistent": true,
        "object": {"name": "Services", "components": [{"type": "Test.Service"}]}}]})"));
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr);
    // The instance takes its name from the template's "object" entry. It is neither the template's
    // own name nor one with "(Clone)" added.
    EXPECT_EQ(s->name(), "Services");
    // This comes from "persistent" in the template, and it lets the instance outlive the scene
    // load below.
    EXPECT_TRUE(s->sceneObject().dontDestroyOnLoad());

    Plat::SceneManager::SetContentRoot(std::string(CAELIX_SOURCE_DIR) + "/platform/core/tests/fixtures");
    // An ordinary object as a control: its disappearance proves that the load did replace the
    // scene, so the singleton's survival means something.
    host.scene().CreateObject("Transient");
    ASSERT_TRUE(Plat::SceneManager::LoadScene("small"));
    EXPECT_EQ(Service::Instance(), s);
    EXPECT_EQ(host.scene().Find("Transient"), nullptr);
    EXPECT_NE(host.scene().Find("Loaded"), nullptr);
    EXPECT_EQ(Plat::SceneManager::activeSceneName(), "small");
}

TEST_F(SceneFiles, SceneNamesThatEscapeTheFolderAreRefused)
{
    Plat::Testing::LogCapture log;
    // Separators of both kinds, dots, spaces and the empty name are all refused.
    for (const char* name : {"../secret", "a/b", "", "x\\y", "..", "name with space"}) {
        EXPECT_FALSE(Plat::SceneManager::LoadScene(name)) << name;
        // The message is about the name itself rather than a file that wasn't found. It quotes the
        // name, so one capture can serve the whole loop without mixing up the cases.
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Invalid scene name [") + name + "]")) << name;
    }
}

TEST_F(SceneFiles, AsyncLoadCompletesAtEndOfFrame)
{
    Plat::SceneManager::SetContentRoot(std::string(CAELIX_SOURCE_DIR) + "/platform/core/tests/fixtures");
    auto op = Plat::SceneManager::LoadSceneAsync("small");
    // Requesting the load changes nothing yet; the new scene appears during the next host step.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(host.scene().Find("Loaded"), nullptr);
    host.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(host.scene().Find("Loaded"), nullptr);
}

}  // namespace

namespace {

TEST_F(SceneFiles, AsyncLoadWithActivationHeldKeepsTheSceneUntilAllowed)
{
    Plat::SceneManager::SetContentRoot(std::string(CAELIX_SOURCE_DIR) + "/platform/core/tests/fixtures");
    host.scene().CreateObject("Before");
    // The false holds back activation: the file is read, but the switch waits until
    // allowSceneActivation is set.
    auto op = Plat::SceneManager::LoadSceneAsync("small", false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    // Several steps rather than one, to show that progress rests at 0.9 however many frames pass.
    host.Step(3);
    // Read and parsed: 0.9, not done, the current scene runs on.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(host.scene().Find("Before"), nullptr);
    EXPECT_EQ(host.scene().Find("Loaded"), nullptr);
    // Setting the flag doesn't switch scenes by itself; the step that follows does.
    op->allowSceneActivation = true;
    host.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(host.scene().Find("Before"), nullptr);
    EXPECT_NE(host.scene().Find("Loaded"), nullptr);
    EXPECT_EQ(Plat::SceneManager::activeSceneName(), "small");
    // Reloading the active scene by its own name.
    auto again = Plat::SceneManager::LoadSceneAsync(Plat::SceneManager::activeSceneName());
    host.Step();
    EXPECT_TRUE(again->isDone());
    EXPECT_NE(host.scene().Find("Loaded"), nullptr);
}

TEST_F(SceneFiles, AsyncLoadOfAMissingSceneFailsAndLeavesTheScene)
{
    Plat::SceneManager::SetContentRoot(std::string(CAELIX_SOURCE_DIR) + "/platform/core/tests/fixtures");
    host.scene().CreateObject("Before");
    Plat::Testing::LogCapture log;
    // Activation is held here too, yet the operation still ends. A failed load has nothing to
    // activate and doesn't wait for permission.
    auto op = Plat::SceneManager::LoadSceneAsync("absent", false);
    host.Step();
    // isDone() is true after a failure as well, so a caller has to ask failed() before relying on
    // the new scene.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(host.scene().Find("Before"), nullptr);
    // A newer request replaces a pending one, which ends failed.
    auto first = Plat::SceneManager::LoadSceneAsync("small", false);
    auto second = Plat::SceneManager::LoadSceneAsync("small");
    // No step has run since the second request, so the pending operation is ended by the request
    // itself and nobody is left waiting on it.
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(first->failed());
    host.Step();
    EXPECT_TRUE(second->isDone());
    EXPECT_NE(host.scene().Find("Loaded"), nullptr);
}

}  // namespace
