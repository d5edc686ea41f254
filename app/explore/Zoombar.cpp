/*
 * Builds a vertical zoom slider with end buttons and a column of labels, and keeps it in step with
 * the view interaction in use: orbit, which changes distance, or look, which changes the field of
 * view. Build makes the objects and Start binds the pointer events, whose handlers just keep
 * flags. Step reads these flags, picks the active interaction and fits the slider's range to it.
 * It then either passes the user's input on as a remaining zoom or copies the interaction's state
 * back to the slider, and refreshes the labels last.
 */
#include "app/explore/Zoombar.h"

#include "app/explore/SceneViewKit.h"
#include "engine/Engine.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/location/MetricSystem.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

namespace UIKit = Caelix::UI::Kit;

namespace ZoombarAddons {

// ---- Cell ---------------------------------------------------------------------

void ZoombarTopicCell::Awake() { EnsureText(); }

void ZoombarTopicCell::EnsureText()
{
    // Awake and SetText both come through here, so a text can be set whichever runs first. A text
    // component already on the object is taken over with its own style; the settings below are for
    // a new one.
    if (text) return;
    if (!GetComponent<Plat::RectTransform>()) sceneObject().AddComponent<Plat::RectTransform>();
    text = GetComponent<Plat::TextComponent>();
    if (!text) {
        text = sceneObject().AddComponent<Plat::TextComponent>();
        text->fontSize(UIKit::Caption);
        text->alignment(Plat::TextAlignment::Right);
        text->pivot({1.0f, 0.5f});
        // One line: the label grows to the left of the bar (a long word
        // such as Korean's for distance broke across two lines).
        text->enableWordWrapping(false);
    }
    UpdateTopic();
}

void ZoombarTopicCell::SetText(std::string_view value)
{
    EnsureText();
    if (text && text->text() != value) text->text(std::string(value));
}

void ZoombarTopicCell::Clear()
{
    // Cells are pooled, so text and mark are both reset; otherwise a reused cell could come back
    // still selected.
    SetText("");
    sel = false;
    UpdateTopic();
}

void ZoombarTopicCell::UpdateTopic()
{
    if (!text) return;
    const Plat::Color c = sel ? textColorSel : textColorDef;
    if (!(text->color() == c)) text->color(c);
}

// ---- Labels ----------------------------------------------------------------------

float ZoombarTopics::spacing() const
{
    auto* g = GetComponent<Plat::VerticalLayoutGroup>();
    return g ? g->spacing() : 0.0f;
}

void ZoombarTopics::spacing(float value)
{
    if (auto* g = GetComponent<Plat::VerticalLayoutGroup>()) g->spacing(value);
}

ZoombarTopicCell* ZoombarTopics::AddTopic(std::string_view text)
{
    ZoombarTopicCell* cell = AddItem();
    if (!cell) return nullptr;
    cell->sceneObject().name = "Topic_" + std::string(text);
    cell->SetText(text);
    return cell;
}

void ZoombarTopics::ClearItems()
{
    // The cells are blanked while the list still holds them, before the base class clears it.
    for (Plat::Ref<ZoombarTopicCell>& c : items)
        if (c) c->Clear();
    ItemsListInstancer<ZoombarTopicCell>::ClearItems();
    // The next SetTypeFOVNumbers returns early on an unchanged type, so without this reset it
    // would leave the list empty.
    type = Type::None;
}

void ZoombarTopics::SetTypeFOVNumbers(float fovMin, float fovMax)
{
    if (type == Type::FOVNumbers) return;
    ClearItems();
    // Set after ClearItems, which puts the type back to None.
    type = Type::FOVNumbers;
    // Splits the range into steps of about ten degrees with both ends labelled. From 10 to 72, 6.2
    // rounds to 6 steps, giving the seven labels 10, 20, 31, 41, 51, 62 and 72.
    const int n = static_cast<int>(std::nearbyint((fovMax - fovMin) / 10.0f));
    char buf[32];
    for (int i = 0; i <= n; ++i) {
        // With a range under 5 degrees the one label shows the minimum.
        const float f = n > 0 ? static_cast<float>(i) / static_cast<float>(n) : 0.0f;
        const float value = std::nearbyint(fovMin + (fovMax - fovMin) * f);
        std::snprintf(buf, sizeof buf, "%d\u00B0", static_cast<int>(value));
        AddTopic(buf);
    }
}

void ZoombarTopics::UpdateSliderPercent(float fraction)
{
    // The empty check also keeps the unsigned size() - 1 below from wrapping around.
    if (type != Type::FOVNumbers || items.empty()) return;
    // The fraction runs from 0 at the first label to 1 at the last. With seven labels 0.4 gives
    // 2.4, so index 2 is marked and the others are unmarked.
    const int k = static_cast<int>(std::nearbyint(static_cast<float>(items.size() - 1) * fraction));
    for (std::size_t i = 0; i < items.size(); ++i)
        if (ZoombarTopicCell* c = items[i].get()) c->sel = static_cast<int>(i) == k;
}

std::string ZoombarTopics::NumberText(float value)
{
    // Below 1000 the formats aim at four characters, so that the label keeps its width: 3.14159
    // gives "3.14", 42.37 gives "42.4" and 384 gives " 384" with a leading space.
    char buf[64];
    if (value < 10.0f) {
        std::snprintf(buf, sizeof buf, "%.2f", value);
        return buf;
    }
    if (value < 100.0f) {
        std::snprintf(buf, sizeof buf, "%04.1f", value);
        return buf;
    }
    if (value < 1000.0f) {
        std::snprintf(buf, sizeof buf, " %.0f", value);
        return buf;
    }
    // Digits grouped in threes by spaces.
    std::snprintf(buf, sizeof buf, "%.0f", value);
    const std::string digits = buf;
    std::string out;
    const std::size_t n = digits.size();
    // A space goes in wherever the number of digits left is a multiple of three: 1234567 gets one
    // before the 2 and one before the 5, giving "1 234 567".
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

std::string ZoombarTopics::DistanceLabel(const MDist& distance, bool imperial, std::string_view word)
{
    float typeSize = 0.0f;
    MDist::NumScale scale;
    MDist::MType unit = MDist::MType::m;
    // Fills typeSize, scale and unit, from which the rest of the label is put together.
    distance.ToStringLabel(typeSize, scale, unit, true, imperial, true);
    std::string units;
    if (!scale.localizedAbbrPath.empty()) {
        const std::string& abbr = Plat::Localization::Instance().GetTranslation(scale.localizedAbbrPath);
        if (!abbr.empty()) units += abbr + " ";
    }
    units += MDist::GetTypeName(unit, true, scale.space > 0 || typeSize > 1.0f);
    std::string out(word);
    // The tag gives the characters of the number one fixed width, so the unit behind it does not
    // shift as the digits change.
    out += " <mspace=10>";
    // An infinite or undefined size shows a dash, since NumberText would print its digits as if it
    // were a number.
    out += std::isfinite(typeSize) ? NumberText(typeSize) : std::string("-");
    out += "</mspace> ";
    out += units;
    return out;
}

void ZoombarTopics::SetTypeDistanceTopic(const MDist& distance)
{
    MetricSystem* metric = MetricSystem::InstanceIfExists();
    // Without a MetricSystem instance the label uses metric units.
    const bool imperial = metric && metric->distance.IsImperial();
    Plat::Localization& loc = Plat::Localization::Instance();
    // The same distance in the same units and language: the label stands
    // (a language switch writes it again at once, not at the next zoom).
    if (type == Type::DistanceTopic && distance.Equals(lastDist) && imperial == lastDistImperial &&
        localizedLang == loc.CurrentLanguageCode())
        return;
    // Type, distance and unit system are what the early return above compares, so they are stored
    // together with each new label.
    type = Type::DistanceTopic;
    lastDist.CopyFrom(distance);
    lastDistImperial = imperial;
    if (items.size() != 1) {
        // The base class's version is called on purpose: the override would put the type just
        // stored back to None.
        ItemsListInstancer<ZoombarTopicCell>::ClearItems();
        AddTopic("");
    }
    // The word is looked up just when the language changes, while the number may change with every
    // frame of a zoom.
    if (localizedLang != loc.CurrentLanguageCode()) {
        localizedLang = loc.CurrentLanguageCode();
        localizedNameDistance = loc.GetTranslation("basics/distance");
    }
    scratch_ = DistanceLabel(distance, imperial, localizedNameDistance);
    if (ZoombarTopicCell* c = items.front().get()) c->SetText(scratch_);
}

void ZoombarTopics::Describe(Plat::FieldList& f) { ItemsListInstancer<ZoombarTopicCell>::Describe(f); }

}  // namespace ZoombarAddons

// ---- Bar -----------------------------------------------------------------------------

namespace {
constexpr float kBarWidth = 72.0f;
constexpr float kSliderHeight = 360.0f;
constexpr float kLabelsWidth = 280.0f;
}  // namespace

void Zoombar::Build()
{
    // Start calls this as well, so a bar already built by an earlier call is left as it is.
    if (built_) return;
    built_ = true;
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    // The slider's length plus one button and one gap at each end.
    const float height = kSliderHeight + 2 * (UIKit::Touch + UIKit::Step);
    root->sizeDelta({kBarWidth + kLabelsWidth, height});
    root->anchoredPosition({-UIKit::Margin, 0.0f});

    Plat::RectTransform* bar = UIKit::Panel(*root, "Bar");
    UIKit::Place(bar, UIKit::Anchor::Right, {0.0f, 0.0f}, {kBarWidth, height});
    buttonTop = UIKit::Button(*bar, "ButtonZoomIn", "+", UIKit::Title);
    UIKit::Place(buttonTop->GetComponent<Plat::RectTransform>(), UIKit::Anchor::Top, {0.0f, UIKit::Step / 2},
                 {UIKit::Touch, UIKit::Touch});
    buttonBottom = UIKit::Button(*bar, "ButtonZoomOut", "-", UIKit::Title);
    UIKit::Place(buttonBottom->GetComponent<Plat::RectTransform>(), UIKit::Anchor::Bottom, {0.0f, UIKit::Step / 2},
                 {UIKit::Touch, UIKit::Touch});

    // The slider: top is the minimum (zoom in), bottom the maximum.
    Plat::RectTransform* track = UIKit::Panel(*bar, "Slider", UIKit::Lighter(UIKit::PanelColor, 0.08f));
    UIKit::Place(track, UIKit::Anchor::Center, {0.0f, 0.0f}, {UIKit::Step, kSliderHeight});
    slider = track->sceneObject().AddComponent<Plat::Slider>();
    slider->direction(Plat::Slider::Direction::TopToBottom);
    Plat::RectTransform* area = UIKit::Rect(*track, "HandleArea");
    Plat::RectTransform* handle = UIKit::Panel(*area, "Handle", UIKit::Accent);
    handle->Set({0.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, -12.0f}, {24.0f, 12.0f});
    sliderHandle = handle->sceneObject().AddComponent<Caelix::UI::UIButton>();
    sliderHandle->enableAudio = false;
    // The end buttons and the handle report their pressed state.
    buttonTop->enableDown = buttonBottom->enableDown = sliderHandle->enableDown = true;
    slider->handleRect = handle;
    // The range starts as the orbit's, with 0 in the middle meaning no zoom left to do. Step sets
    // it again whenever the active interaction changes.
    slider->minValue(-SliderDistLogMax);
    slider->maxValue(SliderDistLogMax);
    slider->SetValueWithoutNotify(0.0f);

    // The labels at the left of the bar, spread along the slider.
    Plat::RectTransform* labels = UIKit::Rect(*root, "Topics");
    labels->Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, -kSliderHeight / 2 - 12.0f},
                {kLabelsWidth - UIKit::Step, kSliderHeight / 2 + 12.0f}, {0.0f, 0.5f});
    auto* layout = labels->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    layout->childForceExpandHeight(true);
    layout->childAlignment(Plat::TextAnchor::MiddleRight);
    topics = labels->sceneObject().AddComponent<ZoombarAddons::ZoombarTopics>();
    topics->poolType = ZoombarAddons::ZoombarTopics::PoolType::Local;
}

