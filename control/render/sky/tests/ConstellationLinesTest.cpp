// The sphere figures of the constellations: runs of at least two stars
// become polylines (a lone star between breaks draws nothing), the figures
// are built once, the hovered and selected figures keep showing with the
// lines off and take their own materials, and the drawer shows only while
// the star camera is at the Sun.

#include <gtest/gtest.h>

#include "control/render/sky/ConstellationLines.h"
#include "control/render/sky/StarsList.h"
#include "control/scene/tests/CameraRig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/draw/BuiltinShaders.h"

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::CameraRig;

class ControlConstellationLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StarsList::ResetStatics();
        list = host.scene().CreateObject("Stars")->AddComponent<StarsList>();
        list->stars.resize(6);
        for (std::size_t i = 0; i < 6; ++i) {
            list->stars[i].ID_Hyg = static_cast<int>(i) + 1;
            list->stars[i].Pos3D = Plat::Vector3{static_cast<float>(i), 1.0f, 5.0f};
            list->stars[i].Pos3DN = list->stars[i].Pos3D.normalized();
        }
        list->constellations.resize(3);
        list->Link();
        list->constellations[0].nameLatin = "A";
        list->constellations[1].nameLatin = "B";
        list->constellations[2].nameLatin = "C";
        // A: 1-2-3, a lone 4 between breaks, then 5-6. B: a lone star. C: 1-2.
        list->constellations[0].CreateConstLineDataFromLine("1|2|3||4||5|6", list->stars);
        list->constellations[1].CreateConstLineDataFromLine("3", list->stars);
        list->constellations[2].CreateConstLineDataFromLine("1|2", list->stars);

        Plat::SceneObject* root = rig.Object(host, "ConstellationLines", CameraRig::kLayerA);
        root->SetActive(false);
        Plat::SceneObject* simpleObject = host.scene().CreateObject("Simple", root);
        simpleObject->layer(CameraRig::kLayerA);
        simple = simpleObject->AddComponent<ConstellationLinesSimple>();
        simple->material = host.gfx().CreateMaterial(Plat::BuiltinShaders::kUnlitTint);
        Plat::SceneObject* object3D = host.scene().CreateObject("3D", root);
        object3D->layer(CameraRig::kLayerA);
        lines3D = object3D->AddComponent<ConstellationLines3D>();
        lines3D->material = host.gfx().CreateMaterial(Plat::BuiltinShaders::kLine);
        lines3D->enabled(false);
        lines = root->AddComponent<ConstellationLines>();
        lines->linesSimple = simple;
        lines->lines3D = lines3D;
        rig.set->Camera_Stars = rig.a;
        root->SetActive(true);
        host.Step();
    }
    void TearDown() override { StarsList::ResetStatics(); }

    bool Shown(int id) const
    {
        const auto& c = simple->constLines[static_cast<std::size_t>(id)];
        for (const auto& o : c.lineObjects)
            if (!o || !o->sceneObject().activeSelf()) return false;
        return !c.lineObjects.empty() && c.active;
    }

    Plat::Testing::TestHost host;
    CameraRig rig{host};
    StarsList* list = nullptr;
    ConstellationLinesSimple* simple = nullptr;
    ConstellationLines* lines = nullptr;
    ConstellationLines3D* lines3D = nullptr;
};

TEST_F(ControlConstellationLinesTest, RunsOfTwoOrMoreStarsBecomePolylinesBuiltOnce)
{
    ASSERT_EQ(simple->constLines.size(), 3u);
    const auto& a = simple->constLines[0];
    ASSERT_EQ(a.lines.size(), 2u);
    EXPECT_EQ(a.lines[0]->points.size(), 3u);
    EXPECT_EQ(a.lines[1]->points.size(), 2u);
    EXPECT_EQ(a.lines[0]->name, "Con_Line_A[0]");
    EXPECT_EQ(a.lines[1]->name, "Con_Line_A[1]");
    // The points are the stars' directions on the unit sphere.
    EXPECT_NEAR(a.lines[0]->points[0].magnitude(), 1.0f, 1e-5f);
    EXPECT_TRUE(simple->constLines[1].lines.empty());
    EXPECT_EQ(simple->figureLineCount(), 3);
    EXPECT_EQ(simple->lineObjects.size(), 3u);
    simple->CreateLines();
    EXPECT_EQ(simple->lineObjects.size(), 3u);
}

