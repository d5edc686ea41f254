// The slider: range, whole numbers, notification (and a handler detached
// while code sets the value), the pointer setting the value, and the fill
// and handle following it.

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/tests/CanvasWidgetFixture.h"
#include "testing/LogCapture.h"

#include <vector>

namespace Plat::Tests {
namespace {

class SliderTest : public CanvasWidgetFixture {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;

public:
    // Public because each TEST_F body belongs to a class derived from this one, and there C++
    // refuses &SliderTest::OnChange for a protected member.
    void OnChange(float v) { changes.push_back(v); }

protected:
    void SetUp() override
    {
        CanvasWidgetFixture::SetUp();
        // A 400-wide slider at the centre; its fill and handle areas fill it.
        SceneObject* o = Panel("Slider", {0.0f, 0.0f}, {400.0f, 40.0f});
        slider = o->AddComponent<Slider>();
        SceneObject* fillArea = SceneObject::Create("FillArea", o);
        fillArea->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
        // Fill and handle start without a width or height of their own beyond the handle's 20; the
        // slider places them by moving their anchors inside these stretched areas.
        fill = Panel("Fill", {0, 0}, {0, 0}, fillArea)->GetComponent<RectTransform>();
        SceneObject* handleArea = SceneObject::Create("HandleArea", o);
        handleArea->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
        handle = Panel("Handle", {0, 0}, {20, 0}, handleArea)->GetComponent<RectTransform>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged += {this, &SliderTest::OnChange};
        // Lays the canvas out first, so that the presses in the tests meet rectangles of their
        // final size.
        Canvas::ForceUpdateCanvases();
    }
};

TEST_F(SliderTest, ValuesStayInTheRangeAndNotifyOnlyWhenTheyChange)
{
    slider->minValue(10.0f);
    slider->maxValue(20.0f);
    EXPECT_EQ(slider->value(), 10.0f);  // raised into the range
    // Drops whatever the range changes reported, so the list compared below holds the table's
    // values alone.
    changes.clear();
    struct Case {
        float set;
        bool whole;
        float expect;
    };
    // Order matters: each expected value differs from the one before, so each row notifies exactly
    // once. 25 is cut to 20, -3 is raised to 10, and 14.6 rounds to 15. Whole numbers are switched
    // on while the value is 10, already whole, which adds no entry.
    const Case cases[] = {{15.5f, false, 15.5f}, {25.0f, false, 20.0f}, {-3.0f, false, 10.0f},
                          {14.6f, true, 15.0f},  {14.4f, true, 14.0f},  {20.0f, true, 20.0f}};
    for (const Case& c : cases) {
        slider->wholeNumbers(c.whole);
        slider->value(c.set);
        EXPECT_EQ(slider->value(), c.expect) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<float>{15.5f, 20.0f, 10.0f, 15.0f, 14.0f, 20.0f}));
    changes.clear();
    slider->value(20.0f);
    EXPECT_TRUE(changes.empty());
    {
        Testing::LogCapture log;
        // NaN compares false with everything, so a range check alone may not stop it; the value
        // held before must survive.
        slider->value(std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(slider->value(), 20.0f);
        EXPECT_TRUE(log.Contains("[Slider] Value is not a number; kept 20"));
    }
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(SliderTest, CodeSetsTheValueWithItsHandlerDetached)
{
    slider->onValueChanged -= {this, &SliderTest::OnChange};
    slider->value(0.25f);
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(slider->value(), 0.5f);
    slider->onValueChanged += {this, &SliderTest::OnChange};
    // Only this change is recorded: the values set while detached are not delivered late.
    slider->value(0.75f);
    EXPECT_EQ(changes, (std::vector<float>{0.75f}));
}

TEST_F(SliderTest, PressAndDragSetTheValueAndMoveFillAndHandle)
{
    slider->maxValue(100.0f);
    // The track runs from -200 to 200, so -100 gives (-100 + 200) / 400 = 0.25, or 25 of 100.
    Press(At(-100.0f, 0.0f));  // a quarter of the way along
    EXPECT_NEAR(slider->value(), 25.0f, 0.01f);
    EXPECT_TRUE(slider->pressed());
    // The 5 units of vertical movement do not count on a horizontal slider.
    Move(At(100.0f, 5.0f));
    EXPECT_NEAR(slider->value(), 75.0f, 0.01f);
    Move(At(400.0f, 0.0f));  // beyond the end
    EXPECT_EQ(slider->value(), 100.0f);
    Release(At(400.0f, 0.0f));
    EXPECT_FALSE(slider->pressed());

    slider->value(40.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.4f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.4f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.4f);
    // The fill now grows from the right edge, so at 0.4 it begins at 1 - 0.4 = 0.6.
    slider->direction(Slider::Direction::RightToLeft);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.6f);
    Canvas::ForceUpdateCanvases();
    // The same point as the first press now lies 300 of 400 units from the starting end, hence 75.
    Press(At(-100.0f, 0.0f));
    EXPECT_NEAR(slider->value(), 75.0f, 0.01f);
    Release(At(-100.0f, 0.0f));

    slider->interactable = false;
    // If taken, this press would give 50 / 400, or 12.5.
    Press(At(150.0f, 0.0f));
    EXPECT_NEAR(slider->value(), 75.0f, 0.01f);
}

// A group above the slider that is not interactable (a panel still opening)
// keeps the pointer from setting the value; once it is, the press acts.
TEST_F(SliderTest, AGroupThatIsNotInteractableKeepsThePointerOff)
{
    // The value stays 0 when the maximum is raised, so changes is still empty before the pointer
    // acts.
    slider->maxValue(100.0f);
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable(false);
    Press(At(-100.0f, 0.0f));
    Move(At(100.0f, 0.0f));
    Release(At(100.0f, 0.0f));
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(changes.empty());
    group->interactable(true);
    Press(At(-100.0f, 0.0f));
    EXPECT_NEAR(slider->value(), 25.0f, 0.01f);
}

}  // namespace
}  // namespace Plat::Tests