void Zoombar::Start()
{
    Build();
    // A second Start must not add the handlers again, or each event would be handled twice. They
    // hold a bare this, so the bar has to outlive the slider and the handle.
    if (bound_) return;
    bound_ = true;
    if (sliderHandle) sliderHandle->down().onChange.Add([this] { OnSliderHandleDownChange(); });
    if (Plat::Slider* s = slider.get()) {
        s->onPointerDown.Add([this](Plat::PointerEventData&) { OnSliderPointerDown(); });
        // The release also ends a drag. OnSliderPointerUp keeps dragging set while sliderDrag
        // holds, and OnSliderEndDrag then clears both unless the handle still reports being down.
        s->onPointerUp.Add([this](Plat::PointerEventData&) {
            OnSliderPointerUp();
            if (sliderDrag) OnSliderEndDrag();
        });
        // Drag events keep coming while the pointer moves; the first one alone begins the drag.
        s->onDrag.Add([this](Plat::PointerEventData&) {
            if (!sliderDrag) OnSliderBeginDrag();
        });
    }
}

void Zoombar::FindReferences()
{
    // Step calls this every frame, so it returns at once when the pointer events and an
    // interaction are known. References already set are kept.
    if (pointerEvents && (interactOrbit || interactLook)) return;
    Engine* e = Engine::Instance();
    View* v = e ? e->view.get() : nullptr;
    // Without an engine or a view nothing is set, and the next Step tries again.
    if (!v) return;
    if (!pointerEvents) pointerEvents = v->pointerEvents.get();
    if (ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(v)) {
        if (!interactOrbit) interactOrbit = list->interactOrbit.get();
        if (!interactLook) interactLook = list->interactLook.get();
    }
}

void Zoombar::OnSliderHandleDownChange()
{
    sliderHandleDown = sliderHandle && sliderHandle->down().v();
    // Handle, slider press and drag can each hold the bar. Whenever one lets go, dragging is
    // worked out again from the others, so the order in which their events arrive does not matter.
    dragging = sliderHandleDown || sliderDown || sliderDrag;
}

void Zoombar::OnSliderBeginDrag()
{
    sliderDrag = true;
    dragging = true;
}

void Zoombar::OnSliderEndDrag()
{
    sliderDrag = false;
    dragging = sliderHandleDown || sliderDown;
}

void Zoombar::OnSliderPointerDown()
{
    sliderDown = true;
    dragging = true;
}

void Zoombar::OnSliderPointerUp()
{
    sliderDown = false;
    dragging = sliderHandleDown || sliderDrag;
}

namespace {
// An interaction can exist while its object is inactive or the component is switched off; then it
// must not drive the bar.
bool Serves(ViewAddons::ViewAddon* a) { return a && a->sceneObject().activeInHierarchy() && a->enabled(); }
}  // namespace

void Zoombar::ButtonTBAutoIncrease(float direction)
{
    // Called once a frame during a hold. The amount grows with the frame time, so the zoom speed
    // does not depend on the frame rate. Direction -1 zooms in and 1 zooms out.
    const float dt = Plat::Time::deltaTime();
    // The active interaction is tested for null first: with neither interaction present, null
    // would equal null and be dereferenced.
    if (interactActive && interactActive.get() == interactOrbit.get())
        interactOrbit->SetManualDistLogRemain(dt * ButtonDistLogMaxPS * direction, ButtonDistLogMaxPS);
    else if (interactActive && interactActive.get() == interactLook.get())
        interactLook->SetManualFOVRemain(dt * ButtonFOVMaxPS * direction, ButtonFOVMaxPS);
}

void Zoombar::ButtonClickStep(float direction)
{
    // A click asks for one fixed notch, whatever the frame time. Look takes twice its zoomStep:
    // with a zoomStep of 2, a click on the lower button asks for 4 degrees more.
    if (interactActive && interactActive.get() == interactOrbit.get())
        interactOrbit->SetManualDistLogRemain(direction * interactOrbit->zoomLogStep, -1.0f);
    else if (interactActive && interactActive.get() == interactLook.get())
        interactLook->SetManualFOVRemain(direction * interactLook->zoomStep * 2.0f, std::nanf(""));
}

void Zoombar::UpdateViewInteractFromSlider()
{
    Plat::Slider* s = slider.get();
    if (!s) return;
    if (interactActive.get() == interactOrbit.get() && interactOrbit) {
        // For the orbit the slider's value is itself the zoom still to be done, so holding the
        // handle off the middle keeps asking for more.
        interactOrbit->SetManualDistLogRemain(s->value(), -1.0f);
    } else if (interactActive.get() == interactLook.get() && interactLook) {
        View* v = interactLook->view.get();
        // For look the slider holds an absolute angle and the interaction wants the difference:
        // slider at 40 with the camera at 55 gives -15. Without a view the difference is 0.
        const float fov = v ? v->camera().fov : s->value();
        interactLook->SetManualFOVRemain(s->value() - fov, std::nanf(""));
    }
}

void Zoombar::UpdateSliderFromViewInteract()
{
    Plat::Slider* s = slider.get();
    if (!s) return;
    if (interactActive.get() == interactOrbit.get() && interactOrbit) {
        // The handle follows the remaining zoom, so it returns to the middle as that is used up. A
        // held button shows as the handle at its end of the bar.
        float value = interactOrbit->GetDistLogRemain();
        if (buttonTopDown)
            value = s->minValue();
        else if (buttonBottomDown)
            value = s->maxValue();
        // Set without notifying, since this value comes from the interaction and is not input from
        // the user.
        if (s->value() != value) s->SetValueWithoutNotify(value);
    } else if (interactActive.get() == interactLook.get() && interactLook) {
        View* v = interactLook->view.get();
        if (!v) return;
        const float fov = v->camera().fov;
        // A zoom under way leaves the handle at its target: slider 40, camera 55 and -15 remaining
        // agree. When they differ by more than 0.1 degrees, for example after a zoom made
        // elsewhere, the handle goes to the camera's angle.
        if (std::fabs(s->value() - (fov + interactLook->GetFOVRemain())) > 0.1f) s->SetValueWithoutNotify(fov);
    }
}

void Zoombar::Step()
{
    FindReferences();
    const bool pointerDown = pointerEvents && pointerEvents->down;
    // The pointer's own state decides, because a release may never reach the slider. The flags are
    // cleared together so that none of them can start the drag again.
    if (dragging && !pointerDown) {
        dragging = false;
        sliderHandleDown = sliderDown = sliderDrag = false;
    }
    // A release soon after the press was a click: one notch once the
    // interaction is known below.
    float clickDirection = 0.0f;
    const bool topHeld = buttonTop && buttonTop->down().v();
    // The time is taken only on the first frame of a press; later frames of the hold are measured
    // against it.
    if (topHeld && !buttonTopDown) {
        buttonTopDown = true;
        buttonTopDownTime = Plat::Time::time();
    } else if (!topHeld) {
        // Read before buttonTopDown is cleared, because this is the one frame in which the release
        // can be seen.
        if (buttonTopDown && Plat::Time::time() - buttonTopDownTime < ButtonClickSeconds) clickDirection = -1.0f;
        buttonTopDown = false;
    }
    const bool bottomHeld = buttonBottom && buttonBottom->down().v();
    if (bottomHeld && !buttonBottomDown) {
        buttonBottomDown = true;
        buttonBottomDownTime = Plat::Time::time();
    } else if (!bottomHeld) {
        // If both buttons are released from a click in the same frame, this later one sets the
        // direction.
        if (buttonBottomDown && Plat::Time::time() - buttonBottomDownTime < ButtonClickSeconds) clickDirection = 1.0f;
        buttonBottomDown = false;
    }

    // The orbit takes precedence when both interactions are in use.
    ViewAddons::ViewInteract* active = nullptr;
    if (Serves(interactOrbit.get()))
        active = interactOrbit.get();
    else if (Serves(interactLook.get()))
        active = interactLook.get();
    // Runs only on a change, since it clears the labels. It has to come before the zoom calls
    // below, which act on interactActive and rely on the slider's range.
    if (active != interactActive.get()) {
        interactActive = active;
        if (topics) topics->ClearItems();
        if (Plat::Slider* s = slider.get()) {
            if (active && active == interactOrbit.get()) {
                s->minValue(-SliderDistLogMax);
                s->maxValue(SliderDistLogMax);
            } else if (active && active == interactLook.get()) {
                s->minValue(interactLook->fovMin);
                s->maxValue(interactLook->fovMax);
                // Look gets its labels once, here; the orbit's distance label is written further
                // down on every Step.
                if (topics) topics->SetTypeFOVNumbers(interactLook->fovMin, interactLook->fovMax);
            }
        }
    }
    // A hold zooms on only once it has outlasted a click; a click is the
    // one notch alone (the frames of a pointer's click added their own
    // steps, about five times the distance a click).
    const float now = Plat::Time::time();
    if (topHeld && now - buttonTopDownTime >= ButtonClickSeconds) ButtonTBAutoIncrease(-1.0f);
    if (bottomHeld && now - buttonBottomDownTime >= ButtonClickSeconds) ButtonTBAutoIncrease(1.0f);
    if (clickDirection != 0.0f) ButtonClickStep(clickDirection);
    // The slider either leads or follows in a frame. Copying the state back during a drag would
    // pull the handle away from the pointer.
    if (active) {
        if (dragging)
            UpdateViewInteractFromSlider();
        else
            UpdateSliderFromViewInteract();
    }
    // A held slider or button keeps the frames stepping, so that the zoom
    // it asks for goes on while the pointer stays still.
    if (active && (dragging || topHeld || bottomHeld || clickDirection != 0.0f))
        if (View* v = active->view.get()) v->RequestChange();
    // Cheap to call each frame, as it returns early while distance, units and language stay the
    // same.
    if (active && active == interactOrbit.get() && topics) topics->SetTypeDistanceTopic(interactOrbit->distFromSurface);
    if (Plat::Slider* s = slider.get(); s && topics) {
        const float range = s->maxValue() - s->minValue();
        // The slider's minimum is at the top, like the first label. With a range of 10 to 70 and
        // the slider at 40 the fraction is 0.5, which marks the fourth of seven labels, the 40. An
        // empty range gives 0 instead of a division by zero.
        topics->UpdateSliderPercent(range != 0.0f ? (s->value() - s->minValue()) / range : 0.0f);
    }
}

void Zoombar::Describe(Plat::FieldList& f)
{
    // Just the references to the view's side are listed; FindReferences looks up those left unset,
    // and Build makes the bar's own parts.
    f.Add("pointerEvents", &Zoombar::pointerEvents);
    f.Add("interactOrbit", &Zoombar::interactOrbit);
    f.Add("interactLook", &Zoombar::interactLook);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
