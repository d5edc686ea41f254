// The body, deep-sky, constellation and compass label families on small
// hand-placed scenes.

#include "orbits/CalcTle.h"
#include "platform/services/Localization.h"
#include "sky/DSO.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/topics/CardinalDirectionTopics.h"
#include "view_addons/topics/ConstellationTopics.h"
#include "view_addons/topics/DSOTopics.h"
#include "view_addons/topics/StarTopics.h"
#include "view_addons/tests/ScreenTopicsTestKit.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Caelix::ViewAddons::Tests {

using namespace ScreenTopics;

// A planet 100 units ahead of the camera, with a body label family tied to the addon both ways.
// The view and the template are assigned before Init, and the planet hangs below the view's root.
// Tests add moons or satellites to the planet and run UpdateTopics by hand, so a label reflects
// the state at the last pass.
class BodyLabels : public LabelsTest {
protected:
    void SetUp() override
    {
        LabelsTest::SetUp();
        addon = Plat::SceneObject::Create("Labels")->AddComponent<ScreenTopicsAddon>();
        bodies = Plat::SceneObject::Create("Bodies")->AddComponent<BodyTopics>();
        bodies->protoform = Template<BodyTopic>("BodyTemplate");
        bodies->poolType = BodyTopics::PoolType::Local;
        addon->bodyTopics = bodies;
        addon->view = view;
        bodies->Init(*addon);
        view->root = root;
        planet = MakeBody("earth", root, 1.0f, 11, 6.371e-5f);
        Place(*planet, {0.0f, 0.0f, 100.0f});
    }
    // A moon attached at a screen share of `share` from its planet.
    Body* Moon(const std::string& id, float share)
    {
        // q is the screen share that one unit of length covers at the planet's distance, so share
        // / q is the sideways offset that covers the wanted share. With q at 0.01, a share of 0.04
        // would give an offset of 4 units. The same offset serves as the orbital distance and as
        // the place in the view, which keeps the two consistent.
        const float q = view->camera().QuadScreenSizePer(planet->viewPosition().size());
        Body* m = MakeBody(id, planet, share / q, planet->viewPosition().space(), 0.001f, Body::BodyType::Moon);
        Place(*m, {share / q, 0.0f, 100.0f});
        return m;
    }
    ScreenTopicsAddon* addon = nullptr;
    BodyTopics* bodies = nullptr;
    Body* planet = nullptr;
};

TEST_F(BodyLabels, MoonCrowdingItsPlanetLosesLabelUnlessHovered)
{
    // The two shares lie on either side of the crowding limit: 0.04 is too close to the planet and
    // 0.06 is far enough. A change of the limit within that gap goes unnoticed here.
    Body* close = Moon("close", 0.04f);
    Body* clear = Moon("clear", 0.06f);
    bodies->UpdateTopics();
    EXPECT_NE(bodies->GetTopicID(planet), nullptr);
    EXPECT_EQ(bodies->GetTopicID(close), nullptr);
    EXPECT_NE(bodies->GetTopicID(clear), nullptr);
    // Hovering overrides the crowding rule for this moon alone, and its label moves to the top and
    // turns white. The other moon's label must keep its place at the bottom.
    pointer->elementOver.SetElement(close);
    bodies->UpdateTopics();
    BodyTopic* hovered = bodies->GetTopicID(close);
    ASSERT_NE(hovered, nullptr);
    EXPECT_EQ(hovered->align, ElementTopic::Align::Top);
    EXPECT_EQ(hovered->text()->color(), Plat::Color::white);
    EXPECT_EQ(bodies->GetTopicID(clear)->align, ElementTopic::Align::Bottom);
}

TEST_F(BodyLabels, StatsOnlyWithNothingMarkedShowsNoLabelsEvenManual)
{
    // The manual id is added before either restricted mode is tried, so an empty list shows that
    // the request by itself does not bring a label back in them.
    bodies->AddBodyIDManual(this, "earth");
    bodies->enableType = ScreenTopicsAddon::EnableType::StatsOnly;
    bodies->UpdateTopics();
    EXPECT_TRUE(bodies->items.empty());
    bodies->enableType = ScreenTopicsAddon::EnableType::None;
    bodies->UpdateTopics();
    EXPECT_TRUE(bodies->items.empty());
}

