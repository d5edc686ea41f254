// Generated line textures: the patterns, the rewritten mip levels, the
// shared cache, and the texture set on the renderer's material.

#include "platform/core/SceneObject.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "render/ProceduralLineTexture.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix {
namespace {

using Type = ProceduralLineTexture::TextureType;

class LineTexture : public ::testing::Test {
protected:
    // The bytes the device holds for a level (RGB).
    const std::vector<std::uint8_t>& Level(const Plat::Texture2DRef& t, int level)
    {
        const auto* bytes = host.gfx().TextureLevel(t->handle(), level);
        EXPECT_NE(bytes, nullptr) << "level " << level;
        static const std::vector<std::uint8_t> none;
        return bytes ? *bytes : none;
    }
    static int Red(const std::vector<std::uint8_t>& bytes, int size, int x, int y)
    {
        return bytes[static_cast<std::size_t>((y * size + x) * 3)];
    }
    Plat::Testing::TestHost host;
};

TEST_F(LineTexture, PatternsAtLevelZero)
{
    struct Case {
        Type type;
        int size;
        int width;
        std::vector<int> white;  // columns (and rows) that are lines
    };
    const Case cases[] = {
        {Type::Cross, 512, 1, {255}},
        {Type::Cross, 8, 2, {2, 3}},
        {Type::Rect, 512, 2, {0, 1, 510, 511}},
        {Type::TLCorner, 16, 3, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        const auto tex = ProceduralLineTexture::CreateTexture(c.type, c.size, c.width, 2, 0.3f);
        EXPECT_FALSE(tex->isReadable());
        const auto& bytes = Level(tex, 0);
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(c.size * c.size * 3));
        const int far = c.type == Type::Cross ? 0 : c.size / 2;  // a row away from any line
        for (int x = 0; x < c.size; ++x) {
            const bool line = std::find(c.white.begin(), c.white.end(), x) != c.white.end();
            EXPECT_EQ(Red(bytes, c.size, x, far), line ? 255 : 0) << static_cast<int>(c.type) << " x " << x;
            EXPECT_EQ(Red(bytes, c.size, far, x), line ? 255 : 0) << static_cast<int>(c.type) << " y " << x;
        }
    }
}

TEST_F(LineTexture, OnePixelTextureHasOnlyLevelZero)
{
    EXPECT_EQ(Level(ProceduralLineTexture::CreateTexture(Type::Rect, 1, 1, 1, 0.0f), 0)[0], 255);
    EXPECT_EQ(Level(ProceduralLineTexture::CreateTexture(Type::TLCorner, 1, 1, 1, 0.0f), 0)[0], 255);
    const auto cross = ProceduralLineTexture::CreateTexture(Type::Cross, 1, 1, 1, 0.0f);
    EXPECT_EQ(Level(cross, 0)[0], 0);
    EXPECT_EQ(cross->mipmapCount(), 1);
}

TEST_F(LineTexture, SmallerLevelsKeepVisibleLinesThatFadeTowardsTheLast)
{
    const auto tex = ProceduralLineTexture::CreateTexture(Type::Cross, 512, 1, 2, 0.3f);
    ASSERT_EQ(tex->mipmapCount(), 10);
    const auto* desc = host.gfx().FindTexture(tex->handle());
    ASSERT_NE(desc, nullptr);
    EXPECT_TRUE(desc->mipmaps);
    EXPECT_EQ(desc->wrap, Plat::TextureWrapMode::Repeat);
    EXPECT_EQ(desc->filter, Plat::FilterMode::Trilinear);
    EXPECT_EQ(desc->anisoLevel, 2);
    EXPECT_FLOAT_EQ(desc->mipMapBias, 0.3f);

    // Level 1 (256): the box filter of level 0 puts half a line, 127 or
    // 128, on column 127; the line becomes min(255, 255 * 8/9 + v).
    const auto& l1 = Level(tex, 1);
    const int v1 = 127;  // (255 + 0) / 2, rounded half to even from 127.5
    const int t1 = std::min(255, static_cast<int>(255.0f * (1.0f - 1.0f / 9.0f) + static_cast<float>(v1)));
    EXPECT_EQ(t1, 255);
    EXPECT_EQ(Red(l1, 256, 127, 10), 255);
    EXPECT_EQ(Red(l1, 256, 10, 127), 255);
    EXPECT_EQ(Red(l1, 256, 10, 10), 0);
    // Every level keeps its lines at the target brightness, which reaches
    // the downsampled value at the last level.
    int previous = 256;
    for (int level = 2; level < 10; ++level) {
        const int size = 512 >> level;
        const auto& bytes = Level(tex, level);
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(size * size * 3));
        const int m = size == 1 ? 0 : size / 2 - 1;
        const int line = Red(bytes, size, m, m / 2);
        EXPECT_GT(line, 0) << level;
        EXPECT_LE(line, previous) << level;
        previous = line;
        // Grey: all three channels equal.
        for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
            EXPECT_EQ(bytes[i], bytes[i + 1]);
            EXPECT_EQ(bytes[i], bytes[i + 2]);
        }
    }
}

