// The Control scene overlays without a window: the ground grid's spacing
// steps, cross-fade, fades and texture levels; the selection outline's
// point sets, sizing and targets; the off-screen pointer's edge point.

#include <gtest/gtest.h>

#include <cmath>

#include "control/render/overlays/GroundGrid.h"
#include "control/render/overlays/SearchPointer.h"
#include "control/render/overlays/SelectionBox.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyParts.h"
#include "control/scene/tests/CameraRig.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/Line3D.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::CameraRig;

// ---- Ground grid -------------------------------------------------------------

struct GridFixture : ::testing::Test {
    // Declared before the rig, because the rig's initializer takes the host and members are built
    // in declaration order.
    Plat::Testing::TestHost host;
    CameraRig rig{host};
    GroundGrid* grid = nullptr;

    // The cameras are refreshed by hand here, so that a test can call UpdateImmediate without
    // first stepping the host through a frame.
    void SetUp() override
    {
        Plat::SceneObject* o = rig.Object(host, "Grid", CameraRig::kLayerA);
        grid = o->AddComponent<GroundGrid>();
        grid->UpdateCameras();
    }
    // Camera straight above the grid at that height, looking down.
    void CameraAt(const Plat::Vector3& p, const Plat::Vector3& look = Plat::Vector3::zero)
    {
        // The up hint is the world's forward axis, since looking straight down would make the
        // usual up vector parallel to the view direction and leave the roll undefined.
        rig.a->transform().position(p);
        rig.a->transform().LookAt(look, Plat::Vector3::forward);
        grid->UpdateImmediate();
    }
    // The returned vector holds the texture repeats in x and y and the texture offset in z and w.
    Plat::Vector4 ST(Plat::MaterialHandle m)
    {
        return host.gfx().FindMaterial(m)->vectors.at(Plat::Shader::PropertyToID("_MainTex_ST"));
    }
    float Alpha(Plat::MaterialHandle m)
    {
        return host.gfx().FindMaterial(m)->colors.at(Plat::Shader::PropertyToID("_TintColor")).a;
    }
    // World spacing of the lines of a quad: its size over its repeats.
    float Spacing(int i)
    {
        // Index 0 is the coarse grid, 1 the middle one and 2 the fine one. The size of quad0
        // serves for all three, so only the repeats tell the grids apart.
        const Plat::MaterialHandle m[3] = {grid->material0, grid->material1, grid->material2};
        return grid->quad0->transform().localScale().x / ST(m[i]).x;
    }
};

TEST_F(GridFixture, TenUnitsAwayTheFirstStepIs81AndTheCoarseGridIsFaint)
{
    CameraAt({0.0f, 10.0f, 0.0f});
    // The visible height is 2 x distance x tan(30 degrees) x 1.5, so 10 units give 20 x 0.57735 x
    // 1.5 = 17.32. That lies between the powers of nine 9 and 81, and the step is the upper one.
    EXPECT_NEAR(grid->visibleHeight(), 17.32f, 0.01f);
    EXPECT_FLOAT_EQ(grid->step(), 81.0f);
    // The ratio tells how far the visible height has moved from the previous step to this one:
    // (17.32 - 9) / (81 - 9) is about 0.116. The coarse lines take it as their alpha and the fine
    // lines take the remainder, 0.884, while the middle lines stay at full strength.
    EXPECT_NEAR(grid->scaleRatio, (17.3205f - 9.0f) / 72.0f, 1e-3f);
    // The quad spans ten visible heights.
    EXPECT_NEAR(grid->quad0->transform().localScale().x, 173.2f, 0.1f);
    EXPECT_NEAR(Alpha(grid->material0), grid->scaleRatio, 1e-4f);
    EXPECT_NEAR(Alpha(grid->material1), 1.0f, 1e-4f);
    EXPECT_NEAR(Alpha(grid->material2), 1.0f - grid->scaleRatio, 1e-4f);
    // Odd factor: centred by a further half tile.
    EXPECT_NEAR(ST(grid->material0).z, -0.5f * ST(grid->material0).x - 0.5f, 1e-4f);
    // The coarse lines stand 10 x 81 / 20 = 40.5 units apart and the middle ones a ninth of that,
    // 4.5.
    EXPECT_NEAR(Spacing(0), 10.0f * 81.0f / 20.0f, 1e-2f);
    EXPECT_NEAR(Spacing(1), Spacing(0) / 9.0f, 1e-3f);
}

