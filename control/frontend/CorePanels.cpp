/*
 * Keeps two kinds of interface element in step with state that they poll. The top-right buttons
 * read the audio manager on every update and pass its state on to the button and its two icons.
 * The size fitter compares its parent's size with the one it last handled and recomputes its own
 * size, and the visibility of its listed nodes, only when they differ.
 */
#include "control/frontend/CorePanels.h"

#include <algorithm>

#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "startup/audio/AudioManager.h"

namespace CaelixControl {

void ControlUI_TRButtons::OnEnable()
{
    if (Plat::SceneObject* logo = buttonLogo.get()) logo->SetActive(true);
}

void ControlUI_TRButtons::Update()
{
    AudioManager* audio = AudioManager::Instance();
    UpdateAudio(audio && audio->hasContent(), audio && audio->mute());
}

// Objects are switched only when their state differs, so the call from each update normally
// changes nothing. Without content the icons keep their last state.
void ControlUI_TRButtons::UpdateAudio(bool hasContent, bool muted)
{
    Plat::SceneObject* button = buttonAudio.get();
    if (!button) return;
    if (button->activeSelf() != hasContent) button->SetActive(hasContent);
    if (!hasContent) return;
    if (Plat::SceneObject* on = iconAudioOn.get(); on && on->activeSelf() == muted) on->SetActive(!muted);
    if (Plat::SceneObject* off = iconAudioOff.get(); off && off->activeSelf() != muted) off->SetActive(muted);
}

namespace {
// One axis of the cap: centred anchors take the smaller of the parent and
// the cap; stretched anchors shrink by what the parent exceeds the cap,
// never beyond the first-seen offset; other anchors stay.
float FitAxis(float anchorMin, float anchorMax, float parent, float cap, float first, float current)
{
    if (anchorMin == 0.5f && anchorMax == 0.5f) return std::min(parent, cap);
    // For a stretched axis the size delta is relative to the parent. With cap 1920 and first -40,
    // a parent of 2400 gives min(-40, -480) = -480, so 1920 wide; a parent of 1000 gives min(-40,
    // 0) = -40.
    if (anchorMin == 0.0f && anchorMax == 1.0f) return std::min(first, parent > cap ? cap - parent : 0.0f);
    return current;
}
}  // namespace

void UIMaxSizeFitter::Fit()
{
    if (maxWidth <= 0.0f && maxHeight <= 0.0f) return;
    auto* rect = sceneObject().GetComponent<Plat::RectTransform>();
    Plat::SceneObject* parentObject = sceneObject().parent();
    auto* parentRect = parentObject ? parentObject->GetComponent<Plat::RectTransform>() : nullptr;
    if (!rect || !parentRect) return;
    const float w = parentRect->rect().width;
    const float h = parentRect->rect().height;
    if (w == parentWidth && h == parentHeight) return;
    parentWidth = w;
    parentHeight = h;
    sizeDelta = rect->sizeDelta();
    // The first offset must be taken before the first write below; later reads return the fitter's
    // own result, and using that as the limit would let the element shrink but never grow back.
    if (!sizeDelta0Done) {
        sizeDelta0 = sizeDelta;
        sizeDelta0Done = true;
    }
    const Plat::Vector2 aMin = rect->anchorMin(), aMax = rect->anchorMax();
    if (maxWidth > 0.0f) sizeDelta.x = FitAxis(aMin.x, aMax.x, w, maxWidth, sizeDelta0.x, sizeDelta.x);
    if (maxHeight > 0.0f) sizeDelta.y = FitAxis(aMin.y, aMax.y, h, maxHeight, sizeDelta0.y, sizeDelta.y);
    rect->sizeDelta(sizeDelta);
    if (!disableOnWidthLower.empty()) {
        const bool wanted = w >= onWidthLower;
        // The first node stands for the whole list: the others are switched only when its state
        // differs from the wanted one.
        Plat::SceneObject* first = disableOnWidthLower.front().get();
        if (first && first->activeSelf() != wanted)
            for (const auto& node : disableOnWidthLower)
                if (Plat::SceneObject* n = node.get()) n->SetActive(wanted);
    }
}

}  // namespace CaelixControl