TEST_F(BodyLabels, TypeSwitchedOffStillLabelsManualIdsAndUnknownIdsAreDropped)
{
    bodies->paramsPlanet.enableType = ScreenTopicsAddon::EnableType::None;
    // Selecting the planet is not enough to label it while its type is off; the manual request
    // below is what makes the difference.
    pointer->elementSel.SetElement(planet);
    bodies->UpdateTopics();
    EXPECT_EQ(bodies->GetTopicID(planet), nullptr);
    bodies->AddBodyIDManual(this, "earth");
    bodies->AddBodyIDManual(this, "nowhere");
    bodies->UpdateTopics();
    EXPECT_NE(bodies->GetTopicID(planet), nullptr);
    // The unknown id has gone from the stored list after the pass, so it is not looked up again in
    // later ones.
    EXPECT_EQ(bodies->dictBodyIDsManual[this], std::vector<std::string>{"earth"});
}

TEST_F(BodyLabels, PlanetLabelsAtMost41SatellitesBesidesSelectedAndFollowed)
{
    std::vector<Body*> sats;
    // Satellites 0 to 40 fill the 41 places. Number 41 is the first one over the limit, and 42 and
    // 43 are over it too but are let through as the followed and the selected one.
    for (int i = 0; i < 44; ++i) {
        Body* s = MakeBody("sat" + std::to_string(i), planet, 30.0f + static_cast<float>(i), 3, 0.01f,
                           Body::BodyType::Spacecraft);
        s->sceneObject().AddComponent<CalcTle>();
        // Spread apart on screen so the parent-distance rule keeps them.
        Place(*s, {static_cast<float>(i % 11) * 8.0f - 40.0f, static_cast<float>(i / 11) * 8.0f - 12.0f, 100.0f});
        // The orbital position is set apart from the place in the view. All satellites share one
        // distant point around the planet here, while the grid above, eleven to a row and 8 units
        // apart, decides where they stand on screen.
        s->position().SetVector(1.0f, 0.0f, 0.0f);
        s->position().space(11);
        sats.push_back(s);
    }
    // The marked ones are taken from the end of the list on purpose: among the first 41 they would
    // be labelled anyway and the exception would go untested.
    pointer->elementSel.SetElement(sats[43]);
    pointer->elementFocus.SetElement(sats[42]);
    bodies->UpdateTopics();
    EXPECT_NE(bodies->GetTopicID(sats[40]), nullptr);  // the 41st
    EXPECT_EQ(bodies->GetTopicID(sats[41]), nullptr);  // the 42nd
    EXPECT_NE(bodies->GetTopicID(sats[42]), nullptr);  // followed
    EXPECT_NE(bodies->GetTopicID(sats[43]), nullptr);  // selected
}

TEST_F(BodyLabels, AllTypesSwitchOnAndOffTogether)
{
    // Only the body and star families are attached to the addon, so switching all types must also
    // cope with the families that are not set.
    auto* stars = Plat::SceneObject::Create("Stars")->AddComponent<StarTopics>();
    addon->starTopics = stars;
    addon->EnableAllTypes();
    addon->DisableAllTypes();
    EXPECT_EQ(bodies->enableType, ScreenTopicsAddon::EnableType::None);
    // The per-type setting has to go off along with the family's own, or moons would still count
    // as enabled when the family is switched on again by itself.
    EXPECT_EQ(bodies->paramsMoon.enableType, ScreenTopicsAddon::EnableType::None);
    EXPECT_FALSE(bodies->sceneObject().activeSelf());
    EXPECT_EQ(stars->enableType, ScreenTopicsAddon::EnableType::None);
    EXPECT_FALSE(stars->sceneObject().activeSelf());
}

// Shared base for the label families of the sky. It leaves out any family, since each test wants
// its own settings, and provides deep-sky objects registered in the view's element list.
class SkyLabels : public LabelsTest {
protected:
    void SetUp() override
    {
        LabelsTest::SetUp();
        addon = Plat::SceneObject::Create("Labels")->AddComponent<ScreenTopicsAddon>();
        addon->view = view;
    }
    DeepSpace::DSO* MakeDSO(const std::string& name, float x, float mag, bool messierMajor)
    {
        auto* d = Plat::SceneObject::Create(name)->AddComponent<DeepSpace::DSO>();
        d->id = name;
        d->appMag = mag;
        // Minor objects get no Messier component at all, so the family has to handle its absence
        // as well as the flag.
        if (messierMajor) d->sceneObject().AddComponent<DeepSpace::MessierObject>()->isMajor = true;
        Place(*d, {x, 0.0f, 100.0f});
        // The family finds its objects through the view's elements; without this entry a pass
        // would never label the object.
        view->elements.push_back(d);
        return d;
    }
    // A pooled deep-sky family labelling every attached object.
    DSOTopics* MakeAllDSOsFamily()
    {
        auto* dsos = Plat::SceneObject::Create("DSOs")->AddComponent<DSOTopics>();
        dsos->protoform = Template<DSOTopic>("DSOTemplate");
        dsos->poolType = DSOTopics::PoolType::Local;
        // Without this flag only the major objects get labels, and most tests here use minor ones.
        dsos->showAllDSOIncludingMinor = true;
        dsos->Init(*addon);
        return dsos;
    }
    ScreenTopicsAddon* addon = nullptr;
};

