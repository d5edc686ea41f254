// A button on a slider's handle: its press and drag move the slider, it
// stays hovered while the slider is dragged even off it, and after the
// release it shows the real hover; without a slider it says so.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/UIButtonSlider.h"
#include "ui/UISliderAddon.h"

#include <gtest/gtest.h>

namespace Caelix::UI::Tests {
namespace {

TEST(UIButtonSlider, HandleButtonMovesTheSliderAndHoldsItsHoverWhileDragged)
{
    Plat::Testing::TestHost host;
    // Fixes the screen centre at (500, 250), the origin that the `at` helper below adds its
    // offsets to.
    Plat::Screen::SetResolution(1000, 500);
    Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    auto* events = Plat::SceneObject::Create("EventSystem")->AddComponent<Plat::EventSystem>();
    // With the component disabled, the test moves the pointer itself through the ProcessPointer
    // calls below.
    events->enabled(false);
    Plat::SceneObject* s = Plat::SceneObject::Create("Slider", canvas);
    s->AddComponent<Plat::RectTransform>()->sizeDelta({400, 40});
    s->AddComponent<Plat::Image>();
    auto* slider = s->AddComponent<Plat::Slider>();
    Plat::SceneObject* area = Plat::SceneObject::Create("HandleArea", s);
    // Anchors from 0 to 1 with zero offsets stretch the area over the whole slider, so the handle
    // has its full width of 400 to travel.
    area->AddComponent<Plat::RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    Plat::SceneObject* h = Plat::SceneObject::Create("Handle", area);
    auto* handle = h->AddComponent<Plat::RectTransform>();
    handle->sizeDelta({40, 0});
    h->AddComponent<Plat::Image>();
    auto* button = h->AddComponent<UIButtonSlider>();
    slider->handleRect = handle;
    // Puts the handle in the middle of the slider, where the first pointer event lands.
    slider->value(0.5f);
    host.Step();
    ASSERT_NE(button->sliderAddon(), nullptr);
    // Lays out the canvas now, so the pointer calls meet rects that already reflect the new value.
    Plat::Canvas::ForceUpdateCanvases();

    const auto at = [](float x, float y) { return Plat::Vector2{500.0f + x, 250.0f + y}; };
    events->ProcessPointer(-1, at(0, 0), false, false, false);
    EXPECT_TRUE(button->over().v());
    EXPECT_TRUE(button->sliderAddon()->over());
    // The last three flags read as pressed, released and held: a press is true, false, true, a
    // drag step false, false, true, and the release false, true, false.
    events->ProcessPointer(-1, at(0, 0), true, false, true);
    EXPECT_TRUE(button->sliderAddon()->dragging());
    // 100 pixels to the right on a slider 400 wide is a quarter of its range, so 0.5 becomes 0.75.
    events->ProcessPointer(-1, at(100, 0), false, false, true);
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
    events->ProcessPointer(-1, at(100, 150), false, false, true);  // off the slider, still dragging
    EXPECT_TRUE(button->over().v());
    // The release happens 150 above the centre while the slider reaches only 20, so once the drag
    // ends nothing holds the hover any more.
    events->ProcessPointer(-1, at(100, 150), false, true, false);
    EXPECT_FALSE(button->sliderAddon()->dragging());
    EXPECT_FALSE(button->over().v());
    Plat::Screen::Reset();

    // Its parent is the canvas itself, so no slider lies above this button.
    Plat::SceneObject* lone = Plat::SceneObject::Create("Lone", canvas);
    auto* orphan = lone->AddComponent<UIButtonSlider>();
    Plat::Testing::LogCapture log;
    EXPECT_EQ(orphan->slider(), nullptr);
    EXPECT_TRUE(log.Contains("Slider not found for UIButtonSlider"));
}

// Destroys the slider under a live button and addon, then adds a second one to the same object.
// Both must report null in between and pick up the new slider afterwards, without the addon being
// replaced.
TEST(UIButtonSlider, ASliderDestroyedIsLookedForAgain)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    Plat::SceneObject* s = Plat::SceneObject::Create("Slider", canvas);
    s->AddComponent<Plat::RectTransform>();
    auto* slider = s->AddComponent<Plat::Slider>();
    Plat::SceneObject* h = Plat::SceneObject::Create("Handle", s);
    h->AddComponent<Plat::RectTransform>();
    auto* button = h->AddComponent<UIButtonSlider>();
    host.Step();
    ASSERT_EQ(button->slider(), slider);
    UISliderAddon* addon = button->sliderAddon();
    ASSERT_NE(addon, nullptr);
    EXPECT_EQ(addon->slider(), slider);
    Plat::Object::DestroyImmediate(slider);
    EXPECT_EQ(addon->slider(), nullptr);
    {
        // The capture lives only in this block, around the one lookup that is expected to fail and
        // log.
        Plat::Testing::LogCapture log;
        EXPECT_EQ(button->slider(), nullptr);
        EXPECT_TRUE(log.Contains("Slider not found for UIButtonSlider"));
    }
    auto* again = s->AddComponent<Plat::Slider>();
    EXPECT_EQ(button->slider(), again);
    EXPECT_EQ(button->sliderAddon(), addon);  // the companion stays
    EXPECT_EQ(addon->slider(), again);
    Plat::PointerEventData e;
    button->OnPointerDown(e);  // handed to the new slider
    EXPECT_TRUE(addon->dragging());
}

}  // namespace
}  // namespace Caelix::UI::Tests