TEST_F(GridFixture, CrossingAStepKeepsTheVisibleLinesTheSame)
{
    // Solves the visible height formula for a height of 81, which gives a distance of about
    // 46.765, then steps back by 0.01. The visible height is then about 80.98, just short of the
    // switch.
    const float justBelow = 81.0f / (2.0f * std::tan(3.14159265f / 6.0f) * 1.5f) - 0.01f;
    CameraAt({0.0f, justBelow, 0.0f});
    EXPECT_FLOAT_EQ(grid->step(), 81.0f);
    EXPECT_GT(grid->scaleRatio, 0.99f);
    const float strongBefore[2] = {Spacing(0), Spacing(1)};
    CameraAt({0.0f, justBelow + 0.02f, 0.0f});
    // At about 81.02 the step becomes 729 and the ratio restarts at (81.02 - 81) / 648, close to
    // 0. The new coarse lines therefore enter almost invisible, and the switch cannot be seen as a
    // jump.
    EXPECT_FLOAT_EQ(grid->step(), 729.0f);
    EXPECT_LT(grid->scaleRatio, 0.01f);
    // The coarse and middle lines before are the middle and fine ones now.
    EXPECT_NEAR(Spacing(1), strongBefore[0], 0.01f);
    // In numbers, the spacings 40.5 and 4.5 move from indices 0 and 1 to indices 1 and 2, while
    // index 0 becomes 364.5.
    EXPECT_NEAR(Spacing(2), strongBefore[1], 0.001f);
}

TEST_F(GridFixture, SettingsStepsAndTheBelowPlaneHide)
{
    // A new base scale only marks the grid for an update; the step itself changes when CameraAt
    // runs UpdateImmediate.
    grid->SetBaseScaleMultiply(10.0f);
    EXPECT_TRUE(grid->updatePending);
    CameraAt({0.0f, 10.0f, 0.0f});
    EXPECT_FLOAT_EQ(grid->step(), 90.0f);  // 10 / 81 x 9 x 9 x 9, the first step not below v

    // A value of 1 written straight into the field is raised to 2 by the next update.
    grid->tilesDelta = 1;
    CameraAt({0.0f, 10.0f, 0.0f});
    EXPECT_EQ(grid->tilesDelta, 2);

    // At the grid's very height: hidden.
    CameraAt({0.0f, 0.0f, -10.0f});
    EXPECT_FALSE(grid->quad0->activeSelf());
    CameraAt({0.0f, 1.0f, -10.0f});
    EXPECT_TRUE(grid->quad0->activeSelf());

    // The flag is cleared by hand so that the following calls, which hand each property its
    // present value, can be seen to leave it alone. Only the real change to 0.5 sets it again.
    grid->updatePending = false;
    grid->SetOpacity(grid->opacity);
    grid->SetColor(grid->color);
    grid->tweenOpacity(grid->tweenOpacity());
    EXPECT_FALSE(grid->updatePending);
    grid->tweenOpacity(0.5f);
    EXPECT_TRUE(grid->updatePending);
}