TEST_F(SkyLabels, DeepSkyPriorityIsMarkedManualMajorThenBrighter)
{
    DSOTopics* dsos = MakeAllDSOsFamily();
    DeepSpace::DSO* major = MakeDSO("M31", 0.0f, 6.0f, true);
    DeepSpace::DSO* bright = MakeDSO("NGC 1", 1.0f, 3.0f, false);
    DeepSpace::DSO* faint = MakeDSO("NGC 2", 2.0f, 9.0f, false);
    DSOTopic* tMajor = dsos->CreateTopicID(major);
    DSOTopic* tBright = dsos->CreateTopicID(bright);
    DSOTopic* tFaint = dsos->CreateTopicID(faint);
    // A negative result means the first one goes first. The major object wins at magnitude 6
    // against 3, so being major outranks brightness; a smaller magnitude is brighter, which
    // decides between the two minor ones on the next line.
    EXPECT_EQ(dsos->CompareTopicPriority(*tMajor, *tBright, major, bright), -1);
    EXPECT_EQ(dsos->CompareTopicPriority(*tFaint, *tBright, faint, bright), 1);
    dsos->AddDSOManual(this, faint);
    // The request lifts the faintest of the three above the major one, so the major object now
    // comes second.
    EXPECT_EQ(dsos->CompareTopicPriority(*tMajor, *tFaint, major, faint), 1);
    // The marked object beats the requested one although neither is major, which puts marking at
    // the top of the order.
    dsos->dsoStat = {bright};
    EXPECT_EQ(dsos->CompareTopicPriority(*tBright, *tFaint, bright, faint), -1);
    dsos->ClearDSOManual(this);
    // Clearing takes out the owner's entry itself; an empty list left under its key would fail
    // this.
    EXPECT_TRUE(dsos->dsoManual.empty());
}

TEST_F(SkyLabels, DeepSkyFamilyLabelsMajorOnlyUnlessMinorAskedAndRunsForManualAtStatsOnly)
{
    // No template and no minor flag are set, so this runs on the family's defaults. The two
    // objects stand 60 units apart, which keeps crowding out of the result.
    auto* dsos = Plat::SceneObject::Create("DSOs")->AddComponent<DSOTopics>();
    dsos->poolType = DSOTopics::PoolType::Local;
    dsos->Init(*addon);
    view->target().focus().ClearElement();
    DeepSpace::DSO* major = MakeDSO("M31", -30.0f, 6.0f, true);
    DeepSpace::DSO* minor = MakeDSO("NGC 7", 30.0f, 9.0f, false);
    dsos->UpdateTopics();
    EXPECT_NE(dsos->GetTopicID(major), nullptr);
    EXPECT_EQ(dsos->GetTopicID(minor), nullptr);
    dsos->enableType = ScreenTopicsAddon::EnableType::StatsOnly;
    dsos->AddDSOManual(this, minor);
    dsos->UpdateTopics();
    // The comparison covers the whole list: the major object labelled a moment ago must have been
    // dropped, since at this setting being major gives no right to a label.
    EXPECT_EQ(dsos->topicIDs, std::vector<DeepSpace::DSO*>{minor});
}

