// The add-on list: preparation, the interaction-mode switch and the active
// add-ons text.

#include "view_addons/tests/AddonsTestKit.h"

namespace Caelix::ViewAddons::Tests {
namespace {

using ListTest = AddonsTest;

// With two references skipped, the single error names the one checked first: skipping
// positionLines and selectionBox together must report only the selection box.
TEST_F(ListTest, MissingReferenceIsReportedInCheckOrderAndLeavesListEmpty)
{
    struct Case {
        std::initializer_list<std::string_view> skip;
        const char* message;
    };
    // The selection box is checked before the position lines, the search
    // pointer after the automatic ambient light.
    const Case cases[] = {
        {{"searchPointer"}, "SearchPointerAddon Missing!"},
        {{"positionLines", "selectionBox"}, "SelectionBox Missing!"},
        {{"searchPointer", "bodyDrag"}, "SearchPointerAddon Missing!"},
        {{"bodyDrag"}, "BodyDragAddon Missing!"},
    };
    for (const Case& c : cases) {
        logs.Clear();
        BuildList(c.skip);
        // A completed Init would switch the orbit mode off, so finding it still active and not
        // initialised below shows that the failed Init left it alone.
        orbit->sceneObject().SetActive(true);
        list->Init();
        EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, c.message)) << c.message;
        EXPECT_EQ(logs.Count(Plat::LogLevel::Error), 1u);
        EXPECT_TRUE(list->all.empty());
        EXPECT_FALSE(orbit->initDone);
        EXPECT_TRUE(orbit->sceneObject().activeSelf());
        EXPECT_EQ(list->SerializeActiveAddons(), "");
    }
}

TEST_F(ListTest, InitSwitchesEveryMemberOffAndUnsubscribed)
{
    BuildList();
    view->InitView(*engine);
    // InitView has already prepared this list, as the next test shows, so this call is itself a
    // repeat.
    list->Init();
    // The full list is the 16 add-ons plus the 4 interaction modes, with look and orbit at the
    // front.
    ASSERT_EQ(list->all.size(), 20u);
    ASSERT_EQ(list->addons.size(), 16u);
    ASSERT_EQ(list->interacts.size(), 4u);
    EXPECT_EQ(list->all[0], look);
    EXPECT_EQ(list->all[1], orbit);
    EXPECT_EQ(list->all[14], ambient);
    for (ViewAddon* a : list->all) {
        EXPECT_TRUE(a->initDone);
        EXPECT_FALSE(a->registered);
        EXPECT_FALSE(a->sceneObject().activeSelf());
    }
    EXPECT_TRUE(view->onUpdateView_Start.Empty());
    EXPECT_TRUE(view->onUpdateView_AfterLightsReady.Empty());
    // A second Init changes nothing.
    list->interactLook->sceneObject().SetActive(true);
    // look has just been switched on, and preparing the members again would switch it off as in
    // the loop above. Staying registered shows that the work is not redone.
    list->Init();
    EXPECT_TRUE(look->sceneObject().activeSelf());
    EXPECT_TRUE(look->registered);
}

TEST_F(ListTest, ViewSetUpPreparesItsListAsItsLastStep)
{
    BuildList();
    view->InitView(*engine);
    EXPECT_TRUE(list->initDone);
    ASSERT_EQ(list->all.size(), 20u);
    for (ViewAddon* a : list->all) EXPECT_TRUE(a->initDone);
    // Another view's set-up leaves this list alone.
    BuildList();
    // The rebuilt list starts unprepared and belongs to `view`, so initDone would turn true only
    // if this set-up reached a list that is not its own.
    auto* other = Plat::SceneObject::Create("OtherView")->AddComponent<View>();
    other->pointerEvents = pointer;
    other->target().focus().SetElement(earth);
    other->InitView(*engine);
    EXPECT_FALSE(list->initDone);
}