TEST_F(LineTexture, ZeroReferenceValueGivesBlackWithoutDividingByIt)
{
    // A type outside the table has no lines and a reference value of 0 at
    // every level: nothing is lit, so every level stays black (no NaN turned
    // into bytes).
    const auto none = ProceduralLineTexture::CreateTexture(static_cast<Type>(7), 16, 1, 1, 0.0f);
    ASSERT_EQ(none->mipmapCount(), 5);
    for (int level = 0; level < 5; ++level)
        for (std::uint8_t b : Level(none, level)) EXPECT_EQ(b, 0) << level;

    // On 2 pixels the cross lies on column and row 0; the last level (1 x 1)
    // takes T = v, so it keeps the downsampled value 3/4 of white.
    const auto cross = ProceduralLineTexture::CreateTexture(Type::Cross, 2, 1, 1, 0.0f);
    const auto& l0 = Level(cross, 0);
    EXPECT_EQ(Red(l0, 2, 0, 1), 255);
    EXPECT_EQ(Red(l0, 2, 1, 1), 0);
    EXPECT_EQ(Level(cross, 1)[0], 191);
}

TEST_F(LineTexture, EqualSettingsShareOneTextureAndAnyChangeMakesANewOne)
{
    Plat::SceneObject* a = host.CreatePath("A");
    Plat::SceneObject* b = host.CreatePath("B");
    auto* ca = a->AddComponent<ProceduralLineTexture>();
    auto* cb = b->AddComponent<ProceduralLineTexture>();
    const std::size_t size = ProceduralLineTexture::savedTextures().size();
    EXPECT_EQ(ca->UpdateTexture(), cb->UpdateTexture());
    EXPECT_EQ(ProceduralLineTexture::savedTextures().size(), size);

    const Plat::Texture2DRef shared = cb->UpdateTexture();
    cb->type = Type::Rect;
    EXPECT_NE(cb->UpdateTexture(), shared);
    cb->type = Type::Cross;
    cb->pixelsLODMax = 256;
    EXPECT_NE(cb->UpdateTexture(), shared);
    cb->pixelsLODMax = 512;
    cb->lineWidth = 2;
    EXPECT_NE(cb->UpdateTexture(), shared);
    cb->lineWidth = 1;
    cb->anisoLevel = 4;
    EXPECT_NE(cb->UpdateTexture(), shared);
    cb->anisoLevel = 2;
    cb->mipMapBias = 0.0f;
    EXPECT_NE(cb->UpdateTexture(), shared);
    EXPECT_EQ(ProceduralLineTexture::savedTextures().size(), size + 5);

    // A destroyed texture is rebuilt in its entry: the cache does not grow.
    shared->Destroy();
    const std::size_t before = ProceduralLineTexture::savedTextures().size();
    const Plat::Texture2DRef rebuilt = ca->UpdateTexture();
    EXPECT_NE(rebuilt, shared);
    EXPECT_FALSE(rebuilt->destroyed());
    EXPECT_EQ(ProceduralLineTexture::savedTextures().size(), before);
    EXPECT_EQ(ca->UpdateTexture(), rebuilt);
}

TEST_F(LineTexture, TextureIsSetOnTheRenderersMaterialUnderTheNamedProperty)
{
    Plat::SceneObject* o = host.CreatePath("Grid");
    o->SetActive(false);
    auto* r = o->AddComponent<Plat::MeshRenderer>();
    r->material = host.gfx().CreateMaterial("Unlit/Texture");
    auto* c = o->AddComponent<ProceduralLineTexture>();
    c->materialTextureNameID = "_GridTex";
    o->SetActive(true);
    const auto* rec = host.gfx().FindMaterial(r->material);
    ASSERT_NE(rec, nullptr);
    const int id = Plat::Shader::PropertyToID("_GridTex");
    ASSERT_TRUE(rec->textures.count(id));
    EXPECT_EQ(rec->textures.at(id), c->UpdateTexture()->handle());
    host.gfx().DestroyMaterial(r->material);
    r->material = {};
}

}  // namespace
}  // namespace Caelix
