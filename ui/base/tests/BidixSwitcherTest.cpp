/*
 * Tests the right-to-left switch without a real text package: FakeText raises the created and
 * destroyed notifications, and the fixture's hooks let the switch inspect, create and fill such
 * texts. A language change reaches the switch through Localization, which then adds or removes a
 * Companion per tracked text. A Companion disables its source text and shows a right-to-left child
 * instead, refreshed on each host step. The hooks, Localization and Companion::all are shared
 * between tests, so the fixture sets up its hooks and clears the list around each one. The last
 * tests exercise the static string helpers alone.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/BidixSwitcher.h"
#include "ui/base/BidixTextHooks.h"
#include "ui/base/UiBaseComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Caelix::BidixSwitcher;
using Caelix::BidixTextHooks;
using Kind = BidixTextHooks::TextKind;
using Companion = BidixSwitcher::BidixComponent;

// A stand-in text component that raises the text package's notifications.
class FakeText : public Plat::Behaviour {
public:
    // The kind comes in through the constructor, so it is already set when Awake reads it.
    explicit FakeText(Kind k) : kind(k) {}
    Kind kind;
    std::string text;
    float fontSize = 10.0f;
    bool forceFix = false;
    // Counts showRtlText calls, so a test can tell a rewritten text from one left alone.
    int shows = 0;

protected:
    void Awake() override
    {
        // Sub-meshes announce neither their creation nor their destruction, so the switch does not
        // track them as texts of their own.
        if (kind != Kind::SubMesh) BidixTextHooks::Instance().onTextCreated(*this);
    }
    void OnDestroy() override
    {
        if (kind != Kind::SubMesh) BidixTextHooks::Instance().onTextDestroyed(*this);
    }
};

class FakeLayoutGroup : public Plat::Behaviour {};

// Installs fakes for the text hooks, four languages with English current, and the component and
// template registrations. The host is a member, so it exists before the constructor body uses it
// and outlives the destructor body.
class Bidix : public testing::Test {
protected:
    Bidix()
    {
        BidixTextHooks& hooks = BidixTextHooks::Instance();
        hooks.Reset();
        Companion::all.clear();
        // Other components answer None, which is how an object without a text is recognised. The
        // hooks below can use static_cast because addText creates FakeText components only.
        hooks.kindOf = [](const Plat::Component& c) {
            const auto* t = dynamic_cast<const FakeText*>(&c);
            return t ? t->kind : Kind::None;
        };
        hooks.addText = [](Plat::SceneObject& o, Kind k) -> Plat::Component* { return o.AddComponent<FakeText>(k); };
        hooks.setEnabled = [](Plat::Component& c, bool on) { static_cast<FakeText&>(c).enabled(on); };
        hooks.textOf = [](const Plat::Component& c) -> std::string_view {
            return static_cast<const FakeText&>(c).text;
        };
        hooks.copyValues = [](const Plat::Component& s, Plat::Component& r) {
            static_cast<FakeText&>(r).fontSize = static_cast<const FakeText&>(s).fontSize;
        };
        hooks.showRtlText = [](Plat::Component& r, std::string_view text, bool forceFix) {
            auto& t = static_cast<FakeText&>(r);
            t.text.assign(text);
            t.forceFix = forceFix;
            ++t.shows;
        };
        // Switching on twice adds one group only. Removal is immediate, so a test can check for
        // its absence without stepping the host.
        hooks.verticalLayout = [](Plat::SceneObject& o, bool on) {
            if (on && !o.GetComponent<FakeLayoutGroup>()) o.AddComponent<FakeLayoutGroup>();
            if (!on) Plat::Object::DestroyImmediate(o.GetComponent<FakeLayoutGroup>());
        };

        Plat::Localization::Source source;
        source.name = "Main";
        for (const char* code : {"en", "fa", "he", "de"}) {
            Plat::Localization::Language l;
            l.name = std::string("Lang-") + code;
            l.code = code;
            source.languages.push_back(std::move(l));
        }
        Plat::Localization::Instance().AddSource(std::move(source));
        Plat::Localization::Instance().CurrentLanguageCode("en");
        Caelix::RegisterUiBaseComponents(host.registry());
        Caelix::RegisterUiBaseTemplates(host.templates());
    }
    ~Bidix() override
    {
        // Objects go first, while the hooks are still installed, because FakeText::OnDestroy
        // notifies through them; resetting the hooks earlier would change what those notifications
        // reach.
        host.scene().DestroyAll(false);
        BidixTextHooks::Instance().Reset();
        Companion::all.clear();
    }

    static FakeText* MakeText(const char* name, Kind kind = Kind::Canvas)
    {
        return Plat::SceneObject::Create(name)->AddComponent<FakeText>(kind);
    }
    static void Language(const char* code) { Plat::Localization::Instance().CurrentLanguageCode(code); }
    // Returns the first direct child that carries a right-to-left text, or nullptr. The source
    // text sits on the object itself and is therefore never the result.
    static FakeText* RtlChild(const Plat::SceneObject& o)
    {
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            if (auto* t = o.GetChild(i)->GetComponent<FakeText>(); t && BidixTextHooks::IsRtlKind(t->kind)) return t;
        }
        return nullptr;
    }

    Plat::Testing::TestHost host;
};

// The code is compared exactly: upper-case "FA", the empty code and Arabic "ar" all count as left
// to right.
TEST(BidixLanguages, OnlyPersianAndHebrewReadRightToLeft)
{
    EXPECT_TRUE(BidixSwitcher::IsRightToLeftLanguage("fa"));
    EXPECT_TRUE(BidixSwitcher::IsRightToLeftLanguage("he"));
    for (const char* code : {"en", "ar", "de", "", "FA", "bg"})
        EXPECT_FALSE(BidixSwitcher::IsRightToLeftLanguage(code)) << code;
}

TEST_F(Bidix, LanguageSwitchAddsAndRemovesCompanions)
{
    FakeText* early = MakeText("Early");  // before the switch listens: never tracked
    BidixSwitcher* sw = BidixSwitcher::Instance();
    ASSERT_NE(sw, nullptr);
    sw->RegisterAuto();
    sw->RegisterAuto();  // once only
    EXPECT_EQ(sw->updateType, BidixSwitcher::UpdateType::Auto);
    FakeText* a = MakeText("A");
    FakeText* b = MakeText("B", Kind::World);
    // Only A and B are listed; tracking a text creates no companion while the language reads left
    // to right.
    ASSERT_EQ(sw->fields.size(), 2u);
    EXPECT_EQ(Companion::all.size(), 0u);

    Language("fa");
    EXPECT_EQ(sw->fieldType, BidixSwitcher::FieldType::RTL);
    ASSERT_EQ(Companion::all.size(), 2u);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    EXPECT_TRUE(early->enabled());
    ASSERT_NE(RtlChild(a->sceneObject()), nullptr);
    EXPECT_EQ(RtlChild(a->sceneObject())->sceneObject().name, "RTL UI Component");
    EXPECT_EQ(RtlChild(a->sceneObject())->kind, Kind::CanvasRTL);
    EXPECT_EQ(RtlChild(b->sceneObject())->sceneObject().name, "RTL 3D Component");
    // The companions' own texts are not tracked.
    EXPECT_EQ(sw->fields.size(), 2u);

    // Going from one right-to-left language to another must keep the existing companions, so the
    // first entry is compared by address rather than by count alone.
    const Companion* first = Companion::all[0].get();
    Language("he");
    ASSERT_EQ(Companion::all.size(), 2u);
    EXPECT_EQ(Companion::all[0].get(), first);

    Language("de");
    EXPECT_EQ(sw->fieldType, BidixSwitcher::FieldType::Original);
    EXPECT_TRUE(Companion::all.empty());
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(b->enabled());
    EXPECT_EQ(a->sceneObject().childCount(), 0u);
    EXPECT_EQ(a->GetComponent<Companion>(), nullptr);
}

// A text created under Hebrew gets its companion during creation, with no host step between; one
// created under English is only tracked.
TEST_F(Bidix, TextsCreatedWhileRightToLeftGetCompanionAtOnce)
{
    BidixSwitcher* sw = BidixSwitcher::Instance();
    sw->RegisterAuto();
    Language("he");
    FakeText* a = MakeText("A");
    ASSERT_NE(a->GetComponent<Companion>(), nullptr);
    EXPECT_TRUE(a->GetComponent<Companion>()->IsRegistered());
    EXPECT_EQ(Companion::all.size(), 1u);
    Language("en");
    FakeText* b = MakeText("B");
    EXPECT_EQ(b->GetComponent<Companion>(), nullptr);
    EXPECT_EQ(sw->fields.size(), 2u);
    // A destroyed text leaves the list.
    Plat::Object::DestroyImmediate(&b->sceneObject());
    EXPECT_EQ(sw->fields.size(), 1u);
}

TEST_F(Bidix, CompanionFollowsSourceTextEachFrame)
{
    FakeText* src = MakeText("Label");
    src->text = "ab<b>cd</b>ef";
    src->sceneObject().layer(5);
    Companion* c = Companion::Register(src->sceneObject());
    ASSERT_NE(c, nullptr);
    host.Step();
    FakeText* rtl = RtlChild(src->sceneObject());
    ASSERT_NE(rtl, nullptr);
    // Each tag is reversed and the pair changes places, while the text between stays as it was.
    // Reversing the whole result gives "fe<b>dc</b>ba", in which the tags are well formed again.
    EXPECT_EQ(rtl->text, "ab>b/<cd>b<ef");
    EXPECT_TRUE(rtl->forceFix);
    EXPECT_EQ(rtl->sceneObject().layer(), 5);
    EXPECT_EQ(c->archivedText(), "ab<b>cd</b>ef");
    src->fontSize = 22.0f;
    host.Step();
    EXPECT_EQ(rtl->fontSize, 22.0f);  // properties copied every frame
    EXPECT_EQ(rtl->shows, 1);         // the text only when it changed

    struct FixCase {
        std::string text;
        bool forceFix;
    };
    // forceFix holds for 1 to 49 characters counted without tags. The third case is 3 + 49 + 4 =
    // 56 characters as written but 49 without its tags, so it is true; "<b></b>" counts as 0 and
    // is false.
    const FixCase cases[] = {
        {std::string(49, 'x'), true},
        {std::string(50, 'x'), false},
        {"<i>" + std::string(49, 'y') + "</i>", true},
        {"", false},
        {"<b></b>", false},
    };
    for (const FixCase& f : cases) {
        src->text = f.text;
        host.Step();
        EXPECT_EQ(rtl->forceFix, f.forceFix) << f.text;
    }
}

TEST_F(Bidix, UnregisterRestoresSubMeshesAndRemovesLayoutGroup)
{
    FakeText* src = MakeText("Label");
    Plat::SceneObject* sub = Plat::SceneObject::Create("Sub", &src->sceneObject());
    sub->AddComponent<FakeText>(Kind::SubMesh);
    // Hidden before registration, yet expected to be active after UnRegister: the earlier state of
    // a sub-mesh is not restored, both are simply switched on.
    Plat::SceneObject* hiddenSub = Plat::SceneObject::Create("HiddenSub", &src->sceneObject());
    hiddenSub->AddComponent<FakeText>(Kind::SubMesh);
    hiddenSub->SetActive(false);

    Companion* c = Companion::Register(src->sceneObject());
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(sub->activeSelf());
    EXPECT_NE(src->GetComponent<FakeLayoutGroup>(), nullptr);
    Companion::UnRegister(*c);
    EXPECT_TRUE(sub->activeSelf());
    EXPECT_TRUE(hiddenSub->activeSelf());
    EXPECT_EQ(src->GetComponent<FakeLayoutGroup>(), nullptr);
    EXPECT_TRUE(src->enabled());
    EXPECT_EQ(RtlChild(src->sceneObject()), nullptr);
}

// Covers three failures: the static Register on an object without a text returns nullptr, a
// component added by hand disables itself, and a missing addText hook leaves the source untouched.
// The log texts are matched literally, so rewording a message means changing it here too.
TEST_F(Bidix, ObjectsWithoutTextGetNoCompanion)
{
    Plat::Testing::LogCapture log;
    Plat::SceneObject* plain = Plat::SceneObject::Create("Plain");
    EXPECT_EQ(Companion::Register(*plain), nullptr);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "error - no Glyphon component found for BidixComponent sceneNode"));
    Companion* direct = plain->AddComponent<Companion>();
    direct->Register();
    EXPECT_FALSE(direct->IsRegistered());
    EXPECT_FALSE(direct->enabled());
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "error - no Glyphon component found on BidixComponent sceneNode"));

    // A text package that cannot make right-to-left texts.
    BidixTextHooks::Instance().addText = nullptr;
    FakeText* src = MakeText("Label");
    Companion* c = Companion::Register(src->sceneObject());
    // Register returns the component even though registration failed, so a non-null result does
    // not prove success; IsRegistered does. The source stays enabled and no child is left behind.
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsRegistered());
    EXPECT_TRUE(src->enabled());
    EXPECT_EQ(src->sceneObject().childCount(), 0u);
    EXPECT_TRUE(
        log.Contains(Plat::LogLevel::Error, "error - BidixComponent cound not be registered / components not valid"));
}

TEST_F(Bidix, CompanionsDestroyedWithTheirObjectsAreSkipped)
{
    BidixSwitcher* sw = BidixSwitcher::Instance();
    sw->RegisterAuto();
    Language("fa");
    FakeText* a = MakeText("A");
    FakeText* b = MakeText("B");
    EXPECT_EQ(Companion::all.size(), 2u);
    // Destroys A's companion together with its object, so the switch back to English must get past
    // it and still restore B.
    Plat::Object::DestroyImmediate(&a->sceneObject());
    Language("en");
    EXPECT_TRUE(Companion::all.empty());
    EXPECT_TRUE(b->enabled());
}

// One input with the two results expected from it: the text with its tags removed, and the text
// with its tag pairs inverted.
struct TagCase {
    const char* in;
    const char* removed;
    const char* inverted;
};

TEST(BidixText, TagRemovalAndInversion)
{
    // Pairs are matched by tag name, so "<color=#f00>" closes with "</color>" and its attribute is
    // reversed along with it. Nested pairs are inverted inside the outer one: in
    // "<b>1<i>2</i></b>3" the b tags swap around the content, then the i tags swap around the 2. A
    // tag without a partner, such as the trailing "<u>", stays as written.
    const TagCase cases[] = {
        {"plain", "plain", "plain"},
        {"", "", ""},
        {"a<b>c", "ac", "a<b>c"},             // no closing tag anywhere: unchanged
        {"a<b>c</i>d", "acd", "a<b>c</i>d"},  // the pair is missing
        {"ab<b>cd</b>ef", "abcdef", "ab>b/<cd>b<ef"},
        {"<color=#f00>red</color> x", "red x", ">roloc/<red>00f#=roloc< x"},
        {"<b>1<i>2</i></b>3", "123", ">b/<1>i/<2>i<>b<3"},
        {"<b>x</b><b>y</b>", "xy", ">b/<x>b<>b/<y>b<"},
        {"a<b", "a", "a<b"},  // unclosed "<" drops the rest
        {"<b>x</b>tail<u>", "xtail", ">b/<x>b<tail<u>"},
    };
    for (const TagCase& c : cases) {
        EXPECT_EQ(Companion::RemoveTags(c.in), c.removed) << c.in;
        EXPECT_EQ(Companion::InvertTags(c.in), c.inverted) << c.in;
    }
}

TEST(BidixText, ReversalKeepsWholeCharacters)
{
    EXPECT_EQ(Companion::InvertString("abc"), "cba");
    // The literal is split because a hex escape takes in every hex digit that follows, so a "b"
    // directly after \xA9 would become part of the escape.
    EXPECT_EQ(Companion::InvertString("a\xD7\xA9"
                                      "b"),
              "b\xD7\xA9"
              "a");                                                                // Hebrew shin
    EXPECT_EQ(Companion::InvertString("x\xF0\x9F\x8C\x8D"), "\xF0\x9F\x8C\x8Dx");  // astral
    // A byte that cannot begin a UTF-8 sequence is kept and moved as a character of its own.
    EXPECT_EQ(Companion::InvertString("\xFF"
                                      "a"),
              "a\xFF");  // malformed byte
    // The units are 1 for "a", 1 for the Hebrew letter and 2 for the astral character as a
    // surrogate pair, 4 in all, against 7 bytes.
    EXPECT_EQ(Companion::Utf16Length("a\xD7\xA9\xF0\x9F\x8C\x8D"), 4u);
}

// Nests 5000 pairs, a depth at which one call per level could overflow the stack. Inversion only
// rearranges characters, so the length must stay at 5000 * 3 + 1 + 5000 * 4 = 35001.
TEST(BidixText, DeepNestingDoesNotExhaustTheStack)
{
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "<b>";
    text += "x";
    for (int i = 0; i < 5000; ++i) text += "</b>";
    const std::string out = Companion::InvertTags(text);
    EXPECT_EQ(out.size(), text.size());
}

}  // namespace
