#pragma once
// Caelix::ContentTexture: a texture made from content (a package asset or a
// downloaded image) on the current graphics device. The device texture is
// destroyed with the object. Without a device the pixels are kept instead,
// so content still loads in tools and tests. Main thread only.
//
// A texture may also be sent over several frames (CreateSliced): its device
// storage is made at once and each UploadNextSlice writes the next band of
// rows (about SliceBytes). For sides that are powers of two each band also
// brings its rows of the mip levels (the image's, see PackageImage), and the smallest
// levels follow the last band; other sizes have their mip levels made by
// the device when the last band has landed. Until then the texture is not
// complete and handle() is none, so nothing draws with a half-sent
// picture; its users keep showing what they showed before.

#include "platform/gfx/GfxHandles.h"
#include "platform/storage/ContentPackage.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Plat {
class GfxDevice;
}

namespace Caelix {

class ContentTexture {
public:
    // Bytes of one band of rows sent by UploadNextSlice (at least one row).
    static constexpr std::size_t SliceBytes = std::size_t{256} << 10;

    // Uploads the image (RGBA32, rows bottom to top); the image is consumed.
    static std::shared_ptr<ContentTexture> Create(std::string name, Plat::PackageImage&& image);
    // Makes the device texture without its pixels, to be sent band by band.
    // Without a device, or on a device that cannot send textures in parts,
    // it is made whole at once (complete at once).
    static std::shared_ptr<ContentTexture> CreateSliced(std::string name, Plat::PackageImage&& image);
    ~ContentTexture();
    ContentTexture(const ContentTexture&) = delete;
    ContentTexture& operator=(const ContentTexture&) = delete;

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    int width() const { return width_; }
    int height() const { return height_; }
    // The device texture; none until complete.
    Plat::TextureHandle handle() const { return complete_ ? handle_ : Plat::TextureHandle{}; }
    // Whether every row has been sent (always for a texture made whole).
    bool complete() const { return complete_; }
    // Rows sent so far of a texture being sent in parts.
    int rowsSent() const { return nextRow_; }
    // Whether the device has made the storage the bands go into (it may make
    // it away from this thread); a band sent before waits for it.
    bool storageReady() const;
    // Sends the next band of rows; after the last one makes the mip levels
    // and drops the pixels. True once complete. A device that changed or
    // refuses a band gets the rest of the picture whole.
    bool UploadNextSlice();
    // The pixels when no device took them.
    const Plat::PackageImage& pixels() const { return pixels_; }
    // Replaces size and pixels (the device texture is made anew, whole).
    void Replace(Plat::PackageImage&& image);

private:
    ContentTexture() = default;
    void Upload(Plat::PackageImage&& image);
    void ReleaseDevice();
    // Sends the band's rows of levels 1 .. bandLevels_ from the image's mip
    // levels; false when the device refused one.
    bool SendBandLevels(Plat::GfxDevice& d, int rows);
    // After the last band: the levels below the band levels, whole.
    bool SendTailLevels(Plat::GfxDevice& d);
    // Sends rows [first, first + count) of one level, as blocks or pixels.
    bool SendRows(Plat::GfxDevice& d, int level, int first, int count);

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    Plat::TextureHandle handle_;
    Plat::GfxDevice* device_ = nullptr;
    Plat::PackageImage pixels_;
    bool complete_ = true;
    int nextRow_ = 0;
    int bandRows_ = 1;
    // Mip levels made on the way, band by band (0: the device makes them).
    int bandLevels_ = 0;
    int levelCount_ = 1;
    // The bands go as blocks made on the loading threads (pixels_.blocks).
    bool blocks_ = false;
    bool normalBlocks_ = false;  // the blocks are a normal map's two-channel ones
};

using ContentTexturePtr = std::shared_ptr<ContentTexture>;

}  // namespace Caelix
