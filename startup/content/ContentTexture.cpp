#include "startup/content/ContentTexture.h"

#include "platform/gfx/GfxDevice.h"

namespace Caelix {

std::shared_ptr<ContentTexture> ContentTexture::Create(std::string name, Plat::PackageImage&& image)
{
    std::shared_ptr<ContentTexture> t(new ContentTexture());
    t->name_ = std::move(name);
    t->Upload(std::move(image));
    return t;
}

ContentTexture::~ContentTexture()
{
    if (handle_) {
        if (Plat::GfxDevice* d = Plat::GfxDevice::Current()) d->DestroyTexture(handle_);
    }
}

void ContentTexture::Replace(Plat::PackageImage&& image)
{
    if (handle_) {
        if (Plat::GfxDevice* d = Plat::GfxDevice::Current()) d->DestroyTexture(handle_);
        handle_ = {};
    }
    Upload(std::move(image));
}

void ContentTexture::Upload(Plat::PackageImage&& image)
{
    width_ = image.width;
    height_ = image.height;
    Plat::GfxDevice* d = Plat::GfxDevice::Current();
    if (d && width_ > 0 && height_ > 0) {
        Plat::TextureDesc desc;
        desc.width = width_;
        desc.height = height_;
        desc.format = Plat::TextureFormat::RGBA32;
        // Content is seen at every size: mip levels and trilinear filtering
        // keep fine detail (narrow ringlets, a map far away) from breaking
        // into aliased dots when minified.
        desc.mipmaps = true;
        desc.filter = Plat::FilterMode::Trilinear;
        handle_ = d->CreateTexture(desc, image.rgba);
    }
    if (handle_) {
        pixels_ = {};
    } else {
        pixels_ = std::move(image);
    }
}

}  // namespace Caelix
