// The switch between the constellation figures on the sky sphere and in
// space by the camera's distance, through the view's attach walk.

#include "engine/tests/ViewTestKit.h"
#include "sky/ConstellationLines.h"
#include "sky/StarsGroup.h"

namespace Caelix::Stars {
namespace {

class ConstellationSwitchTest : public Caelix::Tests::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        group = Plat::SceneObject::Create("Stars")->AddComponent<StarsGroup>();
        group->constellations.starsGroup = group;
        // Both figure sets where the root is: the camera is 1 m away.
        sphere = Make<ConstellationAsterismLinesSphere>("sphereFigures", root, 0.0f, 0, 0.1f);
        sphere->starsGroup = group;
        space = Make<ConstellationAsterismLines3D>("spaceFigures", root, 0.0f, 0, 0.1f);
        space->starsGroup = group;
        Init();
    }

    // Which set the walk keeps attached with the switch at `switchMetres`.
    void FrameWithSwitchAt(float switchMetres)
    {
        group->constellations.linesAsterisSwitch2DTo3DDistance = MDist(switchMetres, 0);
        Frame();
    }

    StarsGroup* group = nullptr;
    ConstellationAsterismLinesSphere* sphere = nullptr;
    ConstellationAsterismLines3D* space = nullptr;
};

TEST_F(ConstellationSwitchTest, ExactlyOneFigureSetIsAttachedByDistance)
{
    FrameWithSwitchAt(1.01f);  // camera just inside the switch distance
    EXPECT_TRUE(sphere->view);
    EXPECT_FALSE(space->view);
    FrameWithSwitchAt(0.99f);  // beyond it
    EXPECT_FALSE(sphere->view);
    EXPECT_TRUE(space->view);
    FrameWithSwitchAt(1.0f);  // at it: space
    EXPECT_FALSE(sphere->view);
    EXPECT_TRUE(space->view);
    FrameWithSwitchAt(1.0f);  // steady: the same set again
    EXPECT_TRUE(space->view);
}

TEST_F(ConstellationSwitchTest, WithoutTheSwitchOnlyTheSkyFiguresShowAndTheyFollowTheFigureOption)
{
    group->constellations.enableLinesAsterisSwitch2DTo3D = false;
    FrameWithSwitchAt(0.5f);
    EXPECT_TRUE(sphere->view);
    EXPECT_FALSE(space->view);
    group->constellations.enableAsterismLines = false;
    Frame();
    EXPECT_FALSE(sphere->view);
    EXPECT_FALSE(space->view);
}

// The group's finalize step runs the constellation control's pointer search
// when the pointer looks for constellations, and its statistics step keeps
// the hovered constellation; the group's key children are named by the
// star's combined name.
TEST_F(ConstellationSwitchTest, ThePointerFindsTheConstellationUnderItWhenAskedFor)
{
    // One zone holding the whole sky: Orion (id 59).
    ASSERT_TRUE(group->constellations.data.LoadBoundaryZones(" 0:00:00 24:00:00 -90:00 Ori"));
    group->constellations.data.constellations.resize(88);
    group->constellations.data.Link();
    // The group in the view, the pointer listening along +z.
    group->view = view;
    view->pointerEvents = pointer;
    pointer->listeningElements = true;
    pointer->positionRay = Plat::Vector3{0.0f, 0.0f, 1.0f};
    group->enableFindingPointerObject = StarsGroup::EnableFindingPointerObject::Constellation;
    group->FinalizeView();
    EXPECT_EQ(group->constellations.pointerConstellationID, 59);
    EXPECT_EQ(pointer->hitElement.element.get(), group);
    // The statistics step: the group under the pointer hovers Orion.
    pointer->elementOver.SetElement(group);
    group->FinalizeStats();
    EXPECT_EQ(group->constellations.constellationIDOver, 59);
    // Looking for stars: no constellation search.
    group->enableFindingPointerObject = StarsGroup::EnableFindingPointerObject::Star;
    group->FinalizeView();
    EXPECT_EQ(group->constellations.pointerConstellationID, -1);
    group->view = nullptr;

    StarsData& d = group->stars.data;
    d.starPositions = {Plat::Vector3{}, Plat::Vector3{0.0f, 0.0f, 1.0f}};
    d.starAbsMags = {4.8f, 1.0f};
    d.starColorIndices = {0.6f, 0.0f};
    d.starHIPIDs = {-1, 32349};
    d.starNames.ids = {1};
    d.starNames.values = {"Sirius"};
    EXPECT_EQ(group->GetKeyChildName(1), d.GetStarNameCombined(1, true));
    EXPECT_EQ(group->GetKeyChildName(1), "Sirius");
}

TEST_F(ConstellationSwitchTest, TheCatalogueKnowsTheViewItsGroupIsAttachedToAndItsConstellationTable)
{
    EXPECT_EQ(group->stars.data.constellations, &group->constellations.data);
    auto* attached = Make<StarsGroup>("stars", root, 0.0f, 0, 0.1f);
    EXPECT_EQ(attached->stars.data.constellations, &attached->constellations.data);
    EXPECT_EQ(attached->stars.data.view.get(), nullptr);
    Init();
    Frame();
    EXPECT_EQ(attached->stars.data.view.get(), view);
}

}  // namespace
}  // namespace Caelix::Stars