TEST_F(ListTest, SetInteractSwitchesModesAndResetsOnlyTheNewlyActive)
{
    BuildList();
    Start(look);
    EXPECT_TRUE(look->registered);
    EXPECT_EQ(view->onUpdateView_Start.Count(), 1u);
    // Both fields get the opposite of what is expected after the switch, so the checks cannot pass
    // on leftover values.
    look->reset = false;
    orbit->distLogRemain = 1.0f;

    list->SetInteract(orbit);
    EXPECT_FALSE(look->sceneObject().activeSelf());
    EXPECT_FALSE(look->registered);
    EXPECT_TRUE(look->reset);  // marked for its next run
    EXPECT_TRUE(orbit->registered);
    EXPECT_FALSE(orbit->reset);
    EXPECT_EQ(orbit->distLogRemain, 0.0f);  // reset at once
    // Still one handler: look's was removed when orbit's was added.
    EXPECT_EQ(view->onUpdateView_Start.Count(), 1u);

    // orbit is already active, so asking for it again must not drop a zoom in progress.
    orbit->distLogRemain = 1.0f;
    list->SetInteract(orbit);
    EXPECT_EQ(orbit->distLogRemain, 1.0f);  // nothing reset the second time

    ViewInteract* both[] = {look, orbit};
    list->SetInteract(std::span<ViewInteract* const>(both));
    EXPECT_TRUE(look->sceneObject().activeSelf());
    EXPECT_TRUE(orbit->sceneObject().activeSelf());
    list->ClearInteracts();
    for (ViewInteract* m : list->interacts) EXPECT_FALSE(m->sceneObject().activeSelf());
    list->SetInteract(static_cast<ViewInteract*>(nullptr));
    for (ViewInteract* m : list->interacts) EXPECT_FALSE(m->registered);
}

TEST_F(ListTest, ActiveAddonsTextRoundTrips)
{
    BuildList();
    Start(nullptr);
    list->EnableAllAddons();
    list->SetInteract(orbit);
    const std::string text = list->SerializeActiveAddons();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the active mode is written ahead of the add-ons.
    EXPECT_EQ(text.rfind("Caelix.ViewAddons.ViewInteractOrbit|Caelix.ViewAddons.BodiesEnabler|", 0), 0u) << text;
    EXPECT_NE(text.find("|Caelix.ViewAddons.AutoAmbient|"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - std::string("|Caelix.ViewAddons.BodyDrag").size()),
              "|Caelix.ViewAddons.BodyDrag");
    // Bars stand only between names, so 16 add-ons and the orbit mode give 17 names and 16 bars.
    std::size_t bars = 0;
    for (char ch : text) bars += ch == '|';
    EXPECT_EQ(bars, 16u);  // 17 names

    list->DisableAll();
    // Starting from the other mode makes the text do both jobs: switch orbit on and switch look
    // off.
    list->SetInteract(look);
    list->DeserializeActiveAddons(text);
    EXPECT_EQ(list->SerializeActiveAddons(), text);
    EXPECT_FALSE(look->sceneObject().activeSelf());

    list->DeserializeActiveAddons("Caelix.ViewAddons.AutoAmbient");
    EXPECT_EQ(list->SerializeActiveAddons(), "Caelix.ViewAddons.AutoAmbient");
    EXPECT_TRUE(ambient->registered);
    // Empty pieces and unknown names are skipped without stopping the names after them.
    list->DeserializeActiveAddons("||Unknown.Name|Caelix.ViewAddons.ViewInteractLook|");
    EXPECT_EQ(list->SerializeActiveAddons(), "Caelix.ViewAddons.ViewInteractLook");
    list->DeserializeActiveAddons("");
    EXPECT_EQ(list->SerializeActiveAddons(), "");
}

TEST_F(ListTest, ModeSwitchedOnInsideStartEventRunsFromNextUpdate)
{
    BuildList();
    Start(look);
    int orbitRuns = 0;
    // The count is taken before the switch. In the first frame orbit is not yet registered, so
    // nothing is added; in the second it is, which gives 1. By then the event holds this handler
    // and orbit's, look's having gone.
    view->onUpdateView_Start += {this, [&] {
                                     if (orbit->registered) ++orbitRuns;
                                     list->SetInteract(orbit);
                                 }};
    Frame();
    EXPECT_TRUE(orbit->registered);
    // The handler list was taken before the switch.
    EXPECT_EQ(view->onUpdateView_Start.Count(), 2u);
    Frame();
    EXPECT_EQ(orbitRuns, 1);
}

}  // namespace
}  // namespace Caelix::ViewAddons::Tests
