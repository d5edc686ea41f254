// The engine's set-up: the required references, the single live engine, the
// order of the steps and what they leave behind.

#include "engine/tests/EngineTestKit.h"

#include "engine/CaelixBundleExternal.h"
#include "engine/ElementGroup.h"
#include "platform/core/Time.h"
#include "startup/base/BodyBundleLoader.h"
#include "startup/base/ProjectSwitcher.h"
#include "ui/base/BidixSwitcher.h"

namespace Caelix::EngineTests {
namespace {

using Plat::LogLevel;

// All cases run on one engine. That works because a refused set-up does not register the instance,
// and the loop puts the references back after each case.
TEST_F(EngineFixture, MissingReferenceEndsSetUpWithItsMessage)
{
    struct Case {
        const char* message;
        void (*clear)(Engine&);
    } cases[] = {
        {"Date Missing!", [](Engine& e) { e.date = nullptr; }},
        {"Geo Missing!", [](Engine& e) { e.geo = nullptr; }},
        {"View Missing!", [](Engine& e) { e.view = nullptr; }},
        // Tested in order: the first missing one is reported alone.
        {"Date Missing!",
         [](Engine& e) {
             // Two references are missing here, yet the error count below must stay 1: the checks
             // stop at the date and never get to the view.
             e.date = nullptr;
             e.view = nullptr;
         }},
    };
    for (const Case& c : cases) {
        Plat::Ref<Date> d = engine->date;
        Plat::Ref<Geo> g = engine->geo;
        Plat::Ref<View> v = engine->view;
        c.clear(*engine);
        log->Clear();
        // Moves the frame count on, so that initFrame has to come from this attempt and cannot be
        // left over from the previous case. The frame is recorded even when set-up is refused.
        host->Step(3);
        engine->InitEngine(true);
        EXPECT_TRUE(log->Contains(LogLevel::Error, c.message)) << c.message;
        EXPECT_EQ(log->Count(LogLevel::Error), 1u) << log->Dump();
        EXPECT_EQ(engine->initFrame, static_cast<int>(Plat::Time::frameCount()));
        EXPECT_EQ(Engine::Instance(), nullptr);
        // An active view and an unset validateDate show that set-up stopped before changing
        // either; a set-up that passes the checks without starting hides the view and sets
        // validateDate.
        EXPECT_TRUE(view->gameObject().activeSelf());
        EXPECT_FALSE(date->validateDate);
        engine->date = d;
        engine->geo = g;
        engine->view = v;
    }
    // An engine whose set-up stopped never steps.
    const double jd = date->jd;
    // The clock is told to play, yet five frames must leave jd exactly equal: it does not advance
    // without an engine that finished its set-up.
    date->SetPlayType(Date::PlayType::Play);
    date->Play(3600.0f);
    host->Step(5);
    EXPECT_EQ(date->jd, jd);
}

TEST_F(EngineFixture, SecondEngineIsRefusedAndTheFirstStaysInCharge)
{
    engine->InitEngine(true);
    ASSERT_EQ(Engine::Instance(), engine);
    Plat::SceneObject* other = host->CreatePath("Other");
    Engine* second = other->AddComponent<Engine>();
    // The second engine gets all three references, so its refusal can only come from the instance
    // check and not from a "Missing!" error.
    second->date = date;
    second->geo = geo;
    second->view = view;
    // The first engine has already logged its start; without this clear the check that no
    // StartEngine line appears would fail.
    log->Clear();
    second->Activate();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Another Caelix Instance is already running!"));
    EXPECT_EQ(Engine::Instance(), engine);
    EXPECT_FALSE(log->Contains("___Engine StartEngine()"));

    // Once the first engine's object is gone, a new one takes over.
    Plat::Object::DestroyImmediate(engineObject);
    // The instance is released during the destroy itself, with no frame stepped in between. That
    // is what frees the place for another engine.
    EXPECT_EQ(Engine::Instance(), nullptr);
}

// InitEngine(false) does all the preparation but leaves the view hidden; StartEngine then shows it
// and runs the first update.
TEST_F(EngineFixture, SetUpWithoutStartLeavesTheViewInactiveUntilStartEngine)
{
    auto* maker = engineObject->AddComponent<CountingMaker>();
    engine->satellitesMaker = maker;
    // Set to something other than Actual, so the check below proves that set-up resets the play
    // type.
    date->SetPlayType(Date::PlayType::Pause);
    host->Step(2);

    engine->InitEngine(false);
    EXPECT_EQ(Engine::Instance(), engine);
    EXPECT_EQ(engine->initFrame, 2);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_TRUE(view->initDone());
    EXPECT_EQ(date->playType, Date::PlayType::Actual);
    EXPECT_TRUE(static_cast<bool>(date->validateDate));
    EXPECT_TRUE(geo->initDone);
    EXPECT_EQ(maker->created, 1);
    EXPECT_EQ(BidixSwitcher::Instance()->updateType, BidixSwitcher::UpdateType::Auto);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "___Engine Init()"));
    EXPECT_FALSE(log->Contains("___Engine StartEngine()"));
    // The fixture sets only the parent target of earth. The child list of sun is filled by set-up
    // from that target.
    EXPECT_EQ(ChildIds(*sun), "earth");

