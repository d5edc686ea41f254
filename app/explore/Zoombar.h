#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::Zoombar: the vertical
// zoom slider of the scene view with a button at each end (top zooms in,
// bottom out). In the orbit interaction it is a spring-loaded lever: its
// deflection (within plus or minus 0.25 decades of distance) becomes the
// interaction's remaining distance step in every frame of the drag, so it
// sets the zoom speed, and a released handle follows the step back to the
// centre; a label shows the distance from the surface. In the look
// interaction it sets the field of view, with a scale of degree labels.
//
// ZoombarAddons::ZoombarTopics: the labels beside the slider, from a pool;
// ZoombarTopicCell: one label (selected colour for the degree label nearest
// the handle). The labels are rebuilt only when their kind, the distance or
// the distance unit changes. Main thread only.

#include "engine/base/MDist.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "ui/base/ItemsListInstancer.h"

#include <string>
#include <string_view>

namespace Plat {
class FieldList;
class RectTransform;
class Slider;
class TextComponent;
struct PointerEventData;
}  // namespace Plat

namespace Caelix {
class PointerEvents;
namespace UI {
class UIButton;
}
namespace ViewAddons {
class ViewInteract;
class ViewInteractOrbit;
class ViewInteractLook;
}  // namespace ViewAddons
}  // namespace Caelix

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

namespace ZoombarAddons {

class ZoombarTopicCell : public Plat::Behaviour {
public:
    Plat::Ref<Plat::TextComponent> text;
    Plat::Color textColorDef{1.0f, 1.0f, 1.0f, 0.64f};
    Plat::Color textColorSel{79.0f / 255.0f, 163.0f / 255.0f, 1.0f, 1.0f};
    bool sel = false;

    void SetText(std::string_view value);
    void Clear();
    void UpdateTopic();

protected:
    void Awake() override;
    void LateUpdate() override { UpdateTopic(); }

private:
    void EnsureText();
};

class ZoombarTopics : public Caelix::UI::ItemsListInstancer<ZoombarTopicCell> {
public:
    enum class Type { None = 0, FOVNumbers = 1, DistanceTopic = 2 };

    Type type = Type::None;
    MDist lastDist;
    bool lastDistImperial = false;
    std::string localizedLang;
    std::string localizedNameDistance;

    float spacing() const;
    void spacing(float value);

    void SetTypeFOVNumbers(float fovMin, float fovMax);
    void SetTypeDistanceTopic(const MDist& distance);
    void UpdateSliderPercent(float fraction);
    ZoombarTopicCell* AddTopic(std::string_view text);
    // Clears every label and forgets the label kind, so that a change of
    // interaction builds its labels anew.
    void ClearItems() override;

    // The distance label's text: the distance word, then the number with a
    // fixed digit advance and the unit.
    static std::string DistanceLabel(const MDist& distance, bool imperial, std::string_view word);
    // The number part: "0.00" below 10, "00.0" below 100, " ###" below
    // 1000, else grouped in threes by spaces.
    static std::string NumberText(float value);

    static void Describe(Plat::FieldList& fields);

private:
    std::string scratch_;
};

}  // namespace ZoombarAddons

class Zoombar : public Plat::Behaviour {
public:
    static constexpr float SliderDistLogMax = 0.25f;
    static constexpr float ButtonDistLogDelta = 1.0f;
    static constexpr float ButtonDistLogMaxPS = 5.0f;
    static constexpr float ButtonFOVMaxPS = 250.0f;
    // A press of an end button released within this time is a click: it
    // zooms by one wheel notch (a hold zooms on for as long as it lasts).
    static constexpr float ButtonClickSeconds = 0.3f;

    Plat::Ref<PointerEvents> pointerEvents;
    Plat::Ref<Caelix::UI::UIButton> buttonTop;
    Plat::Ref<Caelix::UI::UIButton> buttonBottom;
    Plat::Ref<Caelix::UI::UIButton> sliderHandle;
    Plat::Ref<Plat::Slider> slider;
    Plat::Ref<ZoombarAddons::ZoombarTopics> topics;
    Plat::Ref<ViewAddons::ViewInteractOrbit> interactOrbit;
    Plat::Ref<ViewAddons::ViewInteractLook> interactLook;
    Plat::Ref<ViewAddons::ViewInteract> interactActive;
    bool dragging = false;
    bool sliderHandleDown = false;
    bool sliderDown = false;
    bool sliderDrag = false;
    bool buttonTopDown = false;
    bool buttonBottomDown = false;
    float buttonTopDownTime = 0.0f;
    float buttonBottomDownTime = 0.0f;

    // Lays the bar out below its object (once): the buttons, the slider
    // with its handle, the labels; binds the slider's events.
    void Build();

    void OnSliderHandleDownChange();
    void OnSliderBeginDrag();
    void OnSliderEndDrag();
    void OnSliderPointerDown();
    void OnSliderPointerUp();
    void UpdateDragging() { dragging = sliderHandleDown || sliderDown || sliderDrag; }
    void ButtonTBAutoIncrease(float direction);
    // One wheel notch in that direction (-1 in, +1 out) for a click.
    void ButtonClickStep(float direction);
    void UpdateViewInteractFromSlider();
    void UpdateSliderFromViewInteract();
    // The after-update step (public for the tests' frames).
    void Step();

    static void Describe(Plat::FieldList& fields);

protected:
    void Start() override;
    void LateUpdate() override { Step(); }

private:
    // Finds the view's pointer and interactions when the scene gave none.
    void FindReferences();
    bool built_ = false;
    bool bound_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
