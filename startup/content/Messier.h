#pragma once
// Caelix::ImageLoaders::Messier: the pictures of the 110 Messier objects for
// interface images, cut from two sheets of 8 x 8 cells (objects 1-64, and
// 65-110 in the first 46 cells), row by row from the top, left to right.
// The sheets come packed with the app (sheetPath_1_64, sheetPath_65_110 in
// the packed data, made by the deep-sky converter) or are set directly;
// a missing sheet is fetched through the texture cache from the product
// web site as a fallback (logged once per sheet). Sheets are cut on first
// need; a request whose sheet is not ready yet is remembered and answered
// on a later frame (the latest number asked for an image wins). Main
// thread only.

#include "platform/canvas/Sprite.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "startup/content/ContentLoaders.h"
#include "startup/content/ContentTexture.h"

#include <string>
#include <vector>

namespace Plat {
class FieldList;
class Image;
}  // namespace Plat

namespace Caelix::ImageLoaders {

class Messier : public Plat::Behaviour {
public:
    static constexpr int TextureRows = 8;
    static constexpr int TextureCols = 8;
    static constexpr int Count = 110;
    static constexpr const char* WebError = "Error - Messier Images Loader Should Not Load Images From Web";

    static inline Plat::Ref<Messier> Instance;

    bool loadOnStart = true;
    std::string sheetPath_1_64 = "Textures/messier_1-64.png";
    std::string sheetPath_65_110 = "Textures/messier_65-110.png";
    std::vector<Plat::Sprite> images;
    Brisko::CacheTexture::ItemPtr cache_1_64;
    Brisko::CacheTexture::ItemPtr cache_65_110;
    Caelix::ContentTexturePtr texture_1_64;
    Caelix::ContentTexturePtr texture_65_110;
    std::vector<int> pendingIDs;
    std::vector<Plat::Ref<Plat::Image>> pendingImages;

    // Gives the image the picture of Messier object n now or once it can.
    void Load(int n, Plat::Image* image);
    void LoadImages_1_64();
    void LoadImages_65_110();
    void UpdateActive();
    // Cuts `count` cells (-1: all) of the sheet into images[first ...].
    static void ProcessTextureToSprites(const Caelix::ContentTexture& sheet, int rows, int cols,
                                        std::vector<Plat::Sprite>& images, int first, int count);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void EnsureSlots();
    void LoadSheet(int first, int count, Caelix::ContentTexturePtr& texture, Brisko::CacheTexture::ItemPtr& item,
                   const std::string& packedPath, int protoform, bool& warned, bool& triedPacked);
    bool warned_1_64_ = false;
    bool warned_65_110_ = false;
    bool triedPacked_1_64_ = false;
    bool triedPacked_65_110_ = false;
};

}  // namespace Caelix::ImageLoaders