TEST_F(GridFixture, TheGridFadesInOverTenDegreesBeyondTheTouchingAngle)
{
    // Looking at the grid's centre the touching angle is 0: the grid shows
    // by a tenth per degree of pitch.
    CameraAt({0.0f, 2.0f, -20.0f});
    // The middle grid is the one to read, because its own cross-fade weight is 1 and its alpha is
    // therefore the angle fade alone. Here the pitch is atan(2 / 20) = 5.71 degrees, which gives
    // 0.571.
    EXPECT_NEAR(Alpha(grid->material1), std::atan(0.1f) * 180.0f / 3.14159265f / 10.0f, 1e-3f);
    EXPECT_NEAR(grid->CameraAngleTouch, 0.0f, 1e-4f);
    // Looking level over it from above: the ray meets the focal plane
    // above the grid, the touching angle is negative, so the grid shows a
    // little even without pitch.
    CameraAt({0.0f, 2.0f, -20.0f}, {0.0f, 2.0f, 0.0f});
    // The ray passes 2 units above the grid's centre at a distance of 20, so the angle is -asin(2
    // / 20) = -5.74 degrees. With a pitch of 0 the camera is still 5.74 degrees beyond it, and the
    // alpha is 0.574.
    EXPECT_NEAR(grid->CameraAngleTouch, -std::asin(0.1f) * 180.0f / 3.14159265f, 1e-3f);
    EXPECT_NEAR(Alpha(grid->material1), std::asin(0.1f) * 180.0f / 3.14159265f / 10.0f, 1e-3f);
    // Looking down steeply: fully shown.
    CameraAt({0.0f, 20.0f, -2.0f});
    // The pitch is atan(20 / 2), about 84 degrees, far past the ten degrees of the fade, so the
    // alpha is held at 1.
    EXPECT_NEAR(Alpha(grid->material1), 1.0f, 1e-4f);
    // A ray parallel to the focal plane (straight down): no fade.
    CameraAt({0.0f, 20.0f, 0.0f});
    EXPECT_NEAR(Alpha(grid->material1), 1.0f, 1e-4f);

    // The arguments are a point on the line, its direction, a point on the plane and the plane's
    // normal. A line parallel to the plane yields NaN in all three components, which a caller has
    // to test for before using the point.
    const Plat::Vector3 none =
        GroundGrid::LinePlaneIntersection({0, 1, 0}, {1, 0, 0}, Plat::Vector3::zero, {0, 1, 0});
    EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y) && std::isnan(none.z));
    // The direction need not have unit length: from height 5 along (0, -2, 0) the plane is met
    // after 2.5 directions.
    const Plat::Vector3 hit = GroundGrid::LinePlaneIntersection({0, 5, 0}, {0, -2, 0}, Plat::Vector3::zero, {0, 1, 0});
    EXPECT_NEAR(hit.y, 0.0f, 1e-6f);
}

TEST(GroundGridTexture, SmallLevelsStayBrightAndABlackLineLevelStaysBlack)
{
    Plat::Testing::TestHost host;
    const Plat::Texture2DRef tex = GroundGrid::CreateGridTexture(64, GroundGrid::TextureType::Corner, 2, 0.3f, 1, true);
    // A 64 pixel texture halves through 32, 16, 8, 4, 2 and 1, which makes seven levels, numbered
    // 0 to 6.
    ASSERT_EQ(tex->mipmapCount(), 7);
    // Column 0 lies on the line along the tile's edge, and pixel (5, 5) lies in the empty
    // interior.
    EXPECT_EQ(tex->GetPixel32(0, 5, 0).r, 255);
    EXPECT_EQ(tex->GetPixel32(5, 5, 0).r, 0);
    // Level 1 (32 px): the averaged line (128) lifted to about white.
    EXPECT_GE(tex->GetPixel32(0, 5, 1).r, 250);
    EXPECT_EQ(tex->GetPixel32(5, 5, 1).r, 0);
    // The last levels dim toward their averaged brightness.
    EXPECT_LT(tex->GetPixel32(0, 0, 6).r, 255);
    EXPECT_EQ(tex->GetPixel32(0, 0, 6).a, 255);
    tex->Destroy();

    // The pixels are grey at first, so the black result shows that a line brightness of 0 clears
    // the level and is not used as a divisor.
    std::vector<Plat::Color32> px(4, Plat::Color32(40, 40, 40, 255));
    GroundGrid::BrightenLevel(px, 0, 2, 7);
    for (const Plat::Color32& p : px) EXPECT_EQ(p.r + p.g + p.b, 0);
    std::vector<Plat::Color32> one(1, Plat::Color32(64, 64, 64, 255));
    // The target is 127.5 + 64 = 191.5, and the stored byte drops the fraction.
    GroundGrid::BrightenLevel(one, 64, 3, 7);  // m = 0.5 x 255 + 64
    EXPECT_EQ(one[0].r, 191);

    // Row 0 by itself is not on a line, as the last check with (8, 0) shows, so pixel (6, 0)
    // counts through its column.
    EXPECT_TRUE(GroundGrid::OnLine(GroundGrid::TextureType::Center, 16, 2, 6, 0));
    EXPECT_TRUE(GroundGrid::OnLine(GroundGrid::TextureType::Center, 16, 2, 0, 7));
    EXPECT_FALSE(GroundGrid::OnLine(GroundGrid::TextureType::Center, 16, 2, 8, 0));
}

