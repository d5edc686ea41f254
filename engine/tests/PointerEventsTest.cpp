/*
 * Plays scripted mouse and touch input through a view and checks what the pointer makes of it,
 * from hovering, clicks and drags to pinches, blocking and pauses. A test writes the input into
 * the scripted state and runs a frame; during that frame a view hook reports the hovered element
 * as hit, and the results are read afterwards. Mouse position, held button and hovered element
 * stay as set until a test changes them, so each step builds on the one before.
 */
#include "engine/tests/ViewTestKit.h"

#include <vector>

namespace Caelix::Tests {
namespace {

// A view whose update reports a hit on `hovered` (when set) while the
// elements finalize, as a body under the pointer does.
class PointerTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        body = Make<Element>("body", root, 5.0f, 0, 0.5f);
        other = Make<Element>("other", root, 8.0f, 0, 0.5f);
        Init();
        // The hook reports a hit only while the pointer still listens for one. Weight 1 wins
        // outright and ends the listening, as the hit weight test shows.
        view->onUpdateView_GroupsReady += {this, [this] {
                                               if (hovered && pointer->listeningElements)
                                                   pointer->ProcessElementHit(hovered, 1.0f);
                                           }};
        scripted.mousePosition = Plat::Vector2(500.0f, 500.0f);
    }
    void Press()
    {
        scripted.mouseHeld = true;
        // The down flag may last a single frame, or each further frame would look like a new
        // press; the held flag stays set until Release().
        scripted.mouseDownThisFrame = true;
        Frame();
        scripted.mouseDownThisFrame = false;
    }
    void Release()
    {
        scripted.mouseHeld = false;
        Frame();
    }
    void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i) Frame();
    }

    Element* body = nullptr;
    Element* other = nullptr;
    Element* hovered = nullptr;
};

TEST_F(PointerTest, MouseHoverFollowsTheHitEveryFrame)
{
    Idle(1);
    scripted.mouseDownThisFrame = true;  // a click switches to mouse mode
    Idle(1);
    scripted.mouseDownThisFrame = false;
    hovered = body;
    Idle(1);
    EXPECT_FALSE(pointer->isMultiTouch);
    EXPECT_EQ(pointer->GetElementOver().GetElement(), body);
    hovered = nullptr;
    Idle(1);
    EXPECT_TRUE(pointer->GetElementOver().IsEmpty());
}

TEST_F(PointerTest, ClickSelectsForOneFrameAndEmptySpaceClears)
{
    hovered = body;
    Press();
    EXPECT_EQ(pointer->GetElementDown().GetElement(), body);
    Release();
    EXPECT_EQ(pointer->GetElementClick().GetElement(), body);
    EXPECT_EQ(pointer->elementClickLast.GetElement(), body);
    EXPECT_EQ(pointer->GetElementSel().GetElement(), body);
    Idle(1);
    EXPECT_TRUE(pointer->GetElementClick().IsEmpty());
    EXPECT_EQ(pointer->GetElementSel().GetElement(), body);
    hovered = nullptr;
    // At 60 frames a second, 40 frames are 0.67 s, longer than the half second of a double click,
    // so the next press counts as a first one.
    Idle(40);
    Press();
    Release();
    EXPECT_TRUE(pointer->GetElementSel().IsEmpty());
}

TEST_F(PointerTest, DragBeyondTheHitRadiusIsNoClick)
{
    hovered = body;
    Press();
    Release();
    ASSERT_EQ(pointer->GetElementSel().GetElement(), body);
    hovered = other;
    Idle(40);
    Press();
    scripted.mousePosition = Plat::Vector2(500.0f, 700.0f);  // 0.2 of the screen height
    Idle(1);
    EXPECT_GT(pointer->move.magnitude(), 0.0f);
    // The other element is still reported under the pointer, so it is the length of the drag that
    // prevents the click and keeps the old selection.
    Release();
    EXPECT_TRUE(pointer->GetElementClick().IsEmpty());
    EXPECT_EQ(pointer->GetElementSel().GetElement(), body);
}

