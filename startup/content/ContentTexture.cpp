#include "startup/content/ContentTexture.h"

#include "platform/core/Log.h"
#include "platform/gfx/CompactTextureScope.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/TextureBlocks.h"
#include "startup/content/CompactMap.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace Caelix {

namespace {

// The scope a content image's texture is made in: two-channel blocks for a
// normal map, colour blocks for an opaque colour map, none for the rest.
void OpenCompactScope(std::optional<Plat::CompactTextureScope>& scope, std::string_view name,
                      const Plat::PackageImage& image)
{
    if (CompactNormalMap(name, image))
        scope.emplace(Plat::CompactTextureScope::Kind::Normals);
    else if (CompactMap(name, image))
        scope.emplace();
}

// Content is seen at every size: mip levels and trilinear filtering keep
// fine detail (narrow ringlets, a map far away) from breaking into aliased
// dots when minified.
Plat::TextureDesc ContentDesc(int width, int height)
{
    Plat::TextureDesc desc;
    desc.width = width;
    desc.height = height;
    desc.format = Plat::TextureFormat::RGBA32;
    desc.mipmaps = true;
    desc.filter = Plat::FilterMode::Trilinear;
    return desc;
}

bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

}  // namespace

std::shared_ptr<ContentTexture> ContentTexture::Create(std::string name, Plat::PackageImage&& image)
{
    std::shared_ptr<ContentTexture> t(new ContentTexture());
    t->name_ = std::move(name);
    t->Upload(std::move(image));
    return t;
}

std::shared_ptr<ContentTexture> ContentTexture::CreateSliced(std::string name, Plat::PackageImage&& image)
{
    std::shared_ptr<ContentTexture> t(new ContentTexture());
    t->name_ = std::move(name);
    Plat::GfxDevice* d = Plat::GfxDevice::Current();
    const int levels = image.width > 0 && image.height > 0 ? Plat::MipLevelCount(image.width, image.height) : 0;
    // Blocks made on the loading threads go to a device that keeps them
    // (normal maps in blocks of their own).
    const bool normals = CompactNormalMap(t->name_, image);
    const bool blocks =
        !image.blocks.empty() && image.blocks.size() == static_cast<std::size_t>(levels) && PowerOfTwo(image.width) &&
        PowerOfTwo(image.height) &&
        image.blocks[0].size() == (normals ? Plat::TextureBlocks::NormalBytes(image.width, image.height)
                                           : Plat::TextureBlocks::Bytes(image.width, image.height));
    const bool fits = image.width > 0 && image.height > 0 &&
                      image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
    if (d && (blocks ? (normals ? d->KeepsNormalMapsInBlocks() : d->KeepsCompactMapsInBlocks()) : fits)) {
        std::optional<Plat::CompactTextureScope> compact;
        OpenCompactScope(compact, t->name_, image);
        t->handle_ = d->AllocateTexture(ContentDesc(image.width, image.height));
    }
    if (!t->handle_) {
        t->Upload(std::move(image));
        return t;
    }
    t->device_ = d;
    t->width_ = image.width;
    t->height_ = image.height;
    t->pixels_ = std::move(image);
    t->complete_ = false;
    t->nextRow_ = 0;
    t->blocks_ = blocks;
    t->normalBlocks_ = blocks && normals;
    // Bands of a power-of-two row count, so that each band holds whole rows
    // of the levels below it (blocks: half a byte a texel, a normal map's a
    // byte).
    const std::size_t rowBytes =
        blocks ? std::max<std::size_t>(1, static_cast<std::size_t>(t->width_) / (normals ? 1 : 2))
               : static_cast<std::size_t>(t->width_) * 4;
    const int fit = static_cast<int>(std::max<std::size_t>(1, SliceBytes / rowBytes));
    t->bandRows_ = 1;
    while (t->bandRows_ * 2 <= std::min(fit, t->height_)) t->bandRows_ *= 2;
    if (blocks) t->bandRows_ = std::max(t->bandRows_, std::min(4, t->height_));
    t->levelCount_ = Plat::MipLevelCount(t->width_, t->height_);
    t->bandLevels_ = 0;
    if (PowerOfTwo(t->width_) && PowerOfTwo(t->height_)) {
        // A package's textures come with their levels made on the loading
        // threads; others get them here.
        if (!blocks && t->pixels_.mips.size() + 1 != static_cast<std::size_t>(t->levelCount_))
            Plat::MakeMipLevels(t->pixels_);
        // A band level gets whole blocks of 4 rows (a device may keep the
        // map block-compressed); the levels below go whole after the last band.
        while ((t->bandRows_ >> (t->bandLevels_ + 1)) >= 4 && t->bandLevels_ + 1 < t->levelCount_) ++t->bandLevels_;
        // Nothing to make band by band (a single level): the device's call
        // after the last band is a no-op then.
    }
    return t;
}

