#pragma once
// Caelix::ContentTexture: a texture made from content (a package asset or a
// downloaded image) on the current graphics device. The device texture is
// destroyed with the object. Without a device the pixels are kept instead,
// so content still loads in tools and tests. Main thread only.

#include "platform/gfx/GfxHandles.h"
#include "platform/storage/ContentPackage.h"

#include <memory>
#include <string>

namespace Caelix {

class ContentTexture {
public:
    // Uploads the image (RGBA32, rows bottom to top); the image is consumed.
    static std::shared_ptr<ContentTexture> Create(std::string name, Plat::PackageImage&& image);
    ~ContentTexture();
    ContentTexture(const ContentTexture&) = delete;
    ContentTexture& operator=(const ContentTexture&) = delete;

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    int width() const { return width_; }
    int height() const { return height_; }
    Plat::TextureHandle handle() const { return handle_; }
    // The pixels when no device took them.
    const Plat::PackageImage& pixels() const { return pixels_; }
    // Replaces size and pixels (the device texture is made anew).
    void Replace(Plat::PackageImage&& image);

private:
    ContentTexture() = default;
    void Upload(Plat::PackageImage&& image);

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    Plat::TextureHandle handle_;
    Plat::PackageImage pixels_;
};

using ContentTexturePtr = std::shared_ptr<ContentTexture>;

}  // namespace Caelix
