// The catalogue stars of the main scene made as bodies: the scene's Sun
// stands as star 0, and a near star comes from the star template with its
// model, its companion on its orbit.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "engine/Body.h"
#include "engine/PathLine.h"
#include "orbits/CalcElliptic.h"
#include "render/ModelStar.h"
#include "sky/StarsGroup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Caelix::Program::Tests {
namespace {

TEST_F(MainSceneTest, NearStarsBecomeStarBodiesFromTheTemplateBesideTheScenesSun)
{
    // The catalogue the program reads, as it reads it.
    struct CatalogueFile {
        CatalogueFile() { Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE; }
        ~CatalogueFile() { Stars::StarsGroup::CatalogueFile().clear(); }
    } catalogue;
    ASSERT_TRUE(Load());
    host.Step(2);
    Plat::SceneObject* object = host.scene().Find("Main/Elements/Stars");
    ASSERT_NE(object, nullptr);
    auto* group = object->GetComponent<Stars::StarsGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_GT(group->stars.data.starCount(), 1000);
    // In the solar system the Sun is clipped near: the scene's own Sun is
    // star 0, no second Sun is made.
    Plat::SceneObject* sunObject = host.scene().Find("Main/Elements/sun");
    ASSERT_NE(sunObject, nullptr);
    EXPECT_EQ(group->GetCreatedKeyChild(0), sunObject->GetComponent<Body>());
    EXPECT_TRUE(group->genericStarSystem.stars.empty());

    const std::vector<int>& hips = group->stars.data.starHIPIDs;
    const int sirius = static_cast<int>(std::find(hips.begin(), hips.end(), 32349) - hips.begin());
    ASSERT_LT(sirius, group->stars.data.starCount());
    const int caller = 0;
    Element* e = group->GetOrCreateKeyChild(sirius, view, &caller);
    ASSERT_NE(e, nullptr);
    Body* star = e->body();
    ASSERT_NE(star, nullptr);
    EXPECT_NE(dynamic_cast<ModelStar*>(star->modelPlanet.get()), nullptr);
    EXPECT_EQ(star->type, Body::BodyType::Star);
    ASSERT_FALSE(star->childs.empty());
    Body* companion = star->childs[0]->body();
    ASSERT_NE(companion, nullptr);
    EXPECT_NE(dynamic_cast<ModelStar*>(companion->modelPlanet.get()), nullptr);
    EXPECT_NE(companion->modelPlanet.get(), star->modelPlanet.get());
    ASSERT_NE(companion->calc()->elliptic(), nullptr);
    host.Step(3);
    EXPECT_EQ(group->GetCreatedKeyChild(sirius), e);
    // The companion draws its orbit beside it, under its star.
    PathLine* path = companion->pathLine.get();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->parentTarget().GetElement(), star);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
    // Let go: removed in the next frames, its bodies pooled.
    group->RemoveKeyChildCaller(&caller);
    host.Step(2);
    EXPECT_EQ(group->GetCreatedKeyChild(sirius), nullptr);
    EXPECT_EQ(group->genericStarSystem.starsPool.size(), 2u);
    ASSERT_EQ(group->genericStarSystem.pathLinesPool.size(), 1u);
    EXPECT_EQ(path->sceneObject().name, "PoolPathLine");
    EXPECT_TRUE(star->childs.empty());
    // Asked again: the pooled bodies and path line come back.
    Element* again = group->GetOrCreateKeyChild(sirius, view, &caller);
    ASSERT_NE(again, nullptr);
    host.Step(1);
    EXPECT_TRUE(group->genericStarSystem.starsPool.empty());
    EXPECT_TRUE(group->genericStarSystem.pathLinesPool.empty());
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
