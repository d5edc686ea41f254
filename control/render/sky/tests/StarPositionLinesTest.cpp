// The near-star position lines: the fade by the on-screen size of a star's
// distance, the hovered and selected stars' lines, the Sun without a line,
// the labels' fades and priority stars, the disable handing everything back,
// and the fourteen shells of the near-star list.

#include <gtest/gtest.h>

#include "control/render/sky/StarPositionLines.h"
#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsSelection.h"
#include "control/scene/tests/CameraRig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/draw/BuiltinShaders.h"

#include <cmath>
#include <map>

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::CameraRig;

const float kTan30 = std::tan(30.0f * 3.14159265f / 180.0f);

class ControlStarPositionLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StarsList::ResetStatics();
        list = host.scene().CreateObject("Stars")->AddComponent<StarsList>();
        // The Sun; A at 10 pc on the ecliptic plane; B at 100 pc above it.
        list->stars.resize(3);
        list->stars[1].Pos3D = {10.0f, 0.0f, 0.0f};
        list->stars[2].Pos3D = {0.0f, 60.0f, 80.0f};
        for (StarInfo& s : list->stars) {
            s.Dist = s.Pos3D.magnitude();
            s.ID_Hyg = 1;
        }
        list->starKeysMain = {2};
        list->Link();
        selection = host.scene().CreateObject("Selection")->AddComponent<StarsSelection>();
        selection->enabled(false);
        Plat::SceneObject* object = rig.Object(host, "Lines", CameraRig::kLayerA);
        object->SetActive(false);
        lines = object->AddComponent<StarPositionLines>();
        lines->selection = selection;
        lines->material = host.gfx().CreateMaterial(Plat::BuiltinShaders::kLine);
        lines->starKeys = {1, 2};
        lines->starKeysTopic = {1, 2};
        lines->setTopicColor = [this](int key, const Plat::Color& c) { topicColors[key] = c; };
        lines->resetTopics = [this]() { ++resets; };
        rig.a->fieldOfView(60.0f);
        object->SetActive(true);
    }
    void TearDown() override { StarsList::ResetStatics(); }

    // The camera where a distance of `D` covers `share` of the screen height.
    void CameraFor(float D, float share, Plat::Vector3 direction = {1, 0, 0})
    {
        const float m = D / (share * 2.0f * kTan30);
        rig.a->transform().position(direction.normalized() * m);
        host.Step();
    }
    const StarPositionLines::StarPositionLine& Line(int i) const { return lines->lines[static_cast<std::size_t>(i)]; }

    // Before the host: the hooks may run while the scene is torn down.
    std::map<int, Plat::Color> topicColors;
    int resets = 0;
    Plat::Testing::TestHost host;
    CameraRig rig{host};
    StarsList* list = nullptr;
    StarsSelection* selection = nullptr;
    StarPositionLines* lines = nullptr;
};

TEST_F(ControlStarPositionLinesTest, LinesFadeByTheOnScreenSizeOfTheirDistance)
{
    CameraFor(10.0f, 0.55f);
    EXPECT_EQ(lines->builtLineCount(), 0);  // lines off: nothing built
    lines->EnableLines(true);
    CameraFor(10.0f, 0.55f);
    ASSERT_EQ(lines->lines.size(), 2u);
    // Full before the foot fade; the foot lies 5.75 pc from a camera 15.75 pc out.
    const float m = 10.0f / (0.55f * 2.0f * kTan30);
    const float t = std::clamp((std::fabs(m - 10.0f) - 0.3f * m) / (1.4f * m), 0.0f, 1.0f);
    EXPECT_NEAR(Line(0).opacity, 0.35f + (1.0f - t) * 0.65f, 1e-4f);
    ASSERT_NE(Line(0).line, nullptr);
    EXPECT_EQ(Line(0).points.size(), 4u);
    EXPECT_EQ(Line(0).line->segmentCount(), 3u);
    // The two segments along the plane and back keep 35 per cent of the alpha.
    EXPECT_NEAR(Line(0).c32[1].a, Line(0).c32[0].a * 0.35f, 1.0f);
    // B (100 pc) covers 5.5 screens: off.
    EXPECT_EQ(Line(1).line, nullptr);
    for (float share : {0.2f, 0.9f, 1.5f, 0.1f}) {
        CameraFor(10.0f, share);
        EXPECT_EQ(Line(0).line, nullptr) << share;
    }
}

