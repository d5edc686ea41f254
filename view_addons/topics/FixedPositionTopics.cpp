/*
 * Takes the layer and text scale from the parent element and its view, and applies them to this
 * object and its labels in one pass.
 */
#include "view_addons/topics/FixedPositionTopics.h"

#include "engine/Element.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"

namespace Caelix::ViewAddons::ScreenTopics {

void FixedPositionTopics::UpdatePass()
{
    Element* element = sceneObject().GetComponentInParent<Element>(true);
    if (!element) {
        Plat::Log::Error("FixedPositionTopics needs to have element as parent");
        return;
    }
    View* view = element->view.get();
    if (!view) return;
    const int layer = element->sceneObject().layer();
    if (sceneObject().layer() != layer) sceneObject().layer(layer);
    // Runs ahead of the loop because each label's rotation is derived from its local position, so
    // positions set by an override count in the same pass.
    UpdateTopics();
    float s = view->textDPIScreenScale;
    if (View::IsStereoOn()) s *= 0.4f;
    // With s at 0.05 and tan at 0.5 the size is 0.05; in stereo s drops to 0.02 and so does the
    // size.
    const float size = s * 2.0f * view->camera().tan;
    for (auto& item : items) {
        Plat::TextComponent* t = item.get();
        if (!t) continue;
        Plat::Transform& tr = t->transform();
        tr.localRotation(Plat::Quaternion::LookRotation(tr.localPosition()));
        tr.localScale({size, size, size});
        if (t->sceneObject().layer() != layer) t->sceneObject().layer(layer);
    }
    const std::string& code = Plat::Localization::Instance().CurrentLanguageCode();
    if (localizedLang != code) {
        // Stored before the call, so an override of UpdateLanguage already reads the new code
        // here.
        localizedLang = code;
        UpdateLanguage();
    }
}

}  // namespace Caelix::ViewAddons::ScreenTopics