TEST_F(ControlConstellationLinesTest, WithLinesOffOnlyTheHoveredAndSelectedFiguresShow)
{
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(2));
    lines->SetActive(false);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(2));
    lines->SetConstSel(2);
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(0));
    auto material = [&](int id) { return simple->constLines[static_cast<std::size_t>(id)].lineObjects[0]->renderer->material; };
    EXPECT_EQ(material(2), simple->mSel);
    // Hover wins over selection.
    lines->SetConstOver(2);
    EXPECT_EQ(material(2), simple->mOver);
    lines->SetConstOver(0);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(material(0), simple->mOver);
    EXPECT_EQ(material(2), simple->mSel);
    lines->SetConstOver(-1);
    lines->SetConstSel(-1);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(material(0), simple->mDef);
}

TEST_F(ControlConstellationLinesTest, LeavingTheSunShows3DFiguresAtOnceAndHidesTheSphereOnesLater)
{
    EXPECT_TRUE(simple->enabled());
    EXPECT_FALSE(lines3D->enabled());
    rig.a->transform().position({0.0f, 0.0f, 0.5f});
    host.Step();
    EXPECT_TRUE(lines3D->enabled());
    EXPECT_TRUE(simple->enabled());  // both for a moment: never a frame without figures
    // Figures A and C (B has a single star: an empty line), all in front.
    EXPECT_EQ(lines3D->builtCount(), 3);
    EXPECT_EQ(lines3D->lines[0]->segmentCount(), 3u);  // 1-2, 2-3, 5-6
    EXPECT_EQ(lines3D->lines[1]->segmentCount(), 0u);
    host.Step(2);
    EXPECT_FALSE(simple->enabled());
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(lines3D->drawnCount(), 2);  // the single-star figure draws nothing
    // Back at the Sun: the swap is immediate.
    rig.a->transform().position({0.0f, 0.0f, 0.0f});
    host.Step();
    EXPECT_TRUE(simple->enabled());
    EXPECT_FALSE(lines3D->enabled());
    EXPECT_EQ(lines3D->builtCount(), 0);
    EXPECT_TRUE(Shown(0));
}

TEST_F(ControlConstellationLinesTest, WhereTheCameraStandsIsReadInTheStarFrame)
{
    // The views move and scale the star frame (the 3D figures' object)
    // rather than the star camera: a camera at the world's origin stands
    // 2 pc from the Sun when the frame is moved away, and at the Sun when
    // the frame is scaled to a tiny size around it.
    lines->transform().position({0.0f, 0.0f, -2.0f});
    host.Step(3);
    EXPECT_TRUE(lines3D->enabled()) << "a camera away from the Sun shows the 3D figures";
    EXPECT_FALSE(simple->enabled());
    lines->transform().position({0.0f, 0.0f, 0.0f});
    lines->transform().localScale({1000.0f, 1000.0f, 1000.0f});
    rig.a->transform().position({0.0f, 0.0f, 0.5f});
    host.Step(3);
    EXPECT_TRUE(simple->enabled()) << "0.5 world units are 0.0005 pc in a frame scaled 1000 times";
    EXPECT_FALSE(lines3D->enabled());
}

TEST_F(ControlConstellationLinesTest, The3DFiguresFollowSwitchSelectionAndOpacity)
{
    rig.a->transform().position({0.0f, 0.0f, 0.5f});
    host.Step(3);
    // Opacity 0 is lines off for ordinary figures; the selected one stays, in its colour.
    lines->SetOpacity(0.0f);
    lines->SetConstSel(2);
    host.Step();
    EXPECT_EQ(lines3D->builtCount(), 1);
    ASSERT_NE(lines3D->lines[2], nullptr);
    EXPECT_EQ(lines3D->lines[2]->GetColor(0), Plat::Color32(lines3D->colorSel));
    lines->SetConstSel(-1);
    host.Step();
    EXPECT_EQ(lines3D->builtCount(), 0);
    lines->SetOpacity(0.5f);
    host.Step();
    EXPECT_EQ(lines3D->builtCount(), 3);
    EXPECT_EQ(lines3D->lines[0]->GetColor(0).a, Plat::Color32(Plat::Color{0, 0, 0, lines3D->colorDef.a * 0.5f}).a);
    // A figure behind the camera is not drawn.
    rig.a->transform().rotation(Plat::Quaternion::LookRotation({0, 0, -1}, {0, 1, 0}));
    host.Step();
    EXPECT_EQ(lines3D->drawnCount(), 0);
}

}  // namespace
