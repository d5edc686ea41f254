#include "render/QuadAtlas.h"

#include "engine/ModelParticle.h"
#include "platform/gfx/GfxDevice.h"

#include <cmath>
#include <string>
#include <vector>

namespace Caelix {

namespace {

Plat::MeshRef MakeQuad(std::string name, float left, float right, float low, float high)
{
    Plat::MeshRef m = Plat::Mesh::Make(std::move(name));
    m->vertices(
        std::vector<Plat::Vector3>{{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
    m->uv(std::vector<Plat::Vector2>{{left, high}, {left, low}, {right, high}, {right, low}});
    m->triangles({2, 3, 1, 2, 1, 0});
    m->RecalculateBounds();
    return m;
}

}  // namespace

std::shared_ptr<QuadAtlas> QuadAtlas::Acquire()
{
    static std::weak_ptr<QuadAtlas> shared;
    std::shared_ptr<QuadAtlas> a = shared.lock();
    if (!a) {
        a.reset(new QuadAtlas());
        shared = a;
    }
    return a;
}

QuadAtlas::QuadAtlas()
{
    quad_ = MakeQuad("QuadMesh", 0.0f, 1.0f, 0.0f, 1.0f);
    for (int i = 0; i < 16; ++i) {
        const float column = static_cast<float>(i % 4);
        const float row = static_cast<float>(i / 4);
        cells_[static_cast<std::size_t>(i)] = MakeQuad("QuadMeshBrightness" + std::to_string(i), column * 0.25f,
                                                       (column + 1.0f) * 0.25f, row * 0.25f, (row + 1.0f) * 0.25f);
    }
}

QuadAtlas::~QuadAtlas()
{
    Plat::GfxDevice* current = Plat::GfxDevice::Current();
    if (texture_ && current && current->serial() == device_) current->DestroyTexture(texture_);
}

const Plat::MeshRef& QuadAtlas::CellMesh(int cell) const
{
    return cells_[static_cast<std::size_t>(cell < 0 ? 0 : (cell > 15 ? 15 : cell))];
}

const Plat::MeshRef& QuadAtlas::GetMesh(float brightness) const
{
    return CellMesh(ModelParticle::CellFromBrightness(brightness));
}

Plat::TextureHandle QuadAtlas::Texture()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device) return {};
    // The texture of another device (a dead one, perhaps at this very
    // address) is that device's to drop; a new one is made here.
    if (texture_ && device_ == device->serial()) return texture_;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The cell under the texel: the atlas's u runs along the quad's
            // y axis, so the texel's column is the cell's column.
            const int cell = (y / kCell) * 4 + x / kCell;
            const float k = ModelParticle::BrightnessOfCell(cell);
            const float dx = (static_cast<float>(x % kCell) + 0.5f) / (kCell * 0.5f) - 1.0f;
            const float dy = (static_cast<float>(y % kCell) + 0.5f) / (kCell * 0.5f) - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float t = r < 1.0f ? 1.0f - r : 0.0f;
            const float v = t * t * (3.0f - 2.0f * t) * k;
            // White, with the brightness in alpha alone: an additive draw
            // adds tint x alpha, so a cell shows its brightness once, not
            // squared.
            const std::size_t i = static_cast<std::size_t>((y * kSize + x) * 4);
            pixels[i] = 255;
            pixels[i + 1] = 255;
            pixels[i + 2] = 255;
            pixels[i + 3] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
        }
    }
    Plat::TextureDesc desc;
    desc.width = kSize;
    desc.height = kSize;
    desc.format = Plat::TextureFormat::RGBA32;
    texture_ = device->CreateTexture(desc, pixels);
    device_ = texture_ ? device->serial() : 0;
    return texture_;
}

}  // namespace Caelix
