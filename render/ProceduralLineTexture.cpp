/*
 * Draws white line patterns into a square texture, rewrites its smaller levels by hand and puts
 * the result on the renderer's material. UpdateTexture looks up the component's settings in the
 * shared list and calls CreateTexture on a miss or for a destroyed texture. CreateTexture adds its
 * result to that list itself, so UpdateTexture never appends. IsLine picks the line pixels for the
 * full picture and for each rewritten level.
 */
#include "render/ProceduralLineTexture.h"

#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Singleton.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"

#include <algorithm>
#include <cmath>

namespace Caelix {

namespace {

constexpr Plat::Color32 kWhite{255, 255, 255, 255};
constexpr Plat::Color32 kBlack{0, 0, 0, 255};

// Grey of a rewritten pixel: its red scaled by T / v, within 0..255.
std::uint8_t Scaled(std::uint8_t red, float target, float v)
{
    if (v == 0.0f) {
        // T / v is unbounded: lit pixels saturate, unlit ones stay black,
        // and the last level (T = 0 as well) is black throughout.
        return (target > 0.0f && red > 0) ? 255 : 0;
    }
    // The limit must come before the cast, since converting a float too large for a byte is
    // undefined. Target 200 with v = 50 turns red 25 into 100.
    const float g = std::min(255.0f, target / v * static_cast<float>(red));
    return static_cast<std::uint8_t>(g);
}

}  // namespace

std::vector<ProceduralLineTexture::SavedTexture>& ProceduralLineTexture::savedTextures()
{
    // The initialiser runs once, on first use, so the reset is registered a single time. It
    // empties the list in place, and references to the list itself stay valid.
    static std::vector<SavedTexture>* cache = [] {
        static std::vector<SavedTexture> list;
        Plat::SingletonRegistry::AddReset([] {
            for (SavedTexture& s : list)
                if (s.texture) s.texture->Destroy();
            list.clear();
        });
        return &list;
    }();
    return *cache;
}

bool ProceduralLineTexture::IsLine(TextureType type, int size, int width, int x, int y)
{
    const int a = width;
    const int h = a / 2;
    // The cross covers u <= x < e around column size / 2 - 1: with size 8, width 1 gives column 3
    // and width 2 gives columns 2 and 3.
    const int u = size / 2 - 1 - h;
    const int e = u + a;
    const int d = size - a;
    switch (type) {
    case TextureType::Cross: return (u <= x && x < e) || (u <= y && y < e);
    case TextureType::Rect: return x < a || y < a || x >= d || y >= d;
    case TextureType::TLCorner: return x < a || y < a;
    }
    return false;
}

Plat::Texture2DRef ProceduralLineTexture::CreateTexture(TextureType type, int pixelsLODMax, int lineWidth,
                                                        int anisoLevel, float mipMapBias)
{
    Plat::Texture2DRef tex = Plat::Texture2D::Make(pixelsLODMax, pixelsLODMax, Plat::TextureFormat::RGB24, true, false);
    tex->name = "ProceduralLineTexture";
    tex->wrapMode = Plat::TextureWrapMode::Repeat;
    tex->filterMode = Plat::FilterMode::Trilinear;
    tex->anisoLevel = anisoLevel;
    tex->mipMapBias = mipMapBias;
    const bool known = type == TextureType::Cross || type == TextureType::Rect || type == TextureType::TLCorner;
    if (pixelsLODMax >= 1) {
        int size = tex->width();
        std::vector<Plat::Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                pixels[static_cast<std::size_t>(y * size + x)] = !known                                ? Plat::Color32{}
                                                                 : IsLine(type, size, lineWidth, x, y) ? kWhite
                                                                                                       : kBlack;
        tex->SetPixels32(pixels, 0);
        // Fills the smaller levels by downsampling and keeps the pixels in main memory, because
        // GetPixels32 below reads them back.
        tex->Apply(true, false);

        const int levels = tex->mipmapCount();
        int width = lineWidth;
        for (int level = 1; level < levels && size >= 2; ++level) {
            size /= 2;
            pixels = tex->GetPixels32(level);
            const int m = size == 1 ? 0 : size / 2 - 1;
            // The sample lies on a line at column m. For the cross it is taken halfway to the
            // horizontal arm, clear of the crossing on larger levels: size 256 reads column 127,
            // row 63.
            const int refY = type == TextureType::Cross ? m / 2 : 0;
            const float v = known ? static_cast<float>(pixels[static_cast<std::size_t>(refY * size + m)].r) : 0.0f;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    if (!known || !IsLine(type, size, width, x, y)) continue;
                    Plat::Color32& p = pixels[static_cast<std::size_t>(y * size + x)];
                    p.r = p.g = p.b = static_cast<std::uint8_t>(v);
                }
            }
            // With 10 levels and v = 2, level 6 gives 85 + 2 = 87: line pixels become 87 and a
            // neighbour of red 1 becomes 43. On the last level the target is v itself. The divisor
            // is at least 1 inside this loop.
            const float target =
                std::min(255.0f, 255.0f * (1.0f - static_cast<float>(level) / static_cast<float>(levels - 1)) + v);
            for (Plat::Color32& p : pixels) {
                const std::uint8_t g = Scaled(p.r, target, v);
                p = Plat::Color32{g, g, g, 255};
            }
            tex->SetPixels32(pixels, level);
            // Rounding up keeps a line at least one pixel wide. The halving follows the level's
            // use, so lineWidth 3 gives 3, 2, 1, 1 on levels 1 to 4.
            width = (width + 1) / 2;
        }
    }
    // The device keeps the texture uncompressed; main memory keeps nothing.
    tex->Apply(false, true);
    savedTextures().emplace_back(type, pixelsLODMax, lineWidth, anisoLevel, mipMapBias, tex);
    return tex;
}

