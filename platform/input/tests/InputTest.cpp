/*
 * Drives the input layer through scripted frames and checks what its static queries answer after
 * each one. A test queues events on the fixture's script, then calls Frame() once per scripted
 * frame; the host's step begins the input frame, which polls the script. Expectations therefore
 * depend on the number of Frame() calls matching the frames written, empty ones included. Tests
 * that send bad reports hold a LogCapture, and two of them count its messages.
 */
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Plat {
namespace {

// Input's state is static and outlives a test, so it is reset on both sides of each one. TearDown
// runs before the members are destroyed, so the last reset happens while the script still exists.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Input::Reset();
        Input::SetSource(&script);
    }
    void TearDown() override { Input::Reset(); }
    // One frame: the test host begins the input frame, then steps the scene.
    void Frame() { host.Step(); }

    Testing::TestHost host;
    ScriptedInput script;
};

TEST_F(InputFixture, KeyEdgesLastExactlyOneFrame)
{
    // The doubled NextFrame leaves the second frame empty, so the key is held there without a new
    // report.
    script.Press(KeyCode::A).NextFrame().NextFrame().Release(KeyCode::A);
    struct Expect {
        bool down, held, up;
    };
    // Rows are the press, the empty frame, the release, and a fourth frame for which nothing is
    // queued.
    const Expect frames[] = {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (const Expect& e : frames) {
        Frame();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::A), e.down);
        EXPECT_EQ(Input::GetKey(KeyCode::A), e.held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::A), e.up);
        // anyKey follows the held state, not the edges: it is already false in the frame of the
        // release.
        EXPECT_EQ(Input::anyKey(), e.held);
        EXPECT_FALSE(Input::GetKey(KeyCode::B));
    }
    EXPECT_EQ(script.pendingFrames(), 0u);
}

// The edges are recorded apart from the held state, so a tap shorter than a frame is still seen
// although the key is up by the time the queries run.
TEST_F(InputFixture, PressAndReleaseInOneFrameGiveBothEdgesAndNoHold)
{
    script.Press(KeyCode::Escape).Release(KeyCode::Escape).PressMouse(1).ReleaseMouse(1);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::anyKeyDown());
    // Nothing is queued for this frame; both edges must clear without a report.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
}

TEST_F(InputFixture, MouseButtonsPositionAndWheel)
{
    // Wheel turns within a frame add up, 1 + 0.5 = 1.5, and the sum starts from zero again in the
    // next frame.
    script.MoveMouse({100.0f, 200.0f}).PressMouse(0).Wheel(1.0f).Wheel(0.5f);
    script.NextFrame().MoveMouse({110.0f, 190.0f});
    script.NextFrame().ReleaseMouse(0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{100.0f, 200.0f}));
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1.5f);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{110.0f, 190.0f}));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{110.0f, 190.0f}));  // kept without moves
}