    int updates = 0;
    // Added after set-up, so the single update counted comes from StartEngine itself, at once and
    // without a frame step.
    view->onUpdateView_Start.Add([&updates] { ++updates; });
    engine->StartEngine();
    EXPECT_TRUE(log->Contains(LogLevel::Info, "___Engine StartEngine()"));
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(updates, 1);
}

// Activate enables the component, shows the specials and runs set-up with start. Deactivate hides
// the specials and disables the component, but the engine's object stays active.
TEST_F(EngineFixture, ActivateShowsSpecialsAndStartsDeactivateOnlyDisables)
{
    engine->enabled(false);
    engine->Activate();
    EXPECT_TRUE(engine->enabled());
    EXPECT_TRUE(special->activeSelf());
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_TRUE(log->Contains("___Engine StartEngine()"));

    engine->Deactivate();
    EXPECT_FALSE(engine->enabled());
    EXPECT_FALSE(special->activeSelf());
    EXPECT_TRUE(engineObject->activeSelf());
}

// The two entries differ in source as well as resolution. Set-up removes the download entry from
// the loader's own list, and the remaining 128 tells which one survived.
TEST_F(EngineFixture, BodyPackagesRegisteredForDownloadAreDroppedAtSetUp)
{
    BodyBundleLoader* bundles = BodyBundleLoader::Instance();
    ASSERT_NE(bundles, nullptr);
    bundles->bundleSources = {{"Bodies/android_earth_9999.bundle", 1, BodyBundleLoader::Source::DownloadFromCloud},
                              {"Bodies/android_earth_128.bundle", 1, BodyBundleLoader::Source::StreamingAssets}};
    engine->InitEngine(false);
    ASSERT_EQ(bundles->bundleSources.size(), 1u);
    EXPECT_EQ(bundles->bundleSources[0].resolution, 128);
}

// ---- Element checks ------------------------------------------------------------------------

TEST_F(EngineFixture, EqualIdsAreReportedOncePerIdAndTheElementsStay)
{
    DatedBody* a = MakeBody("twin", holder);
    DatedBody* b = MakeBody("twin", holder);
    DatedBody* c = MakeBody("twin", holder);
    // MakeBody names each object after its id, so all three would be called "twin". Distinct names
    // let the message show which two elements it reports.
    a->sceneObject().name = "A";
    b->sceneObject().name = "B";
    c->sceneObject().name = "C";
    engine->InitEngine(false);
    const auto lines = log->Lines();
    std::vector<std::string> pairs;
    for (const auto& l : lines)
        if (l.message.rfind("Error - Two Elements Have Same ID", 0) == 0) pairs.push_back(l.message);
    // Three elements form three pairs, but one line is expected per id: it names the first two in
    // scene order and gives the total of 3.
    ASSERT_EQ(pairs.size(), 1u) << log->Dump();
    EXPECT_EQ(pairs[0], "Error - Two Elements Have Same ID : id[twin] name1[A] name2[B] (3 elements share it)");
    EXPECT_EQ(Engine::Instance(), engine);
    EXPECT_TRUE(c->gameObject().activeSelf());
}

