// The body labels: groups by kind, forced bodies, and the hovered and
// selected body always labelled in their own colours below their body.

#include <gtest/gtest.h>

#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyTopicList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// The three colours differ from one another, so a label's colour tells which state it is in.
// kStored is the prototype's colour, to which a label returns when its highlight ends.
const Plat::Color kStored{0.5f, 0.6f, 0.7f, 1.0f};
const Plat::Color kSel{0.0f, 1.0f, 0.9f, 1.0f};
const Plat::Color kOver{1.0f, 1.0f, 1.0f, 1.0f};

// The scene is built in order of need: hub and selection, camera, bodies, solar system, and the
// label list last.
struct BodyScene {
    Plat::Testing::TestHost host;
    Control* hub = nullptr;
    SelControl* sel = nullptr;
    Plat::Camera* camera = nullptr;
    SolarBody* sun = nullptr;
    SolarBody* earth = nullptr;
    SolarBody* moon = nullptr;
    SolarBody* pluto = nullptr;
    SolarBody* halley = nullptr;
    SolarBodyTopicList* list = nullptr;

    BodyScene()
    {
        Plat::SceneObject* root = host.scene().CreateObject("Control");
        hub = root->AddComponent<Control>();
        sel = root->AddComponent<SelControl>();
        hub->sel = sel;
        Plat::SceneObject* camObject = host.scene().CreateObject("Camera");
        camObject->transform().position({0.0f, 0.0f, -50.0f});
        camera = camObject->AddComponent<Plat::Camera>();
        Plat::SceneObject* system = host.scene().CreateObject("SolarSystem", root);
        int id = 0;
        // Ids count up from 0 in the order of the calls and later serve as label keys: Sun 0,
        // Earth 1, Moon 2, Pluto 3, Halley 4.
        auto body = [&](const char* name, SolarBody::Type type, Plat::SceneObject* parent, float x) {
            Plat::SceneObject* o = host.scene().CreateObject(name, parent);
            o->transform().localPosition({x, 0.0f, 0.0f});
            SolarBody* b = o->AddComponent<SolarBody>();
            b->type = type;
            b->id = id++;
            b->camera(camera);
            return b;
        };
        sun = body("Sun", SolarBody::Type::Star, system, 0.0f);
        earth = body("Earth", SolarBody::Type::Planet, system, 5.0f);
        // The Moon is a child of the Earth's object, so its local x of 1 puts it at 6 in the
        // system. It is also entered in PlanetSystem, since the parent object alone does not fill
        // that list.
        moon = body("Moon", SolarBody::Type::Moon, &earth->gameObject(), 1.0f);
        earth->PlanetSystem.emplace_back(moon);
        pluto = body("Pluto", SolarBody::Type::Dwarf, system, -8.0f);
        halley = body("CometHalley", SolarBody::Type::Comet, system, 9.0f);
        hub->solarSystem = system->AddComponent<SCSolarSystem>();
        Plat::SceneObject* labels = host.scene().CreateObject("Labels", root);
        list = labels->AddComponent<SolarBodyTopicList>();
        Plat::SceneObject* templ = host.scene().CreateObject("Protoform", labels);
        Plat::TextComponent* text = templ->AddComponent<Plat::TextComponent>();
        text->color(kStored);
        // The prototype is only a pattern for the labels and must not appear itself.
        templ->SetActive(false);
        list->topicProtoform = text;
        list->colorSel = kSel;
        list->colorOver = kOver;
        list->positionType = ScreenTopicList::PositionType::Manual;
        list->camera(camera);
        // Comes after the prototype, colours and camera are set, because it builds the labels from
        // them and from the bodies created above.
        list->CreateTopics();
    }

    // Dereferences the lookup directly, so it may be used only for bodies that have a label.
    ScreenTopic& Label(const SolarBody* b) { return *list->GetTopic(b->id); }
    bool Shown(const SolarBody* b) { return Label(b).gameObject().activeSelf(); }
};

TEST(SolarBodyTopicList, BuildsOneSwitchedOffLabelPerBodyGroupedByKind)
{
    BodyScene s;
    EXPECT_EQ(s.list->topics.size(), 5u);
    // The index is the kind: 0 Sun, 1 planets, 2 moons, 3 dwarfs, 4 comets. The keys are body ids,
    // not positions in the topics.
    const auto& types = s.list->types;
    EXPECT_EQ(types[0].name, "Sun");
    EXPECT_EQ(types[2].name, "Moons");
    EXPECT_EQ(types[1].keys, (std::vector<int>{s.earth->id}));
    EXPECT_EQ(types[2].keys, (std::vector<int>{s.moon->id}));
    EXPECT_EQ(types[3].keys, (std::vector<int>{s.pluto->id}));
    EXPECT_EQ(types[4].keys, (std::vector<int>{s.halley->id}));
    // Without a translation the label shows the body's object name.
    EXPECT_EQ(s.Label(s.moon).T->text(), "Moon");
    // A moon's path runs through its planet, while a comet has its own branch. The object name
    // starts with a small letter in the path: CometHalley becomes cometHalley.
    EXPECT_EQ(s.Label(s.moon).localizationPath, "objects/list/planets/earth/moon");
    EXPECT_EQ(s.Label(s.halley).localizationPath, "objects/list/comets/cometHalley");
    s.host.Step();
    for (const SolarBody* b : {s.sun, s.earth, s.moon, s.pluto, s.halley}) EXPECT_FALSE(s.Shown(b));

    s.list->EnableType(SolarBodyTopicList::Type::Planets, true);
    s.host.Step();
    // Enabling a group touches that group alone: the Moon belongs to the Earth's system, yet its
    // label stays off.
    EXPECT_TRUE(s.Shown(s.earth));
    EXPECT_FALSE(s.Shown(s.moon));
}