TEST_F(PointerTest, DoubleClickWithinHalfASecondOnOddPresses)
{
    struct Case {
        int gapFrames;
        bool doubleClick;
    };
    // 18 frames = 0.3 s, 36 frames = 0.6 s.
    for (const Case c : {Case{18, true}, Case{36, false}}) {
        pointer->Clear();
        hovered = body;
        Idle(40);
        Press();
        Release();
        // The press runs a frame of its own, so one idle frame fewer puts it exactly gapFrames
        // after the release.
        Idle(c.gapFrames - 1);
        Press();
        EXPECT_EQ(pointer->doubleClick, c.doubleClick) << c.gapFrames;
        Release();
    }
    // A rapid series: the third press is not a double click, the fourth is.
    pointer->Clear();
    Idle(40);
    std::vector<bool> seen;
    // Presses follow each other every 4 frames, or 0.07 s, all within the limit. A double click
    // uses up its pair, so the third press starts a new one.
    for (int i = 0; i < 4; ++i) {
        Press();
        seen.push_back(pointer->doubleClick);
        Release();
        Idle(2);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
}

TEST_F(PointerTest, BlockerStopsClicksUntilRemoved)
{
    hovered = body;
    pointer->BlockRaycast(true, this);
    // A caller counts once however often it blocks, so the single release below is enough to let
    // clicks through again.
    pointer->BlockRaycast(true, this);
    EXPECT_EQ(pointer->blockRaycastCallers.size(), 1u);
    Press();
    Release();
    EXPECT_TRUE(pointer->GetElementSel().IsEmpty());
    pointer->BlockRaycast(false, this);
    Idle(40);
    Press();
    Release();
    EXPECT_EQ(pointer->GetElementSel().GetElement(), body);
}

TEST_F(PointerTest, PressOverTheInterfaceNeitherHitsNorMoves)
{
    // This hook is static and would reach other tests, so it is set back to null before the end.
    PointerEvents::overUITest() = [](bool) { return true; };
    hovered = body;
    Press();
    EXPECT_TRUE(pointer->downWasOverUI);
    EXPECT_TRUE(pointer->GetElementDown().IsEmpty());
    scripted.mousePosition = Plat::Vector2(520.0f, 520.0f);
    Idle(1);
    EXPECT_EQ(pointer->move.magnitude(), 0.0f);
    Release();
    // The wheel stays at 1 for both frames that follow: the first gives no zoom over the
    // interface, the second gives -1 once the hook is gone. Negative values zoom in, as with
    // spreading fingers.
    scripted.wheel = Plat::Vector2(0.0f, 1.0f);
    Idle(1);
    EXPECT_FLOAT_EQ(pointer->zoomDelta, 0.0f);
    PointerEvents::overUITest() = nullptr;
    Idle(1);
    EXPECT_FLOAT_EQ(pointer->zoomDelta, -1.0f);
}

TEST_F(PointerTest, HitWeightsDecideTheContest)
{
    pointer->listeningElements = true;
    pointer->ProcessElementHit(body, 0.3f);
    EXPECT_FLOAT_EQ(pointer->hitElementPercent, 0.3f);
    // The expected 0.35 is 0.5 x (1 - 0.3), which beats 0.3, so the hit changes hands. By the same
    // sum the next one has 0.4 x (1 - 0.35) = 0.26 and loses to 0.35.
    pointer->ProcessElementHit(other, 0.5f);
    EXPECT_FLOAT_EQ(pointer->hitElementPercent, 0.35f);
    EXPECT_EQ(pointer->hitElement.GetElement(), other);
    pointer->ProcessElementHit(body, 0.4f);
    EXPECT_EQ(pointer->hitElement.GetElement(), other);
    EXPECT_TRUE(pointer->listeningElements);

    pointer->hitElement.ClearElement();
    pointer->hitElementPercent = 0.0f;
    pointer->ProcessElementHit(body, 1.0f);
    EXPECT_FALSE(pointer->listeningElements);
}

TEST_F(PointerTest, TwoFingersPinchWithoutPressUntilAllLifted)
{
    auto touch = [](int id, Plat::Vector2 at, Plat::Vector2 delta, Plat::TouchPhase phase) {
        Plat::Touch t;
        t.fingerId = id;
        t.position = at;
        t.deltaPosition = delta;
        t.phase = phase;
        return t;
    };
    scripted.touchCount = 1;
    scripted.touches[0] = touch(0, {400, 500}, {0, 0}, Plat::TouchPhase::Began);
    Idle(1);
    EXPECT_TRUE(pointer->down);
    scripted.touchCount = 2;
    scripted.touches[0] = touch(0, {390, 500}, {-10, 0}, Plat::TouchPhase::Moved);
    // Taking off the deltas, the fingers were at 400 and 600 and are now at 390 and 610, so their
    // distance grows from 200 to 220. The second finger also cancels the press the first one
    // began.
    scripted.touches[1] = touch(1, {610, 500}, {10, 0}, Plat::TouchPhase::Began);
    Idle(1);
    EXPECT_FALSE(pointer->down);
    EXPECT_LT(pointer->zoomDelta, 0.0f);  // spreading zooms in
    scripted.touchCount = 1;
    scripted.touches[0] = touch(0, {390, 500}, {0, 0}, Plat::TouchPhase::Stationary);
    // The finger left over from a pinch must not turn into a press or a click; only a touch that
    // begins after all are lifted does.
    Idle(1);
    EXPECT_FALSE(pointer->down);
    scripted.touchCount = 0;
    Idle(1);
    EXPECT_TRUE(pointer->GetElementClick().IsEmpty());
    scripted.touchCount = 1;
    scripted.touches[0] = touch(2, {400, 500}, {0, 0}, Plat::TouchPhase::Began);
    Idle(1);
    EXPECT_TRUE(pointer->down);
}

TEST_F(PointerTest, AfterPauseMovementIsIgnoredUntilANewPress)
{
    Idle(1);
    scripted.mousePosition = Plat::Vector2(100.0f, 100.0f);
    pointer->hasFocus = false;
    Idle(1);
    EXPECT_FALSE(pointer->hasFocus);
    scripted.mouseHeld = true;
    scripted.mouseDownThisFrame = true;
    // Focus returns with this press, and the jump from (100, 100) to (150, 150) in the same frame
    // must not count as a drag.
    scripted.mousePosition = Plat::Vector2(150.0f, 150.0f);
    Idle(1);
    EXPECT_TRUE(pointer->hasFocus);
    EXPECT_EQ(pointer->move.magnitude(), 0.0f);
}

}  // namespace
}  // namespace Caelix::Tests
