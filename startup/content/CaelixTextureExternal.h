#pragma once
// Caelix::CaelixTextureExternal: sits on an interface image and keeps it
// transparent until the texture cache delivers its web image (named by
// `protoform` in the web-image catalogue), then shows that image with the
// image's own colour. Until the texture loader exists it looks for it again
// twice a second. A failed or empty item leaves the image transparent for
// good (it is not retried); the item is never released. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "startup/content/CaelixBundles.h"
#include "startup/content/ContentLoaders.h"

namespace Plat {
class FieldList;
class Image;
}  // namespace Plat

namespace Caelix {

class CaelixTextureExternal : public Plat::Behaviour {
public:
    CaelixTextures::Protoform protoform = CaelixTextures::Protoform::Messier_1_64;
    Brisko::CacheTexture::ItemPtr cacheItem;
    Plat::Ref<Plat::Image> image;
    Plat::Color originalImageColor;
    bool loaded = false;
    static constexpr float LoaderLookSeconds = 0.5f;

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float nextLoaderLook_ = 0.0f;
};

}  // namespace Caelix
