#include "startup/content/ContentTexture.h"

#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"

#include <algorithm>

namespace Caelix {

namespace {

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

// One level down: each pixel the mean of the 2 x 2 pixels above it (a side
// of 1 uses its one pixel twice), RGBA8 rows.
void BoxDown(const std::uint8_t* src, int srcWidth, int srcRows, std::vector<std::uint8_t>& dst, int& dstWidth,
             int& dstRows)
{
    dstWidth = std::max(1, srcWidth / 2);
    dstRows = std::max(1, srcRows / 2);
    dst.resize(static_cast<std::size_t>(dstWidth) * static_cast<std::size_t>(dstRows) * 4);
    for (int y = 0; y < dstRows; ++y) {
        const std::uint8_t* r0 = src + static_cast<std::size_t>(std::min(2 * y, srcRows - 1)) * srcWidth * 4;
        const std::uint8_t* r1 = src + static_cast<std::size_t>(std::min(2 * y + 1, srcRows - 1)) * srcWidth * 4;
        std::uint8_t* out = dst.data() + static_cast<std::size_t>(y) * dstWidth * 4;
        if (srcWidth >= 2) {
            // Every output pixel has its two source columns.
            for (int x = 0; x < dstWidth; ++x) {
                const std::uint8_t* p0 = r0 + static_cast<std::size_t>(x) * 8;
                const std::uint8_t* p1 = r1 + static_cast<std::size_t>(x) * 8;
                for (int c = 0; c < 4; ++c)
                    out[x * 4 + c] = static_cast<std::uint8_t>((p0[c] + p0[c + 4] + p1[c] + p1[c + 4] + 2) >> 2);
            }
            continue;
        }
        for (int x = 0; x < dstWidth; ++x) {
            const std::size_t a = static_cast<std::size_t>(std::min(2 * x, srcWidth - 1)) * 4;
            const std::size_t b = static_cast<std::size_t>(std::min(2 * x + 1, srcWidth - 1)) * 4;
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = static_cast<std::uint8_t>((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
        }
    }
}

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
    const bool fits = image.width > 0 && image.height > 0 &&
                      image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
    if (d && fits) t->handle_ = d->AllocateTexture(ContentDesc(image.width, image.height));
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
    // Bands of a power-of-two row count, so that each band holds whole rows
    // of the levels below it.
    const int fit = static_cast<int>(std::max<std::size_t>(1, SliceBytes / (static_cast<std::size_t>(image.width) * 4)));
    t->bandRows_ = 1;
    while (t->bandRows_ * 2 <= std::min(fit, t->height_)) t->bandRows_ *= 2;
    t->levelCount_ = Plat::MipLevelCount(t->width_, t->height_);
    t->bandLevels_ = 0;
    if (PowerOfTwo(t->width_) && PowerOfTwo(t->height_)) {
        while ((t->bandRows_ >> (t->bandLevels_ + 1)) >= 1 && t->bandLevels_ + 1 < t->levelCount_) ++t->bandLevels_;
        // Nothing to make band by band (a single level): the device's call
        // after the last band is a no-op then.
    }
    return t;
}

bool ContentTexture::SendBandLevels(Plat::GfxDevice& d, const std::uint8_t* band, int rows)
{
    const std::uint8_t* src = band;
    int srcWidth = width_, srcRows = rows;
    for (int level = 1; level <= bandLevels_; ++level) {
        std::vector<std::uint8_t>& dst = scratch_[level & 1];
        int dstWidth = 0, dstRows = 0;
        BoxDown(src, srcWidth, srcRows, dst, dstWidth, dstRows);
        if (!d.UpdateTextureRows(handle_, level, nextRow_ >> level, dstRows, dst)) return false;
        if (level == bandLevels_) {
            const std::size_t at = static_cast<std::size_t>(nextRow_ >> level) * dstWidth * 4;
            tail_.resize(static_cast<std::size_t>(dstWidth) * std::max(1, height_ >> level) * 4);
            std::copy(dst.begin(), dst.end(), tail_.begin() + static_cast<std::ptrdiff_t>(at));
        }
        src = dst.data();
        srcWidth = dstWidth;
        srcRows = dstRows;
    }
    return true;
}

bool ContentTexture::SendTailLevels(Plat::GfxDevice& d)
{
    int srcWidth = std::max(1, width_ >> bandLevels_), srcRows = std::max(1, height_ >> bandLevels_);
    const std::uint8_t* src = tail_.data();
    for (int level = bandLevels_ + 1; level < levelCount_; ++level) {
        std::vector<std::uint8_t>& dst = scratch_[level & 1];
        int dstWidth = 0, dstRows = 0;
        BoxDown(src, srcWidth, srcRows, dst, dstWidth, dstRows);
        if (!d.UpdateTextureRows(handle_, level, 0, dstRows, dst)) return false;
        src = dst.data();
        srcWidth = dstWidth;
        srcRows = dstRows;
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
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    const int rows = std::min(height_ - nextRow_, bandRows_);
    bool sent = d && d == device_;
    if (sent) {
        const std::span<const std::uint8_t> band(pixels_.rgba.data() + rowBytes * static_cast<std::size_t>(nextRow_),
                                                 rowBytes * static_cast<std::size_t>(rows));
        sent = d->UpdateTextureRows(handle_, 0, nextRow_, rows, band) &&
               (bandLevels_ == 0 || SendBandLevels(*d, band.data(), rows));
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
    tail_ = {};
    scratch_[0] = {};
    scratch_[1] = {};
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
    width_ = image.width;
    height_ = image.height;
    Plat::GfxDevice* d = Plat::GfxDevice::Current();
    if (d && width_ > 0 && height_ > 0) {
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
