/*
 * Fills the picture hook that gives a holder object the image of one body, chosen by its index in
 * the solar system's Bodies list. The first call for a holder attaches a ViewSelectPicture and a
 * RenderBodyImage, plus a raw image if it has none; later calls find them again and change only
 * the scale and the body. After that ViewSelectPicture carries data both ways in its late update:
 * the holder's size goes to the RenderBodyImage, and its texture comes back to the raw image.
 */
#include "control/frontend/search/ViewSelectPicturesJoin.h"

#include "control/frontend/search/ControlUI_ScreenViewSelect.h"
#include "control/render/solar/RenderBody.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

namespace {

// Shows the picture's texture in the holder's raw image and hands the
// holder's size to the fit.
class ViewSelectPicture : public Plat::Behaviour {
public:
    Plat::Ref<RenderBodyImage> image;
    Plat::Ref<Plat::RawImage> raw;

protected:
    void LateUpdate() override
    {
        RenderBodyImage* i = image.get();
        Plat::RawImage* r = raw.get();
        if (!i || !r) return;
        if (auto* rect = sceneObject().GetComponent<Plat::RectTransform>()) {
            const Plat::Vector2 size = rect->rect().size();
            // A holder without area leaves maskSize as it was, so no zero side is passed on to
            // ShownPart below.
            if (size.x > 0.0f && size.y > 0.0f) i->maskSize = size;
        }
        const bool shown = i->imageShown && i->shownTexture;
        r->enabled(shown);
        if (shown) r->texture(i->shownTexture->handle());
        // The square picture shown at its own aspect, cut to the holder.
        Plat::CanvasRect part;
        RenderBodyImage::ShownPart(i->maskSize.x, i->maskSize.y, part.x, part.y, part.width, part.height);
        r->uvRect(part);
    }
};

}  // namespace

void InstallViewSelectPictures()
{
    if (ViewSelectPictures()) return;
    ViewSelectPictures() = [](Plat::SceneObject& holder, int body, float scale) {
        auto* picture = holder.GetComponent<ViewSelectPicture>();
        if (!picture) {
            picture = holder.AddComponent<ViewSelectPicture>();
            picture->raw = holder.GetComponent<Plat::RawImage>() ? holder.GetComponent<Plat::RawImage>()
                                                                 : holder.AddComponent<Plat::RawImage>();
            // Hidden until LateUpdate finds a texture to show, so no untextured rectangle appears
            // meanwhile.
            picture->raw->enabled(false);
            RenderBodyImage* image = holder.AddComponent<RenderBodyImage>();
            image->fitMaskType = RenderBodyImage::FitMaskType::Contain;
            picture->image = image;
        }
        RenderBodyImage* image = picture->image.get();
        if (!image) return;
        const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
        SolarBody* solar = nullptr;
        // The sign is tested before the cast, because -1 would turn into a huge index. A bad
        // index, an empty entry or one without a SolarBody all leave solar null, which clears the
        // picture.
        if (root && body >= 0 && static_cast<std::size_t>(body) < root->Bodies.size())
            if (CalcOrbital* c = root->Bodies[static_cast<std::size_t>(body)].get()) solar = c->GetComponent<SolarBody>();
        if (!solar) {
            image->ClearBody();
            return;
        }
        image->scale = scale;
        image->SetBody(solar);
    };
}

}  // namespace CaelixControl