TEST_F(EngineFixture, EmptyIdsInvalidParentsAndDoubleChildrenAreLoggedAndSetUpGoesOn)
{
    DatedBody* blank = MakeBody("", holder);
    DatedBody* orphan = MakeBody("orphan", holder);
    Plat::SceneObject* gone = Plat::SceneObject::Create("gone", holder);
    orphan->parentTarget().SetElement(gone->AddComponent<Element>());
    // SetElement runs first and only the pointer is cleared afterwards, which leaves a target that
    // was given a parent but no longer has one.
    orphan->parentTarget().element = nullptr;  // its parent element no longer exists
    DatedBody* moon = MakeBody("moon", &earth->sceneObject());
    moon->parentTarget().SetElement(static_cast<Element*>(earth));
    earth->childs.emplace_back(moon);  // already linked by hand
    (void)blank;

    engine->InitEngine(false);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Error - Element Has Empty ID : Element[]")) << log->Dump();
    EXPECT_EQ(log->CountContaining("Error - Invalid Element ParentTarget : Element[orphan] element.parentTarget: "),
              1u);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Error - Assigning Same Child Twice : Element[moon] Parent[earth]"));
    // The double link is reported but not prevented: set-up still appends moon to the entry made
    // by hand, so the list holds it twice.
    EXPECT_EQ(ChildIds(*earth), "moon,moon");
    EXPECT_EQ(Engine::Instance(), engine);
}

TEST_F(EngineFixture, ChildrenAreLinkedInSceneOrderIncludingInactiveOnesAndGroupKeys)
{
    DatedBody* mercury = MakeBody("mercury", holder);
    DatedBody* venus = MakeBody("venus", holder);
    venus->sceneObject().SetActive(false);
    mercury->parentTarget().SetElement(static_cast<Element*>(sun));
    venus->parentTarget().SetElement(static_cast<Element*>(sun));
    Plat::SceneObject* groupObject = Plat::SceneObject::Create("stars", holder);
    auto* group = groupObject->AddComponent<ElementGroup>();
    group->id = "stars";
    DatedBody* planet = MakeBody("planetB", holder);
    planet->parentTarget().SetElement(group, 7);

    engine->InitEngine(false);
    // Earth comes first because it lies under sun in the scene, ahead of mercury and venus in the
    // holder. Venus is linked although its object is inactive.
    EXPECT_EQ(ChildIds(*sun), "earth,mercury,venus");
    // Parked under the key until the key's member exists.
    ASSERT_EQ(group->childsOfKey.count(7), 1u);
    // The count is asserted before this access because operator[] on a map would itself create an
    // empty entry for 7.
    ASSERT_EQ(group->childsOfKey[7].size(), 1u);
    EXPECT_EQ(group->childsOfKey[7][0].get(), planet);
}

// A package attaches to the nearest element above it, and only when its list names the current
// edition. An empty list matches no edition.
TEST_F(EngineFixture, ContentPackagesAttachOnlyInListedEditions)
{
    ProjectSwitcher::Instance()->project = ProjectSwitcher::Project::VR;
    auto addBundle = [](Plat::SceneObject* parent, const char* name, std::vector<ProjectSwitcher::Project> editions) {
        auto* b = Plat::SceneObject::Create(name, parent)->AddComponent<CaelixBundleExternal>();
        b->availableProjects = std::move(editions);
        return b;
    };
    Plat::SceneObject* deep = Plat::SceneObject::Create("deep", &earth->sceneObject());
    // The package below sits under an inactive object that is not an element, so the search must
    // include inactive objects and climb past this one to earth.
    deep->SetActive(false);
    CaelixBundleExternal* listed =
        addBundle(deep, "listed", {ProjectSwitcher::Project::SKV3, ProjectSwitcher::Project::VR});
    addBundle(&earth->sceneObject(), "other", {ProjectSwitcher::Project::SKV3});
    addBundle(&earth->sceneObject(), "none", {});
    // Listed for the right edition but with no element above it, so it attaches nowhere and set-up
    // carries on.
    addBundle(holder, "noElement", {ProjectSwitcher::Project::VR});

    engine->InitEngine(false);
    ASSERT_EQ(earth->externalBundles.size(), 1u);
    EXPECT_EQ(earth->externalBundles[0].get(), listed);
    // Sun is also above the listed package, but earth is nearer and takes it alone.
    EXPECT_TRUE(sun->externalBundles.empty());
}

}  // namespace
}  // namespace Caelix::EngineTests
