// Star and constellation picking: the nearest star on screen with the
// priority list first, the pick radius (96 dpi without a reported density),
// taps against drags, what the switches allow, the Sun and the stars behind
// the camera left out, and the interface under the pointer.

#include <gtest/gtest.h>

#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsSelection.h"
#include "control/scene/tests/CameraRig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::CameraRig;

class ControlStarsSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StarsList::ResetStatics();
        list = host.scene().CreateObject("Stars")->AddComponent<StarsList>();
        list->constellations.resize(88);
        // Key 0 the Sun; 1 and 2 close together ahead (constellation 7);
        // 3 ahead and apart (constellation 9); 4 behind the camera.
        const Plat::Vector3 at[] = {{0, 0, 0}, {0.0f, 0.0f, 10.0f}, {0.05f, 0.0f, 10.0f}, {3.0f, 2.0f, 10.0f},
                                    {0.0f, 0.0f, -10.0f}};
        const int con[] = {-1, 7, 7, 9, 9};
        list->stars.resize(5);
        for (std::size_t i = 0; i < 5; ++i) {
            list->stars[i].ID_Hyg = static_cast<int>(i) + 1;
            list->stars[i].Pos3D = at[i];
            list->stars[i].ID_Con = con[i];
            list->starKeysIndi.push_back(static_cast<int>(i));
        }
        list->Link();
        StarsList::LimitCountAuto().v(false);
        StarsList::LimitCount().v(5);
        selection = host.scene().CreateObject("Selection")->AddComponent<StarsSelection>();
        selection->enabled(false);  // driven by PointerStep below, not by the pointer
        selection->searchCamera = rig.a;
        host.Step();
    }
    void TearDown() override { StarsList::ResetStatics(); }

    Plat::Vector2 Screen(int key)
    {
        const Plat::Vector3 p = rig.a->WorldToScreenPoint(list->stars[static_cast<std::size_t>(key)].Pos3D);
        return {p.x, p.y};
    }
    // A press and a release at `at` (released `moved` pixels further right).
    void Tap(Plat::Vector2 at, float moved = 0.0f, bool overUI = false)
    {
        host.Step();
        selection->PointerStep(at, true, overUI);
        selection->PointerStep({at.x + moved, at.y}, false, overUI);
    }

    Plat::Testing::TestHost host;
    CameraRig rig{host};
    StarsList* list = nullptr;
    StarsSelection* selection = nullptr;
};

TEST_F(ControlStarsSelectionTest, PickRadiusIsAFifthOfAnInchWithNinetySixDpiWhenUnreported)
{
    EXPECT_FLOAT_EQ(StarsSelection::PickRadiusForDpi(0.0f), 19.2f);
    EXPECT_FLOAT_EQ(StarsSelection::PickRadiusForDpi(std::numeric_limits<float>::quiet_NaN()), 19.2f);
    EXPECT_FLOAT_EQ(StarsSelection::PickRadiusForDpi(320.0f), 64.0f);
}

TEST_F(ControlStarsSelectionTest, NearestStarWithPriorityListFirstAndFirstOfEqualsWins)
{
    selection->pointerPosition = Screen(2);
    StarsSelection::Result r = selection->FindNearestPointerStar(5);
    EXPECT_EQ(r.star, &list->stars[2]);
    EXPECT_EQ(r.constellation, &list->constellations[7]);
    // The priority list is searched in its own order: star 1 is within the
    // radius too, but star 2 is nearer.
    const std::vector<int> priority = {1, 2};
    EXPECT_EQ(selection->FindNearestPointerStar(priority).star, &list->stars[2]);
    // A limit of one searches the Sun only, which the field hides.
    r = selection->FindNearestPointerStar(1);
    EXPECT_EQ(r.star, nullptr);
    EXPECT_EQ(r.constellation, nullptr);
    // Far from every star: no star, but the constellation of the nearest one.
    selection->pointerPosition = {Screen(3).x + 200.0f, Screen(3).y + 150.0f};
    r = selection->FindNearestPointerStar(5);
    EXPECT_EQ(r.star, nullptr);
    EXPECT_EQ(r.constellation, &list->constellations[9]);
    // The star behind the camera is never found, nor the hidden Sun.
    const std::vector<int> behind = {0, 4};
    selection->pointerPosition = Screen(1);
    EXPECT_EQ(selection->FindNearestPointerStar(behind).star, nullptr);
    EXPECT_EQ(selection->FindNearestPointerStar(std::vector<int>{}).star, nullptr);
}

TEST_F(ControlStarsSelectionTest, TapsSelectWhatTheSwitchesAllowAndDragsNothing)
{
    selection->selectable = true;
    Tap(Screen(3));
    EXPECT_EQ(selection->starSel.v(), &list->stars[3]);
    // A drag of more than half the radius keeps the selection.
    Tap(Screen(1), StarsSelection::minDistMoved() + 1.0f);
    EXPECT_EQ(selection->starSel.v(), &list->stars[3]);
    // Over the interface nothing changes.
    Tap(Screen(1), 0.0f, true);
    EXPECT_EQ(selection->starSel.v(), &list->stars[3]);
    // Stars not selectable: a tap on another star clears, on the selected one keeps.
    selection->selectable = false;
    Tap(Screen(3));
    EXPECT_EQ(selection->starSel.v(), &list->stars[3]);
    Tap(Screen(1));
    EXPECT_EQ(selection->starSel.v(), nullptr);
    // A priority star may be selected with the switch off.
    selection->prioritizeStars = {1};
    Tap(Screen(1));
    EXPECT_EQ(selection->starSel.v(), &list->stars[1]);
    // Empty sky with constellations selectable: no star, the nearest star's constellation.
    selection->prioritizeStars.clear();
    selection->selectableConst = true;
    Tap({Screen(3).x + 150.0f, Screen(3).y + 100.0f});
    EXPECT_EQ(selection->starSel.v(), nullptr);
    EXPECT_EQ(selection->constSel.v(), &list->constellations[9]);
}

TEST_F(ControlStarsSelectionTest, ASelectionWrittenEarlierInTheFrameStays)
{
    selection->selectable = true;
    host.Step();
    ASSERT_GT(Plat::Time::time(), 0.0f);
    selection->starSel.v(&list->stars[1]);
    selection->PointerStep(Screen(3), true, false);
    selection->PointerStep(Screen(3), false, false);
    EXPECT_EQ(selection->starSel.v(), &list->stars[1]);
    Tap(Screen(3));
    EXPECT_EQ(selection->starSel.v(), &list->stars[3]);
}

TEST_F(ControlStarsSelectionTest, ClearDefaultsEmptiesAndSwitchesOff)
{
    selection->selectable = selection->hoverableConst = true;
    selection->starSel.v(&list->stars[1]);
    selection->constOver.v(&list->constellations[7]);
    selection->ClearDefaults();
    EXPECT_EQ(selection->starSel.v(), nullptr);
    EXPECT_EQ(selection->constOver.v(), nullptr);
    EXPECT_FALSE(selection->selectable || selection->hoverable || selection->selectableConst ||
                 selection->hoverableConst);
}

}  // namespace
