// The view settings in the main scene: their defaults reach the add-ons at
// start, the user's saved slot is read at start, and a still scene stops
// recomputing once the settings settle.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "app/SKV3Options.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "sky/StarsGroup.h"
#include "view_addons/BodiesEnabler.h"
#include "view_addons/DSOEnabler.h"
#include "view_addons/PathLineVisibility.h"
#include "view_addons/ViewAddonsList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Caelix::Program::Tests {
namespace {

TEST_F(MainSceneTest, TheSettingsDefaultsReachTheAddonsAtStart)
{
    ASSERT_TRUE(Load());
    host.Step(3);
    SKV3::SKV3Options* options = engine->options.get();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->initDone);
    auto* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    // The scale grid on, the position lines and the body drag off (the
    // presets show them where they belong).
    EXPECT_TRUE(list->groundGrid->sceneObject().activeSelf());
    EXPECT_FALSE(list->positionLines->sceneObject().activeSelf());
    EXPECT_FALSE(list->bodyDrag->sceneObject().activeSelf());
    auto* paths = dynamic_cast<ViewAddons::PathLineVisibility*>(list->pathLineVisibility.get());
    ASSERT_NE(paths, nullptr);
    EXPECT_TRUE(paths->allow);
    EXPECT_FALSE(paths->allowDistant);
    auto* dso = dynamic_cast<ViewAddons::DSOEnabler*>(list->dsoEnabler.get());
    ASSERT_NE(dso, nullptr);
    EXPECT_TRUE(dso->disableMessierObjects);
    auto* bodies = dynamic_cast<ViewAddons::BodiesEnabler*>(list->bodiesEnabler.get());
    ASSERT_NE(bodies, nullptr);
    const auto off = [&](Body::BodyType t) {
        return std::find(bodies->disableTypes.begin(), bodies->disableTypes.end(), t) != bodies->disableTypes.end();
    };
    EXPECT_TRUE(off(Body::BodyType::Comet));
    EXPECT_TRUE(off(Body::BodyType::Spacecraft));
    EXPECT_FALSE(off(Body::BodyType::Planet));
    ASSERT_NE(view->elementsAll.starsGroup, nullptr);
    EXPECT_TRUE(view->elementsAll.starsGroup->stars.enableParticles);
    EXPECT_TRUE(view->elementsAll.starsGroup->constellations.enableAsterismLines);
    EXPECT_FALSE(view->elementsAll.starsGroup->constellations.enableBoundaryLines);

    // Settled, the settings report no change and a still view stops.
    host.Step(120);
    EXPECT_FALSE(options->changed);
    int updates = 0;
    view->onUpdateView_Start.Add([&] { ++updates; });
    host.Step(30);
    EXPECT_LE(updates, 2);  // the real-time clock's once-a-second change at most
    // A change passes the gate at once.
    updates = 0;
    options->showComets.v(true);
    host.Step(1);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(options->changed);
    EXPECT_FALSE(off(Body::BodyType::Comet));
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(MainSceneTest, TheSavedSlotIsReadAtStart)
{
    Plat::PlayerPrefs::SetString(SKV3::SKV3Options::SavedOptionsKey, "showPathLines=False|showScaleGrid=False");
    ASSERT_TRUE(Load());
    host.Step(3);
    auto* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->groundGrid->sceneObject().activeSelf());
    auto* paths = dynamic_cast<ViewAddons::PathLineVisibility*>(list->pathLineVisibility.get());
    ASSERT_NE(paths, nullptr);
    EXPECT_FALSE(paths->allow);
    Plat::PlayerPrefs::DeleteKey(SKV3::SKV3Options::SavedOptionsKey);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