Plat::Texture2DRef ProceduralLineTexture::UpdateTexture()
{
    std::vector<SavedTexture>& cache = savedTextures();
    Plat::Texture2DRef tex;
    for (std::size_t i = 0; i < cache.size(); ++i) {
        SavedTexture& s = cache[i];
        if (s.type != type || s.pixelsLODMax != pixelsLODMax || s.lineWidth != lineWidth ||
            s.anisoLevel != anisoLevel || !(s.mipMapBias == mipMapBias))
            continue;
        if (s.texture && !s.texture->destroyed()) {
            tex = s.texture;
        } else {
            // Rebuilt in the same entry, so the cache does not grow.
            tex = CreateTexture(type, pixelsLODMax, lineWidth, anisoLevel, mipMapBias);
            // The append inside CreateTexture may have moved the list's storage, so s must not be
            // used from here on. The appended duplicate is the last entry, which pop_back removes.
            cache[i].texture = tex;
            cache.pop_back();
        }
        break;
    }
    if (!tex) tex = CreateTexture(type, pixelsLODMax, lineWidth, anisoLevel, mipMapBias);

    Plat::MeshRenderer* r = sceneObject().GetComponent<Plat::MeshRenderer>();
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (r && r->material && device) {
        device->SetTexture(r->material, Plat::Shader::PropertyToID(materialTextureNameID), tex->handle());
    }
    return tex;
}

// Settings changed later show only after another call of UpdateTexture.
void ProceduralLineTexture::Awake() { UpdateTexture(); }

void ProceduralLineTexture::Describe(Plat::FieldList& fields)
{
    fields.Enum("type", &ProceduralLineTexture::type,
                {{"Cross", TextureType::Cross}, {"Rect", TextureType::Rect}, {"TLCorner", TextureType::TLCorner}});
    fields.Add("pixelsLODMax", &ProceduralLineTexture::pixelsLODMax);
    fields.Add("lineWidth", &ProceduralLineTexture::lineWidth);
    fields.Add("anisoLevel", &ProceduralLineTexture::anisoLevel);
    fields.Add("mipMapBias", &ProceduralLineTexture::mipMapBias);
    fields.Add("materialTextureNameID", &ProceduralLineTexture::materialTextureNameID);
}

}  // namespace Caelix
