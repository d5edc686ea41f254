/*
 * Scales the alphas of a set of images by one opacity and passes clicks of the object's button on
 * to a replaceable callback.
 */
#include "vr/ui/VRUIBackground.h"

#include "platform/canvas/Image.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UIButton.h"

namespace Caelix::VR::UI {

Caelix::UI::UIButton* VRUIBackground::button()
{
    // A failed search is remembered too, so an object without a button is searched once.
    if (!lookedUp_ && !_button) {
        lookedUp_ = true;
        _button = sceneObject().GetComponent<Caelix::UI::UIButton>();
    }
    return _button.get();
}

void VRUIBackground::Init()
{
    originalImageAlphas.clear();
    // An empty entry still gets a value, which keeps both lists matched by index for SetOpacity.
    for (const Plat::Ref<Plat::Image>& i : images) originalImageAlphas.push_back(i ? i->color().a : 1.0f);
    if (Caelix::UI::UIButton* b = button()) b->onClick.Add([this] {
        if (onClick) onClick();
    });
    EnableButton(false);
    // No real opacity is negative, so the call below gets past the equality check and writes the
    // alphas.
    opacity = -1.0f;
    SetOpacity(1.0f);
}

void VRUIBackground::EnableButton(bool enable)
{
    if (Caelix::UI::UIButton* b = button()) b->enabled(enable);
    if (Plat::Image* i = sceneObject().GetComponent<Plat::Image>()) i->raycastTarget(enable);
}

void VRUIBackground::SetOpacity(float value)
{
    if (value == opacity) return;
    opacity = value;
    for (std::size_t k = 0; k < images.size() && k < originalImageAlphas.size(); ++k) {
        if (Plat::Image* i = images[k].get()) {
            Plat::Color c = i->color();
            // Always from the stored alpha, so repeated calls do not compound: 0.8 at opacity 0.5
            // gives 0.4.
            c.a = originalImageAlphas[k] * opacity;
            i->color(c);
        }
    }
}

void VRUIBackground::Describe(Plat::FieldList& f)
{
    f.Add("opacity", &VRUIBackground::opacity);
    f.Add("images", &VRUIBackground::images);
}

}  // namespace Caelix::VR::UI