TEST_F(SkyLabels, DeepSkyCrowdingFollowsPriorityChangesBetweenPasses)
{
    DSOTopics* dsos = MakeAllDSOsFamily();
    dsos->hideCloseTopics = true;
    view->target().focus().ClearElement();
    DeepSpace::DSO* bright = MakeDSO("NGC 1", 0.0f, 3.0f, false);
    // One unit sideways at a depth of 100 is roughly half a degree, so the two labels would
    // overlap and one has to give way.
    DeepSpace::DSO* faint = MakeDSO("NGC 2", 1.0f, 9.0f, false);
    // A label that loses may still exist while switched off, so both its existence and its active
    // state are looked at.
    auto shown = [&](DeepSpace::DSO* d) {
        DSOTopic* t = dsos->GetTopicID(d);
        return t && t->sceneObject().activeSelf();
    };
    dsos->UpdateTopics();
    EXPECT_TRUE(shown(bright));
    EXPECT_FALSE(shown(faint));
    // Asked for: the faint one now wins, in the very next pass.
    dsos->AddDSOManual(this, faint);
    dsos->UpdateTopics();
    EXPECT_FALSE(shown(bright));
    EXPECT_TRUE(shown(faint));
    dsos->ClearDSOManual(this);
    // The magnitudes are written straight into the objects with no notice to the family, so each
    // pass must read them afresh instead of trusting an order it worked out earlier.
    faint->appMag = 1.0f;
    bright->appMag = 5.0f;
    dsos->UpdateTopics();
    EXPECT_FALSE(shown(bright));
    EXPECT_TRUE(shown(faint));
}

TEST_F(SkyLabels, DeepSkyLabelDestroyedFromOutsideIsMadeAnewOnce)
{
    DSOTopics* dsos = MakeAllDSOsFamily();
    view->target().focus().ClearElement();
    DeepSpace::DSO* a = MakeDSO("NGC 1", -20.0f, 3.0f, false);
    DeepSpace::DSO* b = MakeDSO("NGC 2", 20.0f, 9.0f, false);
    dsos->UpdateTopics();
    DSOTopic* kept = dsos->GetTopicID(b);
    ASSERT_NE(kept, nullptr);
    // Destroys the label without telling the family, whose list still has an entry for it. The
    // next pass must notice the dead entry and replace it.
    Plat::Object::DestroyImmediate(&dsos->GetTopicID(a)->sceneObject());
    // Three passes, because a family that missed its own replacement would add one more label per
    // pass, and the size checks would then show more than two.
    for (int frame = 0; frame < 3; ++frame) dsos->UpdateTopics();
    EXPECT_EQ(dsos->topicIDs.size(), 2u);
    EXPECT_EQ(dsos->items.size(), 2u);
    ASSERT_NE(dsos->GetTopicID(a), nullptr);
    EXPECT_TRUE(dsos->GetTopicID(a)->sceneObject().activeSelf());
    EXPECT_EQ(dsos->GetTopicID(b), kept);
}

// A digest of what every label of the family shows and where: its id, on or
// off, layer, placement bits, text colour and pivot, in list order. With
// `shownOnly`, a label switched off counts by its id alone (it keeps the
// place where it was last shown).
std::uint64_t LabelsDigest(DSOTopics& dsos, bool shownOnly = false)
{
    std::uint64_t h = 1469598103934665603ULL;
    // Takes a value byte by byte, lowest first, with an xor followed by a multiplication. The
    // outcome depends on the order, so the same labels listed in a different order give a
    // different digest.
    auto mix = [&](std::uint32_t v) {
        for (int b = 0; b < 4; ++b) {
            h ^= (v >> (8 * b)) & 0xFFu;
            h *= 1099511628211ULL;
        }
    };
    // Uses the bit pattern and no tolerance: a last-digit rounding difference changes the digest,
    // and so does 0 against -0.
    auto mixFloat = [&](float f) { mix(std::bit_cast<std::uint32_t>(f)); };
    for (std::size_t i = 0; i < dsos.items.size(); ++i) {
        DSOTopic* t = dsos.items[i].get();
        if (!t) continue;
        // Reads the number after the first four characters, so ids must look like "NGC 41", which
        // gives 41. An id such as "M31" is too short and would throw.
        mix(static_cast<std::uint32_t>(std::stoi(dsos.topicIDs[i]->id.substr(4))));
        mix(t->sceneObject().activeSelf() ? 1u : 0u);
        // The skip comes after the active flag is mixed in, so a label that changes between shown
        // and hidden still changes the digest.
        if (shownOnly && !t->sceneObject().activeSelf()) continue;
        mix(static_cast<std::uint32_t>(t->sceneObject().layer()));
        const Plat::Transform& tr = t->transform();
        for (float f : {tr.localPosition().x, tr.localPosition().y, tr.localPosition().z, tr.localScale().x,
                        tr.localRotation().x, tr.localRotation().y, tr.localRotation().z, tr.localRotation().w})
            mixFloat(f);
        if (Plat::TextComponent* text = t->text()) {
            const Plat::Color c = text->color();
            for (float f : {c.r, c.g, c.b, c.a, text->pivot().y}) mixFloat(f);
        }
    }
    return h;
}

