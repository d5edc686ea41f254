/*
 * Builds a fresh scene before each test and turns short calls into pointer steps: a test places
 * panels, converts centre offsets to screen points with At, and feeds them to the event system as
 * a press, held moves and a release.
 */
#pragma once
// A 1000 x 500 screen with one canvas and an event system, for the tests of
// the canvas's controls.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace Plat::Tests {

class CanvasWidgetFixture : public ::testing::Test {
protected:
    Testing::TestHost host;
    EventSystem* events = nullptr;
    SceneObject* canvasObject = nullptr;

    void SetUp() override
    {
        Screen::SetResolution(1000, 500);
        canvasObject = SceneObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        events->enabled(false);  // tests drive the pointer themselves
    }
    // The resolution is set through static calls, so it would otherwise outlive the fixture.
    void TearDown() override { Screen::Reset(); }
    SceneObject* Panel(const std::string& name, Vector2 position, Vector2 size, SceneObject* parent = nullptr)
    {
        SceneObject* o = SceneObject::Create(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition(position);
        rt->sizeDelta(size);
        o->AddComponent<Image>();
        return o;
    }
    // Half the resolution set in SetUp, so the two must change together: At(-200, 0) gives (300,
    // 250).
    static Vector2 At(float x, float y) { return {500.0f + x, 250.0f + y}; }
    void Press(Vector2 p) { events->ProcessPointer(-1, p, true, false, true); }
    // The last flag keeps the button held, so this continues what Press began; Hover moves with no
    // button down.
    void Move(Vector2 p) { events->ProcessPointer(-1, p, false, false, true); }
    void Release(Vector2 p) { events->ProcessPointer(-1, p, false, true, false); }
    void Hover(Vector2 p, Vector2 scroll = {0.0f, 0.0f}) { events->ProcessPointer(-1, p, false, false, false, scroll); }
};

}  // namespace Plat::Tests