// The frame's reports in order, each with the mouse's position and buttons
// once applied; a focus loss lists the releases of what it let go.
TEST_F(InputFixture, EventsListTheFramesReportsInOrderWithThePointersState)
{
    using K = InputEvent::Kind;
    Testing::LogCapture log;  // the unknown button and key
    // Ten reports go in and eight come out: button 7 and KeyCode::None are dropped without leaving
    // a gap in the list.
    script.MoveMouse({10, 20}).PressMouse(0).Text("ab").MoveMouse({30, 40}).ReleaseMouse(0);
    script.Press(KeyCode::W).Repeat(KeyCode::W).Wheel(2.0f).PressMouse(7).Press(KeyCode::None);
    Frame();
    // In the buttons column 1 is bit 0, the primary button. The text and the second move carry it
    // because they fall between its press and release.
    const struct {
        K kind;
        Vector2 position;
        std::uint8_t buttons;
    } expected[] = {{K::MouseMove, {10, 20}, 0}, {K::MouseButton, {10, 20}, 1}, {K::Text, {10, 20}, 1},
                    {K::MouseMove, {30, 40}, 1}, {K::MouseButton, {30, 40}, 0}, {K::Key, {30, 40}, 0},
                    {K::KeyRepeat, {30, 40}, 0}, {K::Wheel, {30, 40}, 0}};
    const auto events = Input::events();
    // An assertion, not an expectation: the indexing below needs all eight entries.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].position, expected[i].position);
        EXPECT_EQ(events[i].buttons, expected[i].buttons);
    }
    EXPECT_TRUE(events[1].pressed);
    EXPECT_FALSE(events[4].pressed);
    EXPECT_EQ(Input::EventText(events[2]), "ab");
    // An event of another kind has no text and gives an empty string.
    EXPECT_EQ(Input::EventText(events[0]), "");
    EXPECT_EQ(events[5].key, KeyCode::W);
    EXPECT_EQ(events[7].wheel, (Vector2{0.0f, 2.0f}));

    // The next frame starts empty; losing the focus releases W and button 1.
    script.PressMouse(1).NextFrame().Focus(false);
    Frame();
    // W is still held from the first frame, but a hold is not an event; only the press of button 1
    // is listed.
    ASSERT_EQ(Input::events().size(), 1u);
    Frame();
    const auto released = Input::events();
    // The script releases nothing itself. Both releases come from the focus loss, the key before
    // the button, and the last one shows no button held.
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(released[0].key, KeyCode::W);
    EXPECT_FALSE(released[0].pressed);
    EXPECT_EQ(released[1].button, 1);
    EXPECT_FALSE(released[1].pressed);
    EXPECT_EQ(released[1].buttons, 0);
}