bool ContentTexture::SendRows(Plat::GfxDevice& d, int level, int first, int count)
{
    const int w = std::max(1, width_ >> level);
    if (blocks_) {
        const std::vector<std::uint8_t>& b = pixels_.blocks[static_cast<std::size_t>(level)];
        const auto bytesOf = normalBlocks_ ? Plat::TextureBlocks::NormalBytes : Plat::TextureBlocks::Bytes;
        const std::size_t offset = bytesOf(w, 4) * static_cast<std::size_t>(first / 4);
        const std::size_t bytes = bytesOf(w, count);
        if (offset + bytes > b.size()) return false;
        return d.UpdateTextureBlocks(handle_, level, first, count,
                                     std::span<const std::uint8_t>(b.data() + offset, bytes));
    }
    const std::vector<std::uint8_t>& p = level == 0 ? pixels_.rgba : pixels_.mips[static_cast<std::size_t>(level - 1)];
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    return d.UpdateTextureRows(handle_, level, first, count,
                               std::span<const std::uint8_t>(p.data() + rowBytes * static_cast<std::size_t>(first),
                                                             rowBytes * static_cast<std::size_t>(count)));
}

bool ContentTexture::SendBandLevels(Plat::GfxDevice& d, int rows)
{
    for (int level = 1; level <= bandLevels_; ++level) {
        if (!SendRows(d, level, nextRow_ >> level, std::max(1, rows >> level))) return false;
    }
    return true;
}

bool ContentTexture::SendTailLevels(Plat::GfxDevice& d)
{
    for (int level = bandLevels_ + 1; level < levelCount_; ++level) {
        if (!SendRows(d, level, 0, std::max(1, height_ >> level))) return false;
    }
    return true;
}

bool ContentTexture::storageReady() const
{
    if (complete_ || !handle_) return true;
    Plat::GfxDevice* d = Plat::GfxDevice::Current();
    return d != device_ || d->TextureStorageReady(handle_);
}

bool ContentTexture::UploadNextSlice()
{
    if (complete_) return true;
    Plat::GfxDevice* d = Plat::GfxDevice::Current();
    const int rows = std::min(height_ - nextRow_, bandRows_);
    bool sent = d && d == device_;
    if (sent) {
        sent = SendRows(*d, 0, nextRow_, rows) && (bandLevels_ == 0 || SendBandLevels(*d, rows));
        if (sent && nextRow_ + rows >= height_)
            sent = bandLevels_ == 0 ? d->GenerateTextureMipmaps(handle_) : SendTailLevels(*d);
    }
    if (!sent) {
        // The device went or refused the band: the picture goes whole.
        Plat::Log::Warning("Texture [{}] could not be sent in parts; sent whole", name_);
        ReleaseDevice();
        complete_ = true;
        nextRow_ = height_;
        Plat::PackageImage image = std::move(pixels_);
        pixels_ = {};
        Upload(std::move(image));
        return true;
    }
    nextRow_ += rows;
    if (nextRow_ < height_) return false;
    pixels_ = {};
    complete_ = true;
    return true;
}

ContentTexture::~ContentTexture() { ReleaseDevice(); }

void ContentTexture::ReleaseDevice()
{
    if (handle_) {
        Plat::GfxDevice* d = Plat::GfxDevice::Current();
        if (d && (!device_ || d == device_)) d->DestroyTexture(handle_);
    }
    handle_ = {};
    device_ = nullptr;
}

void ContentTexture::Replace(Plat::PackageImage&& image)
{
    ReleaseDevice();
    complete_ = true;
    nextRow_ = 0;
    Upload(std::move(image));
}

void ContentTexture::Upload(Plat::PackageImage&& image)
{
    if (!image.blocks.empty()) {
        // Given whole, a map encoded for the device goes back to its pixels
        // (the picture the blocks show).
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(std::max(0, image.width)) *
                                       static_cast<std::size_t>(std::max(0, image.height)) * 4);
        const bool decoded = CompactNormalMap(name_, image)
                                 ? Plat::TextureBlocks::DecodeNormals(image.blocks[0], image.width, image.height, rgba)
                                 : Plat::TextureBlocks::Decode(image.blocks[0], image.width, image.height, rgba);
        if (!decoded) {
            Plat::Log::Error("Texture [{}] has blocks that do not fit its size {} x {}", name_, image.width,
                             image.height);
            rgba.clear();
        }
        image.blocks = {};
        image.rgba = std::move(rgba);
    }
    width_ = image.width;
    height_ = image.height;
    Plat::GfxDevice* d = Plat::GfxDevice::Current();
    if (d && width_ > 0 && height_ > 0) {
        std::optional<Plat::CompactTextureScope> compact;
        OpenCompactScope(compact, name_, image);
        handle_ = d->CreateTexture(ContentDesc(width_, height_), image.rgba);
        if (handle_) device_ = d;
    }
    if (handle_) {
        pixels_ = {};
    } else {
        pixels_ = std::move(image);
    }
}

}  // namespace Caelix
