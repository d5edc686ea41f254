// The star field of the main scene across frames the engine recomputes: a
// view that stays keeps the last cull and the uploaded mesh, a turned view
// walks the stars again, and what a kept cull shows is what a fresh walk of
// the same view shows.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "platform/math/Quaternion.h"
#include "sky/StarsGroup.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

struct StarMesh {
    std::vector<Plat::Vector3> vertices;
    std::vector<Plat::Vector2> uv;
    std::vector<Plat::Color> colors;
    bool operator==(const StarMesh&) const = default;
};

StarMesh CopyOf(const Plat::MeshData& m) { return StarMesh{m.vertices, m.uv, m.colors}; }

TEST_F(MainSceneTest, AStillViewKeepsTheStarCullAndATurnedViewWalksAgain)
{
    struct CatalogueFile {
        CatalogueFile() { Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE; }
        ~CatalogueFile() { Stars::StarsGroup::CatalogueFile().clear(); }
    } catalogue;
    ASSERT_TRUE(Load());
    // Every frame recomputed, as when something else in the scene moves.
    engine->autoUpdateOnlyOnChange = false;
    std::vector<ViewAddons::ViewInteractOrbit*> orbits;
    for (std::size_t i = 0; i < host.scene().rootCount(); ++i)
        host.scene().GetRoot(i)->GetComponentsInChildren<ViewAddons::ViewInteractOrbit>(true, orbits);
    for (ViewAddons::ViewInteractOrbit* orbit : orbits)
        orbit->rotateTowardsCenter = ViewAddons::ViewInteractOrbit::RotateTowardsCenter::Never;
    host.Step(4);
    Plat::SceneObject* object = host.scene().Find("Main/Elements/Stars");
    ASSERT_NE(object, nullptr);
    auto* group = object->GetComponent<Stars::StarsGroup>();
    ASSERT_NE(group, nullptr);
    Stars::StarsControl& stars = group->stars;
    ASSERT_GT(stars.quadCount(), 100);

    const std::uint64_t walks = stars.cullWalks();
    const StarMesh still = CopyOf(stars.meshData());
    host.Step(3);
    EXPECT_EQ(stars.cullWalks(), walks);
    EXPECT_FALSE(stars.meshChanged());
    EXPECT_TRUE(CopyOf(stars.meshData()) == still);

    // Turned by 40 degrees: other stars in the picture.
    view->target().rotation = Plat::Quaternion::Euler(0.0f, 40.0f, 0.0f) * view->target().rotation;
    host.Step(1);
    EXPECT_GT(stars.cullWalks(), walks);
    const StarMesh turned = CopyOf(stars.meshData());
    EXPECT_FALSE(turned == still);
    host.Step(1);
    EXPECT_FALSE(stars.meshChanged());

    // The kept results are those of a walk made anew for the same view.
    const int drawn = stars.drawnCount();
    const std::uint64_t before = stars.cullWalks();
    stars.Invalidate();
    host.Step(1);
    EXPECT_GT(stars.cullWalks(), before);
    EXPECT_TRUE(stars.meshChanged());
    EXPECT_EQ(stars.drawnCount(), drawn);
    EXPECT_TRUE(CopyOf(stars.meshData()) == turned);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
