// The sky-grid add-on: while registered its grid element is a child of the
// view target, so the view attaches it and the element draws its grids.

#include "engine/tests/ViewTestKit.h"
#include "view_addons/overlays/SphereGridAddon.h"

#include <algorithm>

namespace Caelix::ViewAddons::SphereGrid {
namespace {

class SphereGridAddonTest : public Caelix::Tests::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        element = Plat::SceneObject::Create("SphereGrid")->AddComponent<SphereGridElement>();
        element->id = "sphereGrid";
        // Around the camera: a unit sphere the camera sits inside.
        element->radius().size(1.0f);
        grid = Plat::SceneObject::Create("Equatorial", &element->sceneObject())->AddComponent<SphereGridLines>();
        grid->rotationElement = root;
        grid->type = SphereGridLines::Type::FullSphereGrid;
        element->linesEquatorial = grid;
        addon = Plat::SceneObject::Create("SphereGridAddon")->AddComponent<SphereGridAddon>();
        addon->gridElement = element;
        Init();
    }

    SphereGridElement* element = nullptr;
    SphereGridLines* grid = nullptr;
    SphereGridAddon* addon = nullptr;
};

TEST_F(SphereGridAddonTest, RegisteredAddonHasItsGridDrawnEveryFrame)
{
    addon->Init(*view);
    ASSERT_TRUE(addon->registered);
    EXPECT_TRUE(view->IsTargetChild(element));
    addon->Register();  // a second registration lists it once
    EXPECT_EQ(std::count_if(view->target().childs.begin(), view->target().childs.end(),
                            [&](const Plat::Ref<Element>& c) { return c.get() == element; }),
              1);
    Frame();
    EXPECT_TRUE(element->view);
    EXPECT_EQ(grid->lines.size(), 81u);
    EXPECT_TRUE(grid->sceneObject().activeSelf());
    EXPECT_GT(grid->screenHeight, 0.0f);

    addon->sceneObject().SetActive(false);
    EXPECT_FALSE(addon->registered);
    EXPECT_FALSE(view->IsTargetChild(element));
    // No longer finalized by the view: a change of kind is not drawn.
    grid->type = SphereGridLines::Type::EquatorialLine;
    Frame();
    EXPECT_EQ(grid->lines.size(), 81u);
}

TEST_F(SphereGridAddonTest, ElementStaysDetachedWhileEveryGridIsNone)
{
    grid->type = SphereGridLines::Type::None;
    addon->Init(*view);
    Frame();
    EXPECT_FALSE(element->view);
    EXPECT_TRUE(grid->lines.empty());
    grid->type = SphereGridLines::Type::EquatorialLine;
    Frame();
    EXPECT_TRUE(element->view);
    EXPECT_EQ(grid->lines.size(), 1u);
    // Off (its node hidden at once) and on again: rebuilt and shown.
    grid->type = SphereGridLines::Type::None;
    Frame();
    EXPECT_FALSE(grid->sceneObject().activeSelf());
    grid->type = SphereGridLines::Type::FullSphereGrid;
    Frame();
    Frame();
    EXPECT_TRUE(grid->sceneObject().activeSelf());
    EXPECT_EQ(grid->lines.size(), 81u);
}

}  // namespace
}  // namespace Caelix::ViewAddons::SphereGrid