TEST(SolarBodyTopicList, AHoveredMoonIsLabelledBelowItInTheHoverColourUntilLeft)
{
    BodyScene s;
    // The Moons group is off here, so hovering is the only reason for the label to show.
    s.sel->origOverBody().v(s.moon);
    s.host.Step();
    ScreenTopic& label = s.Label(s.moon);
    EXPECT_TRUE(s.Shown(s.moon));
    EXPECT_EQ(label.T->color(), kOver);
    EXPECT_FLOAT_EQ(label.minOffset, SolarBodyTopicList::kHighlightMinOffset);
    EXPECT_LT(label.transform().position().y, s.moon->transform().position().y);

    s.sel->origOverBody().v(nullptr);
    s.host.Step();
    EXPECT_FALSE(s.Shown(s.moon));
    // Losing the highlight has to undo offset and colour as well as visibility; otherwise a group
    // enabled later would show the label still marked.
    EXPECT_EQ(label.minOffset, 0.0f);
    EXPECT_EQ(label.T->color(), kStored);
}

TEST(SolarBodyTopicList, HoveredAndSelectedTogetherShowOneLabelInTheHoverColour)
{
    BodyScene s;
    s.list->EnableType(SolarBodyTopicList::Type::Planets, true);
    s.sel->origSelBody().v(s.earth);
    s.host.Step();
    EXPECT_EQ(s.Label(s.earth).T->color(), kSel);
    // The Earth is still selected, so both colours apply to its one label and hover wins.
    s.sel->origOverBody().v(s.earth);
    s.host.Step();
    EXPECT_EQ(s.Label(s.earth).T->color(), kOver);

    // Deselected and left: the enabled group keeps the label, in its own
    // colour and place.
    s.sel->origSelBody().v(nullptr);
    s.sel->origOverBody().v(nullptr);
    s.host.Step();
    EXPECT_TRUE(s.Shown(s.earth));
    EXPECT_EQ(s.Label(s.earth).T->color(), kStored);
    EXPECT_EQ(s.Label(s.earth).minOffset, 0.0f);
}

TEST(SolarBodyTopicList, FadingLeavesTheHighlightsUntilTheyAreLost)
{
    BodyScene s;
    s.list->EnableType(SolarBodyTopicList::Type::Planets, true);
    s.list->EnableType(SolarBodyTopicList::Type::Dwarfs, true);
    s.sel->origSelBody().v(s.pluto);
    s.host.Step();
    // Both labels are told to fade, but the selected Pluto keeps its highlight colour with full
    // alpha.
    for (const SolarBody* b : {s.earth, s.pluto}) s.list->SetTopicOpacity(b->id, 0.25f);
    EXPECT_FLOAT_EQ(s.Label(s.earth).T->color().a, 0.25f);
    EXPECT_EQ(s.Label(s.pluto).T->color(), kSel);
    s.sel->origSelBody().v(nullptr);
    s.host.Step();
    // The opacity set during the highlight was remembered. It takes effect now without
    // SetTopicOpacity being called again.
    EXPECT_FLOAT_EQ(s.Label(s.pluto).T->color().a, 0.25f);
}

TEST(SolarBodyTopicList, ForcedBodiesAreLabelledWhateverTheirGroupSays)
{
    BodyScene s;
    // Runs the update left over from building the list, so the pending flag below reflects only
    // the calls of this test.
    s.host.Step();
    s.list->ForceEnableBody(s.halley, true);
    EXPECT_TRUE(s.list->updateSelectionPending);
    s.host.Step();
    EXPECT_TRUE(s.Shown(s.halley));
    // Halley is already forced, so the call neither adds a second entry nor schedules an update.
    // Releasing a body that was not forced is just as quiet.
    s.list->ForceEnableBody(s.halley, true);
    EXPECT_FALSE(s.list->updateSelectionPending);
    EXPECT_EQ(s.list->forcedBodies.size(), 1u);
    s.list->ForceEnableBody(s.pluto, false);  // never forced
    EXPECT_FALSE(s.list->updateSelectionPending);
    s.list->ForceEnableBody(s.halley, false);
    s.host.Step();
    EXPECT_FALSE(s.Shown(s.halley));

    // DisableAll hides everything and schedules nothing.
    s.list->EnableType(SolarBodyTopicList::Type::Planets, true);
    s.list->ForceEnableBody(s.halley, true);
    s.host.Step();
    s.list->DisableAll();
    EXPECT_FALSE(s.list->updateSelectionPending);
    s.host.Step();
    EXPECT_FALSE(s.Shown(s.earth));
    EXPECT_FALSE(s.Shown(s.halley));
    EXPECT_TRUE(s.list->forcedBodies.empty());
}

}  // namespace