// Many deep-sky objects on a spiral over the view (some behind the camera,
// some Messier major, some asked for, one hovered and one selected), moved
// between passes: the family shows the same labels at the same places, bit
// for bit, as the label pass always has, with and without the crowding rule.
TEST_F(SkyLabels, ManyDeepSkyLabelsShowAndSitAsBefore)
{
    DSOTopics* dsos = MakeAllDSOsFamily();
    dsos->topicColor = Plat::Color{0.8f, 0.7f, 0.6f, 1.0f};
    view->target().focus().ClearElement();
    const int count = 3000;
    std::vector<DeepSpace::DSO*> all;
    // Puts object i at an angle of 0.37 radians per index on one of 50 rings, 0 to 98 units out at
    // a depth of 100. Every tenth lies behind the camera. Every seventh uses an exponent two
    // higher, which is the same direction at 100 times the distance. The turn is absolute, so
    // placing an object twice with the same turn does not move it further.
    auto place = [&](int i, float turn) {
        const float a = static_cast<float>(i) * 0.37f + turn;
        const float r = 0.02f * static_cast<float>(i % 50);
        const float z = i % 10 == 0 ? -1.0f : 1.0f;
        Place(*all[static_cast<std::size_t>(i)], {std::cos(a) * r * 100.0f, std::sin(a) * r * 100.0f, z * 100.0f},
              i % 7 == 0 ? 11 : 9);
    };
    for (int i = 0; i < count; ++i) {
        // The fractional part of i times 0.618034 scatters the magnitudes evenly over 0 to 13
        // without random numbers: object 1 gets about 8.03 and object 2 about 3.07. The scene is
        // therefore the same in each run, which fixed digests need.
        const float spread = static_cast<float>(i) * 0.618034f;
        DeepSpace::DSO* d =
            MakeDSO("NGC " + std::to_string(i), 0.0f, 13.0f * (spread - std::floor(spread)), i % 97 == 0);
        d->radius().size(i % 13 == 0 ? 4.0f : 0.01f);
        d->radius().space(9);
        d->sceneObject().layer(i % 5 == 0 ? 3 : 0);
        all.push_back(d);
        place(i, 0.0f);
    }
    dsos->AddDSOManual(this, all[41]);
    dsos->AddDSOManual(this, all[42]);
    pointer->elementOver.SetElement(all[43]);
    pointer->elementSel.SetElement(all[44]);
    struct Step {
        bool crowding;
        float turn;
        // Holds for the exact arithmetic of the placement: reordering a float expression there can
        // change it without any visible difference in the labels.
        std::uint64_t digest;
    };
    // Digests of the pass as it was before its labels were read and written
    // through one compact list.
    const Step steps[] = {{true, 0.0f, 0xf4b9cd39df861e07ULL},  {true, 0.0f, 0xf4b9cd39df861e07ULL},
                          {true, 0.01f, 0xe286c63a188ed090ULL}, {false, 0.01f, 0xc8a24b287f9ebd48ULL},
                          {false, 0.5f, 0x356a68aecf6f2fa3ULL}, {true, 0.5f, 0xd236637a9e16993fULL}};
    for (const Step& s : steps) {
        dsos->hideCloseTopics = s.crowding;
        if (s.turn != 0.0f) {
            // Moves one object in three, so a pass has to update some labels and leave others. A
            // turn of 0 leaves the scene alone, which is why the second step must repeat the first
            // digest. The fourth step places at the same turn as the third, so crowding is its
            // only change.
            for (int i = 0; i < count; i += 3) place(i, s.turn);
        }
        dsos->UpdateTopics();
        EXPECT_EQ(LabelsDigest(*dsos), s.digest) << "crowding " << s.crowding << ", turn " << s.turn;
    }
}

