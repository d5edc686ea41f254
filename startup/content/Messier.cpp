#include "startup/content/Messier.h"

#include "platform/canvas/Image.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/ContentPackage.h"
#include "platform/storage/PackedData.h"
#include "startup/content/CaelixBundles.h"

#include <algorithm>

namespace Caelix::ImageLoaders {

namespace {

// A sheet packed with the app; null (logged) when missing or unreadable.
Caelix::ContentTexturePtr ReadPackedSheet(const std::string& path)
{
    if (path.empty()) return nullptr;
    const std::optional<std::vector<std::uint8_t>> bytes = Plat::PackedData::ReadBytes(path);
    if (!bytes) return nullptr;
    Plat::PackageImage image;
    if (!Plat::ContentPackage::DecodeImage(*bytes, image)) {
        Plat::Log::Error("Messier sheet [{}] is not a picture", path);
        return nullptr;
    }
    return Caelix::ContentTexture::Create(path, std::move(image));
}

}  // namespace

void Messier::Describe(Plat::FieldList& f)
{
    f.Add("loadOnStart", &Messier::loadOnStart);
    f.Add("sheetPath_1_64", &Messier::sheetPath_1_64);
    f.Add("sheetPath_65_110", &Messier::sheetPath_65_110);
}

void Messier::ProcessTextureToSprites(const Caelix::ContentTexture& sheet, int rows, int cols,
                                      std::vector<Plat::Sprite>& images, int first, int count)
{
    if (rows <= 0 || cols <= 0) return;
    const int w = sheet.width() / cols;
    const int h = sheet.height() / rows;
    int k = 0;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j, ++k) {
            if (count != -1 && k >= count) return;
            const int slot = first + k;
            if (slot < 0 || slot >= static_cast<int>(images.size())) return;
            Plat::Sprite s;
            s.texture = sheet.handle();
            s.textureWidth = sheet.width();
            s.textureHeight = sheet.height();
            s.textureRect = {static_cast<float>(j * w), static_cast<float>(sheet.height() - (i + 1) * h),
                             static_cast<float>(w), static_cast<float>(h)};
            s.pivot = {0.5f, 0.5f};
            images[static_cast<std::size_t>(slot)] = s;
        }
    }
}

void Messier::EnsureSlots()
{
    if (images.size() != static_cast<std::size_t>(Count)) images.assign(Count, Plat::Sprite{});
}

void Messier::LoadSheet(int first, int count, Caelix::ContentTexturePtr& texture, Brisko::CacheTexture::ItemPtr& item,
                        const std::string& packedPath, int protoform, bool& warned, bool& triedPacked)
{
    EnsureSlots();
    if (images[static_cast<std::size_t>(first)].valid()) return;
    if (!texture && !triedPacked) {
        triedPacked = true;
        texture = ReadPackedSheet(packedPath);
    }
    if (texture) {
        ProcessTextureToSprites(*texture, TextureRows, TextureCols, images, first, count);
        return;
    }
    // The web is only a fallback: said once per sheet.
    if (!warned) {
        warned = true;
        Plat::Log::Error(WebError);
    }
    if (!item) {
        Brisko::TexturesLoader* loader = Brisko::TexturesLoader::Instance();
        const auto url = CaelixTextures::GetURL(static_cast<CaelixTextures::Protoform>(protoform));
        if (!loader || !url) return;
        item = loader->LoadItem(*url, this);
    }
    if (item && item->ready && item->item && !texture) {
        texture = item->item;
        ProcessTextureToSprites(*texture, TextureRows, TextureCols, images, first, count);
    }
}

void Messier::LoadImages_1_64()
{
    LoadSheet(0, -1, texture_1_64, cache_1_64, sheetPath_1_64,
              static_cast<int>(CaelixTextures::Protoform::Messier_1_64), warned_1_64_, triedPacked_1_64_);
}

void Messier::LoadImages_65_110()
{
    LoadSheet(64, Count - 64, texture_65_110, cache_65_110, sheetPath_65_110,
              static_cast<int>(CaelixTextures::Protoform::Messier_65_110), warned_65_110_, triedPacked_65_110_);
}

void Messier::UpdateActive()
{
    bool active = false;
    if (cache_1_64 && !texture_1_64) {
        active = true;
    } else if (cache_65_110) {
        active = !texture_65_110;
    }
    // Pending requests keep it polling until their sheets are in.
    active = active || !pendingIDs.empty();
    if (sceneObject().activeSelf() != active) sceneObject().SetActive(active);
}

void Messier::Load(int n, Plat::Image* image)
{
    if (n < 1 || n > Count) {
        Plat::Log::Error("error - trying to load image for messier id {}", n);
        return;
    }
    EnsureSlots();
    const std::size_t slot = static_cast<std::size_t>(n - 1);
    if (!images[slot].valid()) {
        if (n <= 64) {
            LoadImages_1_64();
        } else {
            LoadImages_65_110();
        }
    }
    auto pending = std::find_if(pendingImages.begin(), pendingImages.end(),
                                [image](const Plat::Ref<Plat::Image>& r) { return r.get() == image; });
    if (!images[slot].valid()) {
        if (pending == pendingImages.end()) {
            pendingIDs.push_back(n);
            pendingImages.emplace_back(image);
        } else {
            pendingIDs[static_cast<std::size_t>(pending - pendingImages.begin())] = n;
        }
        UpdateActive();
        return;
    }
    if (image) image->sprite(images[slot]);
    if (pending != pendingImages.end()) {
        const auto i = pending - pendingImages.begin();
        pendingIDs.erase(pendingIDs.begin() + i);
        pendingImages.erase(pending);
    }
}

void Messier::Awake()
{
    Instance = this;
    EnsureSlots();
    if (loadOnStart) {
        LoadImages_1_64();
        LoadImages_65_110();
        UpdateActive();
    }
}

void Messier::LateUpdate()
{
    if (loadOnStart) {
        LoadImages_1_64();
        LoadImages_65_110();
    } else {
        if (cache_1_64) LoadImages_1_64();
        if (cache_65_110) LoadImages_65_110();
    }
    for (std::size_t k = pendingIDs.size(); k-- > 0;) {
        const std::size_t slot = static_cast<std::size_t>(pendingIDs[k] - 1);
        if (!images[slot].valid()) continue;
        if (Plat::Image* image = pendingImages[k].get()) image->sprite(images[slot]);
        pendingIDs.erase(pendingIDs.begin() + static_cast<std::ptrdiff_t>(k));
        pendingImages.erase(pendingImages.begin() + static_cast<std::ptrdiff_t>(k));
    }
    UpdateActive();
}

void Messier::OnDestroy()
{
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace Caelix::ImageLoaders