TEST_F(ControlStarPositionLinesTest, HoveredAndSelectedStarsAndTheSun)
{
    lines->EnableLines(true);
    // Selected B shows fully once the camera is farther out than A, whatever its size.
    selection->starSel.v(&list->stars[2]);
    CameraFor(10.0f, 0.1f);
    EXPECT_EQ(Line(1).opacity, 1.0f);
    EXPECT_TRUE(Line(1).sel);
    ASSERT_NE(Line(1).line, nullptr);
    EXPECT_EQ(Line(1).c32[0], Plat::Color32(lines->colorSel));
    // Hovered A shows fully where it would show at all.
    selection->starOver.v(&list->stars[1]);
    CameraFor(10.0f, 0.3f);
    EXPECT_EQ(Line(0).opacity, 1.0f);
    EXPECT_TRUE(Line(0).over);
    CameraFor(10.0f, 0.15f);
    EXPECT_EQ(Line(0).line, nullptr);
    // The Sun never has a line, nor an extra selected line.
    selection->starSel.v(&list->stars[0]);
    CameraFor(10.0f, 0.15f);
    EXPECT_EQ(lines->lineSel->line, nullptr);
    EXPECT_EQ(lines->builtLineCount(), 0);
    // With lines off the selected star has no line either.
    selection->starSel.v(&list->stars[2]);
    lines->EnableLines(false);
    CameraFor(10.0f, 0.1f);
    EXPECT_EQ(lines->builtLineCount(), 0);
}

TEST_F(ControlStarPositionLinesTest, LabelsFadeAndTheShownOnesArePriorityStars)
{
    lines->EnableTopics(true);
    // A's distance at 0.9 of the screen: not a main star, fading out (0.85..0.95).
    CameraFor(10.0f, 0.9f);
    EXPECT_NEAR(topicColors[1].a, 1.0f - 0.25f, 1e-3f);
    // B (a main star) at 9 screens: still fully shown.
    EXPECT_NEAR(topicColors[2].a, 1.0f, 1e-6f);
    EXPECT_EQ(selection->prioritizeStars, (std::vector<int>{1, 2}));
    // Fading in between 0.15 and 0.25.
    CameraFor(10.0f, 0.2f);
    EXPECT_NEAR(topicColors[1].a, 0.25f, 1e-3f);
    CameraFor(10.0f, 0.1f);
    EXPECT_EQ(topicColors[1].a, 0.0f);
    EXPECT_EQ(selection->prioritizeStars, (std::vector<int>{2}));
    // Topics off: every label hidden, no priority star.
    lines->EnableTopics(false);
    host.Step();
    EXPECT_EQ(topicColors[2].a, 0.0f);
    EXPECT_TRUE(selection->prioritizeStars.empty());
}

TEST_F(ControlStarPositionLinesTest, DisablingRemovesLinesAndHandsTheLabelsBack)
{
    lines->EnableLines(true);
    lines->EnableTopics(true);
    CameraFor(10.0f, 0.55f);
    ASSERT_EQ(lines->builtLineCount(), 1);
    ASSERT_FALSE(selection->prioritizeStars.empty());
    lines->enabled(false);
    EXPECT_EQ(lines->builtLineCount(), 0);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(selection->prioritizeStars.empty());
}

TEST(ControlNearStarShells, AtMostThreeStarsAShellMainStarsFirstNearestFirst)
{
    Plat::Testing::TestHost host;
    StarsList::ResetStatics();
    StarsList* list = host.scene().CreateObject("Stars")->AddComponent<StarsList>();
    // Five stars in the shell just outside 1 pc (1 to 1.44), the fourth a
    // main star; one beyond every shell; one inside 1 pc.
    const float d[] = {0.0f, 1.1f, 1.2f, 1.3f, 1.35f, 1.4f, 500.0f, 0.5f};
    list->stars.resize(8);
    for (std::size_t i = 0; i < 8; ++i) {
        list->stars[i].Pos3D = {d[i], 0.0f, 0.0f};
        list->stars[i].Dist = d[i];
        list->stars[i].AMagP = 1.0f - 0.1f * static_cast<float>(i);  // brightest first
        list->starKeysIndi.push_back(static_cast<int>(i));
    }
    list->starKeysMain = {4};
    list->Link();
    EXPECT_EQ(StarPositionLines::UpdateStarsList(), (std::vector<int>{1, 2, 4}));
    StarsList::ResetStatics();
}

}  // namespace
