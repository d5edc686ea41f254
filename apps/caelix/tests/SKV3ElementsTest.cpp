// The registry of the main scene's named elements: filled from the engine's
// elements, the planets in order (inner and outer), the Earth's Moon, the
// dwarf planets, the star group with its target on key 0, and an unknown id
// logged, not found.

#include "app/shell/SKV3Elements.h"
#include "apps/caelix/tests/MainSceneFixture.h"
#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

namespace Caelix::Program::Tests {
namespace {

TEST_F(MainSceneTest, SKV3ElementsNamesTheMainScenesBodiesAndLogsAnUnknownId)
{
    ASSERT_TRUE(Load());
    host.Step(3);
    auto* registry = host.scene().CreateObject("Elements")->AddComponent<SKV3::SKV3Elements>();
    registry->Init(engine);
    ASSERT_FALSE(registry->elements.empty());
    const char* planetIds[] = {"mercury", "venus", "earth", "mars", "jupiter", "saturn", "uranus", "neptune"};
    ASSERT_EQ(registry->planets.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        ASSERT_NE(registry->planets[i], nullptr) << planetIds[i];
        EXPECT_EQ(registry->planets[i]->id, planetIds[i]);
    }
    EXPECT_EQ(registry->earth.get(), registry->planets[2].get());
    EXPECT_EQ(registry->planetsInner.size(), 4u);
    EXPECT_EQ(registry->planetsInner[3].get(), registry->mars.get());
    EXPECT_EQ(registry->planetsOuter[0].get(), registry->jupiter.get());
    ASSERT_NE(registry->moon, nullptr);
    EXPECT_EQ(registry->moon->id, "moon");
    ASSERT_NE(registry->pluto, nullptr);
    EXPECT_EQ(registry->dwarfs.size(), 5u);
    EXPECT_TRUE(registry->belts.empty());
    ASSERT_NE(registry->stars, nullptr);
    const ElementTarget& sun = registry->sunTarget();
    EXPECT_EQ(sun.dataType, ElementTarget::Type::Group);
    EXPECT_EQ(sun.group.get(), registry->stars.get());
    EXPECT_EQ(sun.groupKey, 0);
    EXPECT_EQ(&registry->sunTarget(), &sun) << "made once";

    EXPECT_EQ(SKV3::SKV3Elements::GetElementByID(registry->elements, "vulcan"), nullptr);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "element id[vulcan] not found!"));
}

}  // namespace
}  // namespace Caelix::Program::Tests