// A sphere model whose screen size update does nothing, so that a test can give a body a
// ModelSphere without running that work.
class StillSphere : public SolarBodySphere {
public:
    void UpdateScreenSize(const Plat::Camera&) override {}
};

// ---- Selection outline --------------------------------------------------------

TEST(CircHexPoints, TheQuarterSetsStartOnTheCircleAndEndAsPushedBrackets)
{
    // The second argument is the cosine of 30 degrees, the height of a hexagon's upper side when
    // its corners lie at distance 1.
    const CircHexPoints::LOD one(1, 0.8660254f);
    // Four points make three spans per quarter. The single closed circle needs 4 x 3 spans and one
    // more point, 13, because its last point repeats the first.
    ASSERT_EQ(one.circTR.size(), 4u);
    ASSERT_EQ(one.circSingle.size(), 13u);
    // These are the points of a unit hexagon's quarter, (1, 0), (0.75, 0.433), (0.5, 0.866) and
    // (0, 0.866), each pushed outward by 1 / 0.8660254 - 1 = 0.1547 along both axes. The push
    // opens the gaps between the four brackets.
    const Plat::Vector2 expected[4] = {{1.1547f, 0.1547f}, {0.9047f, 0.5877f}, {0.6547f, 1.0207f}, {0.1547f, 1.0207f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(one.hexTR[static_cast<std::size_t>(i)].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(one.hexTR[static_cast<std::size_t>(i)].y, expected[i].y, 1e-3f) << i;
    }
    EXPECT_NEAR(one.circTR[3].y, 1.0f, 1e-6f);
    EXPECT_NEAR(one.circSingle.front().x, one.circSingle.back().x, 1e-5f);
    EXPECT_EQ(CircHexPoints::Sets().size(), 6u);
    EXPECT_EQ(CircHexPoints::Sets()[5].circTR.size(), 10u);
}

TEST(SelectionBoxLines, HexAmountZeroGivesTheCircleAndOneTheBracketsRecomputedOnlyOnChange)
{
    Plat::Testing::TestHost host;
    SelectionBox::Lines lines;
    // The arguments are the level of detail, the hexagon amount from 0 for the circle to 1 for the
    // brackets, and the offset. The result tells whether the points were computed again, so the
    // same three values a second time return false.
    EXPECT_TRUE(lines.UpdateLines(0, 0.0f, 0.0f));
    ASSERT_TRUE(lines.list[3]);
    EXPECT_NEAR(lines.list[0]->points()[0].x, 1.0f, 1e-6f);
    EXPECT_NEAR(lines.list[3]->points()[3].y, -1.0f, 1e-6f);
    EXPECT_FALSE(lines.UpdateLines(0, 0.0f, 0.0f));
    EXPECT_TRUE(lines.UpdateLines(0, 1.0f, 0.0f));
    EXPECT_NEAR(lines.list[0]->points()[0].x, 1.1547f + 0.15f, 1e-3f);
    // A larger offset pulls the bracket toward its corner.
    EXPECT_TRUE(lines.UpdateLines(0, 1.0f, 4.0f));
    // The offset is added to the coordinate and the sum divided by 1 + offset: 4.3047 / 5 = 0.861.
    // A coordinate of exactly 1 would stay where it is, and the others draw closer to it as the
    // offset grows.
    EXPECT_NEAR(lines.list[0]->points()[0].y, (0.1547f + 0.15f + 4.0f) / 5.0f, 1e-3f);
    // Another level of detail: lines made anew with its point count.
    EXPECT_TRUE(lines.UpdateLines(5, 1.0f, 4.0f));
    EXPECT_EQ(lines.list[2]->points().size(), 10u);
    lines.Destroy();
    EXPECT_FALSE(lines.list[0]);
    // With the level back at -1, which is no index of a point set, a later UpdateLines cannot
    // mistake the destroyed lines for current ones.
    EXPECT_EQ(lines.lastLOD, -1);
}

struct OutlineFixture : ::testing::Test {
    Plat::Testing::TestHost host;
    CameraRig rig{host};
    SelectionBoxControl* control = nullptr;
    SolarBody* mars = nullptr;
    SolarBody* venus = nullptr;

    // The radius is the scale of a child model, while the body's own transform keeps its scale.
    // Model is set before UpdateCameras so that the body has its size when its cameras are
    // refreshed.
    SolarBody* Body(const char* name, const Plat::Vector3& at, float radius)
    {
        Plat::SceneObject* o = rig.Object(host, name, CameraRig::kLayerA);
        o->transform().position(at);
        Plat::SceneObject* model = host.scene().CreateObject("Model", o);
        model->transform().localScale(Plat::Vector3::one * radius);
        auto* b = o->AddComponent<SolarBody>();
        b->Model = &model->transform();
        b->UpdateCameras();
        return b;
    }
    void SetUp() override
    {
        rig.a->transform().position({0.0f, 0.0f, -10.0f});
        mars = Body("Mars", Plat::Vector3::zero, 1.0f);
        // About 10.2 units from the camera, a radius of 0.001 is far below the minimum outline
        // size, while Mars with radius 1 is far above it.
        venus = Body("Venus", {2.0f, 0.0f, 0.0f}, 0.001f);
        Plat::SceneObject* o = host.scene().CreateObject("Selection");
        control = o->AddComponent<SelectionBoxControl>();
    }
    SelectionBox& Sel() { return *control->CircSel; }
    SelectionBox& Over() { return *control->CircOver; }
};

TEST_F(OutlineFixture, TheSelectedBodyWearsBracketsThatTurnIntoACircleWhileHovered)
{
    SelectionBoxControl::Selection s;
    // The hovered body stays unset, so this is a plain selection.
    s.selBody = mars;
    control->UpdateTarget(s);
    EXPECT_TRUE(Sel().sceneObject().activeSelf());
    EXPECT_FALSE(Over().sceneObject().activeSelf());
    // A new selection: its end shape at once, no tween.
    EXPECT_FLOAT_EQ(Sel().hexTween.v, 1.0f);
    EXPECT_FALSE(Sel().hexTween.tweening());
    EXPECT_EQ(Sel().color, control->colorSel);

    s.overBody = mars;
    // Hovering the selected body reuses the selection outline: it takes the hover colour and
    // tweens from 1 toward 0, and the hover outline stays off, so the two are not drawn over each
    // other.
    control->UpdateTarget(s);
    EXPECT_TRUE(Sel().hexTween.tweening());
    EXPECT_EQ(Sel().color, control->colorOver);
    EXPECT_FALSE(Over().sceneObject().activeSelf());
    // This is long enough for the tween to reach its end value exactly.
    host.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Sel().hexTween.v, 0.0f);
    EXPECT_FLOAT_EQ(Sel().lastHexP(), 1.0f);  // no sphere model: brackets

    // Hovering another body: the hover outline on it.
    s.overBody = venus;
    control->UpdateTarget(s);
    EXPECT_TRUE(Over().sceneObject().activeSelf());
    EXPECT_EQ(Over().body.get(), venus);
    EXPECT_EQ(Over().color, control->colorOver);

    control->UpdateTarget({});
    EXPECT_FALSE(Sel().sceneObject().activeSelf());
    EXPECT_FALSE(Over().sceneObject().activeSelf());
    EXPECT_EQ(Sel().body.get(), nullptr);  // cleared on disable
}

TEST_F(OutlineFixture, ASmallBodyGetsBracketsOfTheMinimumScreenShareFacingTheScreen)
{
    SelectionBoxControl::Selection s;
    s.selBody = venus;
    control->UpdateTarget(s);
    SelectionBox& box = Sel();
    EXPECT_TRUE(box.small());
    // The outline's diameter as a share of the screen height: about the
    // minimum plus its margins.
    const float d = (venus->transform().position() - rig.a->transform().position()).magnitude();
    const float per = CameraControl::CameraQuadSizePer(rig.a->fieldOfView(), d);
    // The local scale is the outline's radius, so it is doubled, and the factor for this field of
    // view and distance turns the world size into a share of the screen height.
    const float share = 2.0f * box.transform().localScale().x * per;
    const float H = static_cast<float>(rig.a->pixelHeight());
    // The minimum share of 0.03 is first widened by the relative margin. The pixel margin is then
    // applied as a ratio, the minimum in pixels plus offsetPX + 1 over the minimum in pixels.
    const float expected = 0.03f * (1.0f + box.offsetPercent) * (0.03f * H + box.offsetPX + 1.0f) / (0.03f * H);
    EXPECT_NEAR(share, expected, 1e-3f);
    // The outline copies the camera's rotation and is not aimed at the camera's position, so it
    // stays flat to the screen even for a body away from the centre.
    EXPECT_LT(Plat::Quaternion::Angle(box.transform().rotation(), rig.a->transform().rotation()), 0.01f);
}

TEST_F(OutlineFixture, ALargeBodyGetsAHuggingOutlineAndTheCameraInsideLeavesItAsItWas)
{
    SelectionBox& box = Over();
    // SetTarget is called directly here, without the control's UpdateTarget, so the outline has to
    // be switched on by hand.
    box.sceneObject().SetActive(true);
    box.type = SelectionBox::Type::CircHexTween;  // unset tween: a circle
    box.SetTarget(mars, Plat::Color::white);
    EXPECT_FALSE(box.small());
    EXPECT_FLOAT_EQ(box.lastHexP(), 1.0f);  // without a sphere model, brackets
    const float scale = box.transform().localScale().x;
    EXPECT_GT(scale, 1.0f);
    EXPECT_LT(scale, 1.6f);
    // Half a unit from the centre of a body of radius 1 the camera is inside it, where no
    // silhouette exists to fit an outline to. The step keeps the last scale.
    rig.a->transform().position({0.0f, 0.0f, -0.5f});
    box.Step();
    EXPECT_FLOAT_EQ(box.transform().localScale().x, scale);
}

TEST_F(OutlineFixture, AnUnsetHexagonAmountReadsAsACircle)
{
    Plat::SceneObject* s = host.scene().CreateObject("Sphere", &mars->sceneObject());
    mars->ModelSphere = s->AddComponent<StillSphere>();
    SelectionBox& box = Over();
    box.sceneObject().SetActive(true);
    box.type = SelectionBox::Type::CircHexTween;
    // The value -1 marks a tween that was never set. Used as an amount it would push the points
    // past the circle, so it has to be read as 0.
    ASSERT_FLOAT_EQ(box.hexTween.v, -1.0f);
    box.SetTarget(mars, Plat::Color::white);
    EXPECT_FLOAT_EQ(box.lastHexP(), 0.0f);
    ASSERT_TRUE(box.lines.list[0]);
    for (const Plat::Vector3& p : box.lines.list[0]->points()) EXPECT_NEAR(p.magnitude(), 1.0f, 1e-5f);
}

// ---- Search pointer -------------------------------------------------------------

TEST(SearchPointerEdge, TheEdgePointLiesTowardTheTargetOnTheSquaresBorder)
{
    struct Case {
        Plat::Vector3 projected;
        bool needed;
        Plat::Vector2 e;
    };
    const float W = 200.0f, H = 100.0f;
    // The point's offset from the screen centre (100, 50) is divided by the half sizes and then by
    // its larger component. For (400, 150) that is (300, 100), then (3, 2), then (1, 2/3). Behind
    // the camera the centre itself gives no direction, and the bottom left corner is the answer.
    const Case cases[] = {
        {{100.0f, 50.0f, 5.0f}, false, {0.0f, 0.0f}},     // on screen
        {{100.0f, 300.0f, 5.0f}, true, {0.0f, 1.0f}},     // straight above
        {{900.0f, 50.0f, 5.0f}, true, {1.0f, 0.0f}},      // far right
        {{400.0f, 150.0f, 5.0f}, true, {1.0f, 2.0f / 3.0f}},  // beyond the top right corner
        {{100.0f, 50.0f, -5.0f}, true, {-1.0f, -1.0f}},   // behind the camera
    };
    for (const Case& c : cases) {
        Plat::Vector2 e;
        EXPECT_EQ(SearchPointer::EdgeOfProjected(c.projected, W, H, e, false), c.needed);
        EXPECT_NEAR(e.x, c.e.x, 1e-4f);
        EXPECT_NEAR(e.y, c.e.y, 1e-4f);
    }
}

TEST(SearchPointerArrow, TheArrowSitsOnTheEdgeTurnedTowardTheTargetAndHidesOnScreen)
{
    Plat::Testing::TestHost host;
    CameraRig rig(host);
    rig.a->transform().position({0.0f, 0.0f, -10.0f});
    Plat::SceneObject* area = host.scene().CreateObject("Pointer");
    area->AddComponent<Plat::RectTransform>();
    auto* pointer = area->AddComponent<SearchPointer>();
    Plat::SceneObject* arrow = host.scene().CreateObject("Arrow", area);
    pointer->PointerGraphics = arrow->AddComponent<Plat::RectTransform>();
    Plat::Vector3 target{0.0f, 100.0f, 0.0f};
    // The target is captured by reference, so the assignments further down move it without setting
    // a new source.
    pointer->source = [&] {
        SearchPointer::Target t;
        t.point = target;
        t.camera = rig.a;
        return t;
    };
    host.Step();
    EXPECT_TRUE(arrow->activeSelf());
    // No rotation means the arrow points up; a target to the right turns it clockwise, to -90
    // degrees.
    EXPECT_NEAR(pointer->PointerGraphics->localRotation(), 0.0f, 1e-3f);
    EXPECT_NEAR(pointer->PointerGraphics->anchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_GT(pointer->PointerGraphics->anchoredPosition().y, 0.0f);

    target = {1000.0f, 0.0f, 0.0f};
    host.Step();
    EXPECT_NEAR(pointer->PointerGraphics->localRotation(), -90.0f, 1e-3f);

    // Nothing changed: no recomputation.
    const int updates = pointer->pointerUpdates();
    host.Step(3);
    EXPECT_EQ(pointer->pointerUpdates(), updates);

    target = Plat::Vector3::zero;
    host.Step();
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(pointer->SearchTargetOnScreen);

    // Panned off screen: shown in the frame the camera's view changed.
    rig.a->transform().position({100.0f, 0.0f, -10.0f});
    host.Step();
    EXPECT_TRUE(arrow->activeSelf());

    // A default Target stands for having nothing to point at.
    pointer->source = [] { return SearchPointer::Target{}; };
    host.Step();
    EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace
