/*
 * Builds the zoom bar under the interface canvas: two end buttons, a vertical slider between them
 * and a column of topics beside it. The parts are made first, then tied together through the
 * fields of one ControlUI_Zoombar, which is registered as the machine's ZoomBar panel and handed
 * to the scene's views. The body panel must already be in the machine's panels when this runs, or
 * it is not tied to stay below the bar.
 */
#include "control/frontend/ZoomBarPlace.h"

#include "control/frontend/ControlUI.h"
#include "control/views/ControlViewsBuild.h"
#include "control/widgets/kit/ControlUI_Zoombar.h"
#include "control/widgets/kit/KeepBelow.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

namespace {

constexpr const char* kCanvasName = "ControlCanvas";
// The bar's measures in canvas units: its height, the slider's track and
// handle, the topic column's width beside it.
constexpr float kHeight = 420.0f;
constexpr float kTrackWidth = 10.0f;
constexpr float kHandleHeight = 28.0f;
constexpr float kTopicsWidth = 170.0f;
// The topic colours: the current one bright, the others dimmed.
constexpr Plat::Color kTopicSel{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Plat::Color kTopicDef{1.0f, 1.0f, 1.0f, 0.45f};

// Builds a Touch by Touch square: with top = 1 the offsets run from (-Touch, -Touch) to (0, 0),
// hanging it from the upper right corner; with top = 0 they run from (-Touch, 0) to (0, Touch). No
// click handler is attached here; the caller passes the button on to the bar.
TechUI_ButtonHover* EndButton(Plat::RectTransform& parent, const char* name, const char* label, float top)
{
    Plat::RectTransform* rect = Kit::Rect(parent, name);
    // A square at the right edge, at the top (top = 1) or the bottom (0).
    rect->Set({1.0f, top}, {1.0f, top}, {-Kit::Touch, top > 0.5f ? -Kit::Touch : 0.0f},
              {0.0f, top > 0.5f ? 0.0f : Kit::Touch}, {1.0f, top});
    Plat::Image* image = rect->sceneObject().AddComponent<Plat::Image>();
    image->color(Kit::PanelColor);
    auto* button = rect->sceneObject().AddComponent<TechUI_ButtonHover>();
    button->HoverColor = {Kit::ButtonOver()};
    button->SelColor = {Kit::ButtonDown()};
    Kit::Label(*rect, "Label", label, Kit::Title, Plat::TextAlignment::Center);
    return button;
}

}  // namespace

ControlUI_Zoombar* AddControlZoomBar(Plat::Scene& scene, ControlUI& machine)
{
    Plat::SceneObject* canvasObject = scene.Find(kCanvasName);
    Plat::RectTransform* canvas = canvasObject ? canvasObject->GetComponent<Plat::RectTransform>() : nullptr;
    // Checked before anything is created, so a failed call leaves the scene and the machine as
    // they were.
    if (!canvas) {
        Plat::Log::Error("zoom bar: the scene has no interface canvas");
        return nullptr;
    }
    Plat::RectTransform* root = Kit::Rect(*canvas, "CoreZoomBar");
    // The width holds the Touch-wide column of buttons and slider plus 170 units for the topics.
    Kit::Place(root, Kit::Anchor::Right, {Kit::Margin, 0.0f}, {Kit::Touch + kTopicsWidth, kHeight});

    TechUI_ButtonHover* in = EndButton(*root, "Button0", "+", 1.0f);
    // The label is the true minus sign, U+2212, not a hyphen.
    TechUI_ButtonHover* out = EndButton(*root, "Button1", "\u2212", 0.0f);

    // The slider between the buttons: a touch-wide area with a thin track,
    // zero at the top.
    Plat::RectTransform* sliderRect = Kit::Rect(*root, "Slider");
    // Each end is pulled in by a button's height plus one Step, so the slider area can't overlap
    // the buttons; its height is 420 - 2 * (Touch + Step).
    sliderRect->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-Kit::Touch, Kit::Touch + Kit::Step},
                    {0.0f, -(Kit::Touch + Kit::Step)}, {1.0f, 0.5f});
    // The whole area catches the pointer; only the track shows.
    Plat::Image* area = sliderRect->sceneObject().AddComponent<Plat::Image>();
    // Fully transparent, yet the image has to stay: it is what the pointer hits, on the same
    // object that carries the slider.
    area->color({0.0f, 0.0f, 0.0f, 0.0f});
    Plat::RectTransform* track = Kit::Rect(*sliderRect, "Track");
    track->Set({0.5f, 0.0f}, {0.5f, 1.0f}, {-kTrackWidth * 0.5f, 0.0f}, {kTrackWidth * 0.5f, 0.0f});
    Plat::Image* trackImage = track->sceneObject().AddComponent<Plat::Image>();
    trackImage->color(Kit::PanelColor);
    // The track and the handle let the pointer through, so presses on them land on the area
    // behind.
    trackImage->raycastTarget(false);
    Plat::RectTransform* handleArea = Kit::Rect(*sliderRect, "HandleArea");
    // Inset by half the handle's height, 14 units at each end, so a handle centred on either end
    // of its travel still lies within the track.
    handleArea->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, kHandleHeight * 0.5f}, {0.0f, -kHandleHeight * 0.5f});
    Plat::RectTransform* handle = Kit::Rect(*handleArea, "Handle");
    handle->sizeDelta({-Kit::Step, kHandleHeight});
    Plat::Image* handleImage = handle->sceneObject().AddComponent<Plat::Image>();
    handleImage->color(Kit::Accent);
    handleImage->raycastTarget(false);
    Plat::Slider* slider = sliderRect->sceneObject().AddComponent<Plat::Slider>();
    slider->handleRect = handle;
    // Value 0 is at the top beside the plus button, and value 1 at the bottom beside the minus
    // button.
    slider->direction(Plat::Slider::Direction::TopToBottom);
    slider->minValue(0.0f);
    slider->maxValue(1.0f);
    auto* sliderControl = sliderRect->sceneObject().AddComponent<ControlUI_Zoombar_Slider>();

    // The topics, left of the slider, top down in the slider's direction.
    Plat::RectTransform* topicsRect = Kit::Rect(*root, "Topics");
    // The right inset clears the slider and a Step of space, leaving the topics 170 - Step units
    // of width; the top and bottom insets match the slider's, so both columns span the same
    // height.
    topicsRect->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, Kit::Touch + Kit::Step},
                    {-(Kit::Touch + Kit::Step), -(Kit::Touch + Kit::Step)});
    auto* layout = topicsRect->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    layout->childControlWidth(true);
    layout->childControlHeight(true);
    layout->childForceExpandWidth(true);
    layout->childForceExpandHeight(true);
    auto* topics = topicsRect->sceneObject().AddComponent<ControlUI_Zoombar_TopicList>();
    // The template hangs on the root, not on the Topics column, so the layout group doesn't give
    // it a row.
    Plat::RectTransform* protoRect = Kit::Rect(*root, "TopicTemplate");
    Plat::TextComponent* protoText = Kit::Label(*protoRect, "T_Topic", "", Kit::Caption, Plat::TextAlignment::Right);
    protoText->color(kTopicDef);
    auto* proto = protoRect->sceneObject().AddComponent<ControlUI_Zoombar_Topic>();
    proto->topic = protoText;
    proto->colorSel = kTopicSel;
    // Kept inactive so that the empty template itself never shows; the topic list gets it as its
    // pattern.
    protoRect->sceneObject().SetActive(false);
    topics->topicProtoform = proto;

    auto* bar = root->sceneObject().AddComponent<ControlUI_Zoombar>();
    bar->sliderControl = sliderControl;
    bar->button0 = in;
    bar->button1 = out;
    bar->topics = topics;

    // Switched off only once fully wired; it stays hidden until its panel is shown.
    root->sceneObject().SetActive(false);
    // The slot is indexed by the panel's enum value and replaces whatever was registered there.
    machine.panels[static_cast<std::size_t>(ControlUI::Panel::ZoomBar)] = &root->sceneObject();
    // The selected-body panel in the corner below stays clear of the bar.
    if (Plat::SceneObject* sel = machine.panels[static_cast<std::size_t>(ControlUI::Panel::SelBodyPanel)].get())
        sel->AddComponent<KeepBelow>()->above = root;
    // Comes last, so the views receive a bar whose slider, buttons and topics are all set.
    SetControlViewsZoombar(scene, bar);
    return bar;
}

}  // namespace CaelixControl
