/*
 * Shows a web picture on an interface image once it has arrived. Awake hides the image, and
 * LateUpdate then moves on frame by frame: find the loader, request the item, wait for its
 * outcome, show it. The flag `loaded` ends this on failure as well as success, so it means
 * finished, not shown.
 */
#include "startup/content/CaelixTextureExternal.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/Sprite.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Caelix {

void CaelixTextureExternal::Describe(Plat::FieldList& f)
{
    using P = CaelixTextures::Protoform;
    f.Enum("protoform", &CaelixTextureExternal::protoform,
           {{"Messier_1_64", P::Messier_1_64},
            {"Messier_65_110", P::Messier_65_110},
            {"Banner_Telvik_Lumbra", P::Banner_Telvik_Lumbra},
            {"Banner_Telvik_Ostrel", P::Banner_Telvik_Ostrel},
            {"Banner_Telvik_Varnik", P::Banner_Telvik_Varnik}});
}

void CaelixTextureExternal::Awake()
{
    Plat::Image* i = GetComponent<Plat::Image>();
    image = i;
    if (!i) return;
    // Kept before the alpha is set to 0, as LateUpdate needs it to make the picture visible again.
    originalImageColor = i->color();
    Plat::Color clear = originalImageColor;
    clear.a = 0.0f;
    i->color(clear);
}

void CaelixTextureExternal::LateUpdate()
{
    if (loaded) return;
    if (!cacheItem) {
        // Without the texture loader yet (a scene that makes it later), look
        // again twice a second: the search is not made every frame.
        const float now = Plat::Time::realtimeSinceStartup();
        if (now < nextLoaderLook_) return;
        Brisko::TexturesLoader* textures = Brisko::TexturesLoader::Instance();
        if (!textures) {
            nextLoaderLook_ = now + LoaderLookSeconds;
            return;
        }
        const std::optional<std::string> url = CaelixTextures::GetURL(protoform);
        if (!url) {
            // No address for this picture: it stays clear.
            loaded = true;
            return;
        }
        cacheItem = textures->LoadItem(*url, this);
        // Without an item the request is made again next frame; once there is one, it is not
        // repeated.
        if (!cacheItem) return;
    }
    // Tested before `ready`: a failed item is not ready and would otherwise be waited for without
    // end.
    if (cacheItem->isError) {
        Plat::Log::Error("Web image [{}] could not be loaded: {}", cacheItem->url, Brisko::ErrorText(*cacheItem));
        loaded = true;
        return;
    }
    if (!cacheItem->ready) return;
    // Set before the test below, so an empty texture or a vanished image also ends the waiting.
    loaded = true;
    const Caelix::ContentTexturePtr& texture = cacheItem->item;
    Plat::Image* i = image.get();
    if (!texture || !i) return;
    i->sprite(Plat::Sprite::Whole(texture->handle(), texture->width(), texture->height()));
    i->color(originalImageColor);
}

}  // namespace Caelix
