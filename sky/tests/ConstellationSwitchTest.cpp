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

}  // namespace
}  // namespace Caelix::Stars
