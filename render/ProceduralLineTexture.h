#pragma once
// Caelix::ProceduralLineTexture: gives the material of the MeshRenderer on
// its own object a generated texture of thin white lines on black (a
// centred cross, a rectangle border or a corner of two lines along the
// first column and row), which tiled with repeat wrapping makes grids of
// any density. Built once per combination of the five settings and kept in
// a process-wide cache, so every component asking for the same settings
// shares one texture (and a shared material shows it to all its users).
//
// The smaller mip levels are rewritten so that the lines stay visible and
// fade out towards the last level instead of greying away: each level's
// line pixels take the downsampled value v found on a line, then every
// pixel is scaled by T / v with T = min(255, 255 (1 - L / (N - 1)) + v).
// Where v is 0 a pixel with some red becomes white and the others black;
// the last level then is all black. The texture is sent to the device and
// its pixels dropped from main memory.
//
// A cached texture that was destroyed is replaced in its entry, so the
// cache holds at most one entry per combination. The cache is emptied (its
// textures destroyed) by the reset of single-instance state between tests.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/gfx/Texture2D.h"

#include <string>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix {

class ProceduralLineTexture : public Plat::Behaviour {
public:
    enum class TextureType : int { Cross = 0, Rect = 1, TLCorner = 2 };

    struct SavedTexture {
        TextureType type = TextureType::Cross;
        int pixelsLODMax = 0;
        int lineWidth = 0;
        int anisoLevel = 0;
        float mipMapBias = 0.0f;
        Plat::Texture2DRef texture;

        SavedTexture(TextureType type_, int pixelsLODMax_, int lineWidth_, int anisoLevel_, float mipMapBias_,
                     Plat::Texture2DRef texture_)
            : type(type_),
              pixelsLODMax(pixelsLODMax_),
              lineWidth(lineWidth_),
              anisoLevel(anisoLevel_),
              mipMapBias(mipMapBias_),
              texture(std::move(texture_))
        {
        }
    };

    TextureType type = TextureType::Cross;
    int pixelsLODMax = 512;
    int lineWidth = 1;
    int anisoLevel = 2;
    float mipMapBias = 0.3f;
    std::string materialTextureNameID = "_MainTex";

    // The cache, in the order built.
    static std::vector<SavedTexture>& savedTextures();

    // Finds or builds the texture for the settings and sets it on the
    // renderer's material; returns it.
    Plat::Texture2DRef UpdateTexture();
    // Builds a texture and appends it to the cache.
    static Plat::Texture2DRef CreateTexture(TextureType type, int pixelsLODMax, int lineWidth, int anisoLevel,
                                            float mipMapBias);
    // Whether pixel (x, y) of a level of size S is on a line of width a.
    static bool IsLine(TextureType type, int size, int width, int x, int y);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
};

}  // namespace Caelix