TEST_F(InputFixture, OutOfRangeQueriesAndReportsAreHarmless)
{
    Testing::LogCapture log;
    script.PressMouse(3).PressMouse(-1).Press(KeyCode::None).Press(KeyCode::Count);
    script.MoveMouse({std::numeric_limits<float>::quiet_NaN(), 0.0f});
    script.TouchMove(7, {1.0f, 1.0f}).TouchEnd(7, {1.0f, 1.0f});
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
    EXPECT_FALSE(Input::anyKey());
    // The move with a NaN coordinate is refused whole, so the position keeps its starting value.
    EXPECT_EQ(Input::mousePosition(), Vector2::zero);
    EXPECT_EQ(Input::touchCount(), 0);
    // No touch exists at index 0, so the query returns a touch with the default finger id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    // Seven bad reports were queued, two buttons, two keys, one move and two for an unknown
    // finger, and they account for the seven warnings.
    EXPECT_EQ(log.Count(LogLevel::Warning), 7u) << log.Dump();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(InputFixture, TouchPhasesAcrossFrames)
{
    script.TouchBegin(0, {10.0f, 10.0f});
    // Two moves in one frame merge: from (10, 10) to (20, 14) gives one Moved phase with delta
    // (10, 4).
    script.NextFrame().TouchMove(0, {15.0f, 12.0f}).TouchMove(0, {20.0f, 14.0f});
    // Followed by another NextFrame, this leaves the third frame empty, which is what makes the
    // touch Stationary.
    script.NextFrame();
    script.NextFrame().TouchEnd(0, {20.0f, 14.0f});
    struct Expect {
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    const Expect frames[] = {
        {TouchPhase::Began, {10, 10}, {0, 0}},
        {TouchPhase::Moved, {20, 14}, {10, 4}},
        {TouchPhase::Stationary, {20, 14}, {0, 0}},
        {TouchPhase::Ended, {20, 14}, {0, 0}},
    };
    for (const Expect& e : frames) {
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
    }
    // The ended touch stays listed for the frame that shows Ended and is gone in this one.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Both reports arrive in the first poll, so the Ended phase is held back a frame; otherwise a
// reader looking once per frame would miss the beginning or the end.
TEST_F(InputFixture, TouchThatBeginsAndEndsInOneFrameShowsBothPhases)
{
    script.TouchBegin(4, {50.0f, 50.0f}).TouchEnd(4, {50.0f, 50.0f});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, TwoFingersAndCancel)
{
    script.TouchBegin(0, {100.0f, 100.0f}).TouchBegin(1, {200.0f, 100.0f});
    script.NextFrame().TouchMove(1, {220.0f, 100.0f}).TouchCancel(0);
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // A canceled touch stays listed for one frame, like an ended one, and keeps its index
    // meanwhile.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{20.0f, 0.0f}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // With finger 0 gone, finger 1 moves down to index 0: an index is a place in the list, not a
    // finger id.
    EXPECT_EQ(Input::touches()[0].fingerId, 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(InputFixture, QuickTapsAtOnePlaceCountUp)
{
    script.TouchBegin(0, {300.0f, 300.0f}).NextFrame().TouchEnd(0, {300.0f, 300.0f});
    // The second tap begins three frames after the first, 5 pixels right and 2 down, near enough
    // in time and place to count as 2.
    script.NextFrame().NextFrame().TouchBegin(0, {305.0f, 298.0f});
    script.NextFrame().TouchEnd(0, {305.0f, 298.0f});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    Frame();
    // A tap far away, or after the series time, starts again at 1.
    script.NextFrame().TouchBegin(0, {600.0f, 300.0f}).NextFrame().TouchEnd(0, {600.0f, 300.0f});
    // The queue had run empty, so the leading NextFrame wrote an empty frame; the far touch begins
    // only in the second of these two frames.
    Frame();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    Frame();
    // The next touch is at the same place as the last, so only the second that passes here can
    // restart the count.
    host.StepSeconds(1.0);
    script.TouchBegin(0, {600.0f, 300.0f});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputFixture, TouchLimitIsEnforced)
{
    Testing::LogCapture log;
    // Each touch has its own finger id and none ends, so the last three exceed the limit and are
    // refused with one warning each.
    for (int i = 0; i < static_cast<int>(Input::kMaxTouches) + 3; ++i) script.TouchBegin(i, {1.0f * i, 0.0f});
    Frame();
    EXPECT_EQ(Input::touchCount(), static_cast<int>(Input::kMaxTouches));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

// Records each callback in order, so a repeated broadcast would show up as an extra element.
class FocusProbe : public Component {
public:
    std::vector<bool> focus;
    std::vector<bool> pause;

protected:
    void OnApplicationFocus(bool f) override { focus.push_back(f); }
    void OnApplicationPause(bool p) override { pause.push_back(p); }
};

TEST_F(InputFixture, FocusAndPauseChangesAreBroadcastOnceAndReleaseHeldInput)
{
    FocusProbe* probe = SceneObject::Create("Probe")->AddComponent<FocusProbe>();
    script.Press(KeyCode::LeftShift).PressMouse(0);
    script.NextFrame().Focus(false).Pause(true);
    // A second focus loss while already unfocused: it changes nothing and must not reach the
    // probe.
    script.NextFrame().Focus(false);
    script.NextFrame().Pause(false).Focus(true);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    Frame();
    EXPECT_FALSE(Input::applicationHasFocus());
    EXPECT_TRUE(Input::applicationIsPaused());
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    // The script never releases the key or the button; losing the focus lets go of them and gives
    // their up edges.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    Frame();
    EXPECT_TRUE(Input::applicationHasFocus());
    EXPECT_FALSE(Input::applicationIsPaused());
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(probe->pause, (std::vector<bool>{true, false}));
}

// Frames go on with no source set: the press edge ends, but the key stays held because nothing
// reports its release.
TEST_F(InputFixture, WithoutSourceEdgesClearAndHoldsStay)
{
    script.Press(KeyCode::Space);
    Frame();
    Input::SetSource(nullptr);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::mousePresent());
    // The script answers true to this by default, so false shows that it is no longer asked.
    EXPECT_FALSE(Input::touchSupported());
}

}  // namespace
}  // namespace Plat