// A family left still keeps its labels as they are; every change of what
// placement reads besides the labels' own targets (field of view, pointer
// hit radius, container turn, scale, colour, a label recoloured from outside,
// an object moved, its brightness under the crowding rule) places them as a
// new family placed once in that state.
TEST_F(SkyLabels, StillLabelsFollowEveryChangeOfTheViewAsANewFamilyPlacesThem)
{
    view->target().focus().ClearElement();
    std::vector<DeepSpace::DSO*> all;
    for (int i = 0; i < 300; ++i) {
        const float a = static_cast<float>(i) * 0.37f;
        const float r = 0.02f * static_cast<float>(i % 50);
        DeepSpace::DSO* d = MakeDSO("NGC " + std::to_string(i), 0.0f, static_cast<float>(i % 13), false);
        d->radius().size(i % 11 == 0 ? 4.0f : 0.01f);
        d->radius().space(9);
        Place(*d, {std::cos(a) * r * 100.0f, std::sin(a) * r * 100.0f, i % 10 == 0 ? -100.0f : 100.0f});
        all.push_back(d);
    }
    pointer->elementOver.SetElement(all[43]);
    DSOTopics* still = MakeAllDSOsFamily();
    // Lives outside both lambdas because the turn given to the lasting family must also be given
    // to each new one.
    Plat::Quaternion turn = Plat::Quaternion::identity;
    // Builds a family in the present state, runs one pass and returns its digest as the expected
    // value. View, pointer and objects are shared, so only the family's own settings are copied. A
    // colour set on a single label is not copied; the lasting family must therefore return such a
    // label to its normal colour in its next pass.
    auto fresh = [&]() {
        DSOTopics* f = MakeAllDSOsFamily();
        f->hideCloseTopics = still->hideCloseTopics;
        f->topicScale = still->topicScale;
        f->topicColor = still->topicColor;
        f->transform().localRotation(turn);
        f->UpdateTopics();
        // Hidden labels count without their place: the lasting family may hold an old one from
        // when they were shown, while a new family never had it.
        const std::uint64_t digest = LabelsDigest(*f, true);
        // Removed at once, so the labels of one comparison are gone before the next family is
        // built.
        Plat::Object::DestroyImmediate(&f->sceneObject());
        return digest;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each one is applied on top of all those before it, so their order
    // matters and a failure may depend on an earlier entry.
    const Change changes[] = {
        {"nothing", [] {}},
        {"field of view", [&] { view->camera().SetFOVAndCenterPoint(40.0f, Plat::Vector2{0.0f, 0.0f}); }},
        {"hit radius", [&] { view->hitScreenPercent = 0.08f; }},
        {"container turn",
         [&] {
             turn = Plat::Quaternion::Euler({0.0f, 3.0f, 0.0f});
             still->transform().localRotation(turn);
         }},
        {"scale", [&] { still->topicScale = 1.5f; }},
        {"colour", [&] { still->topicColor = Plat::Color{0.5f, 0.6f, 0.7f, 1.0f}; }},
        {"label recoloured", [&] { still->SetTopicColorOf(all[21], Plat::Color{1.0f, 0.0f, 0.0f, 1.0f}); }},
        {"object moved", [&] { Place(*all[22], {5.0f, -3.0f, 100.0f}); }},
        // (Nothing hovered from here on: a hovered label is recoloured
        // after every pass, so it never keeps its results.)
        {"crowding",
         [&] {
             still->hideCloseTopics = true;
             pointer->elementOver.ClearElement();
         }},
        {"nothing again", [] {}},
        {"field of view, crowding", [&] { view->camera().SetFOVAndCenterPoint(50.0f, Plat::Vector2{0.0f, 0.0f}); }},
        // Two alone, in a part of the view no other label is near: the
        // brighter shows, then the other is made brighter.
        {"objects moved, crowding",
         [&] {
             // Half a unit apart, these two crowd each other. Their magnitudes follow from the
             // index modulo 13: object 2 has 2 and object 23 has 10, so object 2 shows first. The
             // next entry sets object 23 to 0, and the winner changes without anything having
             // moved.
             Place(*all[2], {34.0f, -38.0f, 100.0f});
             Place(*all[23], {34.5f, -38.0f, 100.0f});
         }},
        {"brightness, crowding", [&] { all[23]->appMag = 0.0f; }},
        {"label recoloured, crowding", [&] { still->SetTopicColorOf(all[25], Plat::Color{0.0f, 1.0f, 0.0f, 1.0f}); }},
    };
    // Lets the family settle first, so that the changes meet labels that already have results to
    // keep.
    for (int frame = 0; frame < 3; ++frame) still->UpdateTopics();
    for (const Change& c : changes) {
        c.apply();
        still->UpdateTopics();
        EXPECT_EQ(LabelsDigest(*still, true), fresh()) << c.what;
        // Settled again, then still as it is.
        still->UpdateTopics();
        EXPECT_EQ(LabelsDigest(*still, true), fresh()) << c.what << ", still";
    }
    // The brightness decided between the two alone.
    auto shown = [&](DeepSpace::DSO* d) {
        const int i = still->IndexOf(d);
        return i >= 0 && still->items[static_cast<std::size_t>(i)]->sceneObject().activeSelf();
    };
    // Without this check the digests could agree even if the pair had never crowded each other and
    // both labels were shown.
    EXPECT_FALSE(shown(all[2]));
    EXPECT_TRUE(shown(all[23]));
}

TEST(DSOTopicNames, LongSecondWordsBreakOntoNewLines)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // A word of six letters moves to a new line while "224" and "M1" stay behind their space. In
    // the fourth case the double space gives a single break and no empty line, and the later short
    // word stays on the second line. Single words and the empty name come back unchanged.
    const Case cases[] = {{"Andromeda Galaxy", "Andromeda\nGalaxy"},
                          {"NGC 224", "NGC 224"},
                          {"Orion", "Orion"},
                          {"Crab  Nebula M1", "Crab\nNebula M1"},
                          {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(DSOTopic::BreakName(c.in), c.out) << c.in;
}

TEST_F(SkyLabels, ConstellationLabelsFollowNameSourceAndMarkedTurnWhite)
{
    auto* group = Plat::SceneObject::Create("Stars")->AddComponent<Stars::StarsGroup>();
    Place(*group, {0, 0, 0}, 16);
    Stars::ConstellationsData& data = group->constellations.data;
    data.constellations.resize(2);
    data.constellations[0].latinName = "Orion";
    data.constellations[0].localizedPath = "c/ori";
    data.constellations[1].latinName = "Lyra";
    data.constellations[1].lineStarsApparentCenter = {0, 0, -1};  // behind the camera
    // Called after both entries are filled in, since it works on the data as it stands at that
    // moment.
    data.Link();
    Plat::Localization::Source source;
    source.name = "t";
    source.languages.push_back({"English", "en", {{"c/ori", "The Hunter"}}});
    Plat::Localization::Instance().AddSource(source);
    auto* family = Plat::SceneObject::Create("Constellations")->AddComponent<ConstellationTopics>();
    family->protoform = Template<ConstellationTopic>("CTemplate");
    family->poolType = ConstellationTopics::PoolType::Local;
    family->starsGroup = group;
    family->topicColor = Plat::Color::red;
    family->Init(*addon);
    family->UpdateTopics();
    ASSERT_EQ(family->topicIDs.size(), 2u);
    // Shows the Latin name although a translation is already registered, so the name source
    // decides and not the mere presence of a term.
    EXPECT_EQ(family->GetTopicID(0)->text()->text(), "Orion");
    EXPECT_TRUE(family->GetTopicID(0)->sceneObject().activeSelf());
    EXPECT_FALSE(family->GetTopicID(1)->sceneObject().activeSelf());
    data.nameSource = Stars::ConstellationsData::NameSource::Localized;
    // An index alone does not mark a constellation: the pointer must also be over the group that
    // holds it, which the next line provides.
    group->constellations.constellationIDOver = 0;
    pointer->elementOver.SetElement(group);
    family->UpdateTopics();
    EXPECT_EQ(family->GetTopicID(0)->text()->text(), "The Hunter");
    EXPECT_EQ(family->GetTopicID(0)->text()->color(), Plat::Color::white);
    // With the group out of the view there is nothing left to label, and the labels are removed,
    // not just hidden.
    group->view = nullptr;
    family->UpdateTopics();
    EXPECT_TRUE(family->items.empty());
}

TEST_F(SkyLabels, CompassLabelsStandOnTheHorizonAndFollowSecondarySwitch)
{
    using D = CardinalDirectionTopics::Direction;
    struct Case {
        D d;
        Plat::Vector3 p;
        const char* path;
    };
    const Case cases[] = {{D::N, {0, 0, 1}, "basics/dirs/north"},
                          {D::E, {1, 0, 0}, "basics/dirs/east"},
                          {D::S, {0, 0, -1}, "basics/dirs/south"},
                          {D::W, {-1, 0, 0}, "basics/dirs/west"},
                          {static_cast<D>(12), {0, 0, 1}, ""}};
    // North is +z and east is +x, each at distance 1. The value 12 lies beyond the eight
    // directions and falls back to the place of north, but with an empty path, so it gets no name.
    for (const Case& c : cases) {
        const Plat::Vector3 p = CardinalDirectionTopics::GetTopicLocalPosition(c.d);
        EXPECT_NEAR((p - c.p).magnitude(), 0.0f, 1e-5f) << c.path;
        EXPECT_EQ(CardinalDirectionTopics::GetLocalizedPath(c.d), c.path);
    }
    Plat::Localization::Source source;
    source.name = "t";
    source.languages.push_back({"English", "en", {{"basics/dirs/north", "N"}, {"basics/dirs/east", "E"}}});
    // German has a term for east alone, which is enough because east is the label compared after
    // the switch.
    source.languages.push_back({"German", "de", {{"basics/dirs/east", "O"}}});
    Plat::Localization::Instance().AddSource(source);
    // The compass must sit below an object that carries an element; the orphan at the end shows
    // what happens without one.
    Plat::SceneObject* compassObject = Plat::SceneObject::Create("Compass", &root->sceneObject());
    auto* compass = compassObject->AddComponent<CardinalDirectionTopics>();
    compass->poolType = CardinalDirectionTopics::PoolType::Local;
    Place(*root, {0, 0, 10});
    compass->UpdatePass();
    ASSERT_EQ(compass->items.size(), 8u);
    // The object's name uses a fixed code and stays apart from the displayed text, which follows
    // the language.
    EXPECT_EQ(compass->items[1]->sceneObject().name, "Topic_E");
    EXPECT_EQ(compass->items[1]->text(), "E");
    Plat::Localization::Instance().CurrentLanguageCode("de");
    // The change of language reaches existing labels with the next pass.
    compass->UpdatePass();
    EXPECT_EQ(compass->items[1]->text(), "O");
    compass->enableSecondaryDirections = false;
    compass->UpdatePass();
    // The four main directions come first in the list, so dropping the secondary ones leaves the
    // indices of the others as they were.
    EXPECT_EQ(compass->items.size(), 4u);
    const float scale = compass->items[0]->transform().localScale().x;
    // The expected scale contains no term for the root's distance of 10.
    EXPECT_NEAR(scale, view->textDPIScreenScale * 2.0f * view->camera().tan, 1e-6f);

    auto* orphan = Plat::SceneObject::Create("Orphan")->AddComponent<CardinalDirectionTopics>();
    orphan->UpdatePass();
    EXPECT_TRUE(logs.Contains("FixedPositionTopics needs to have element as parent"));
}

}  // namespace Caelix::ViewAddons::Tests

namespace Caelix::ViewAddons::Tests {

TEST_F(SkyLabels, CompassTermsExistInEveryShippedLanguage)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    // Reads the real term files from the source tree, so the test needs that folder at run time
    // and fails at once if it cannot be loaded.
    ASSERT_TRUE(loc.LoadFolder(std::string(CAELIX_SOURCE_DIR) + "/content/terms"));
    struct Case {
        const char* code;
        const char* north;
        const char* east;
    };
    const Case cases[] = {{"en", "N", "E"}, {"de", "N", "O"}, {"fa", "شمال", "شرق"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(loc.CurrentLanguageCode(c.code)) << c.code;
        EXPECT_EQ(loc.GetTranslation("basics/dirs/north"), c.north) << c.code;
        EXPECT_EQ(loc.GetTranslation("basics/dirs/east"), c.east) << c.code;
        // The wording of this term is left open; it only has to exist in each of the three
        // languages.
        EXPECT_FALSE(loc.GetTranslation("sky/galactic_center").empty()) << c.code;
    }
}

TEST_F(SkyLabels, SunLabelIsNamedByItsTermInEveryShippedLanguage)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    ASSERT_TRUE(loc.LoadFolder(std::string(CAELIX_SOURCE_DIR) + "/content/terms"));
    auto* bodies = Plat::SceneObject::Create("Bodies")->AddComponent<BodyTopics>();
    bodies->protoform = Template<BodyTopic>("BodyTemplate");
    bodies->poolType = BodyTopics::PoolType::Local;
    bodies->Init(*addon);
    // Creates the label directly, without a pass, so nothing but the explicit call below refreshes
    // its name.
    BodyTopic* label = bodies->CreateTopicID(root);  // the star "sun"
    ASSERT_NE(label, nullptr);
    struct Case {
        const char* code;
        const char* name;
    };
    for (const Case c : {Case{"en", "Sun"}, Case{"de", "Sonne"}, Case{"fa", "خورشید"}}) {
        ASSERT_TRUE(loc.CurrentLanguageCode(c.code)) << c.code;
        // Needed after each switch: the text would otherwise still hold the name from the language
        // before.
        label->UpdateTargetName();
        ASSERT_NE(label->text(), nullptr);
        EXPECT_EQ(label->text()->text(), c.name) << c.code;
    }
}

}  // namespace Caelix::ViewAddons::Tests
