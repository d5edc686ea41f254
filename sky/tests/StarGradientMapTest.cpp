// Gradient maps: a grey icon recoloured through a star's gradient keeps its
// alpha and shows as the image's sprite; a lookup texture baked into a
// material's "_GradientMap", and the logged refusals.

#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "sky/base/StarGradientMapIcon.h"
#include "sky/base/StarGradientMapTexture.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using Caelix::Stars::StarGradientMapIcon;
using Caelix::Stars::StarGradientMapTexture;

// Two tests feed one black-to-red gradient to the gradient-map components. The first recolours a
// two-pixel icon on a null graphics device, reads the remade texture back pixel by pixel, clears
// it, and then tries an icon that was given no texture. The second asks for a baked lookup texture
// and checks the refusal through the captured log.
Plat::Gradient BlackToRed()
{
    Plat::Gradient g;
    // Red equals the key time, so the expected red is simply the brightness of the source pixel.
    g.SetKeys({{Plat::Color{0.0f, 0.0f, 0.0f, 1.0f}, 0.0f}, {Plat::Color{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f}},
              {{1.0f, 0.0f}});
    return g;
}

TEST(StarGradientMap, IconPixelsTakeTheGradientAtTheirBrightnessAndKeepTheirAlpha)
{
    Plat::Testing::TestHost host;
    Plat::NullGfxDevice device;
    Plat::GfxDevice::SetCurrent(&device);
    Plat::SceneObject* o = Plat::SceneObject::Create("Icon");
    // The object stays inactive until the texture is set, so that activation finds it; initDone is
    // asserted straight afterwards.
    o->SetActive(false);
    o->AddComponent<Plat::RectTransform>();
    auto* icon = o->AddComponent<StarGradientMapIcon>();
    icon->texture = Plat::Texture2D::Make(2, 1, Plat::TextureFormat::RGBA32, false);
    icon->texture->SetPixel32(0, 0, Plat::Color32{255, 255, 255, 255});
    // Grey 102 is brightness 0.4, which the gradient turns into red 0.4 x 255 = 102. Alpha 51
    // differs from the gradient's opaque alpha, so it can only come from the source pixel.
    icon->texture->SetPixel32(1, 0, Plat::Color32{102, 102, 102, 51});
    o->SetActive(true);
    ASSERT_TRUE(icon->initDone);
    icon->SetGradient(BlackToRed());
    ASSERT_TRUE(icon->textureRemake);
    const Plat::Color32 a = icon->textureRemake->GetPixel32(0, 0);
    const Plat::Color32 b = icon->textureRemake->GetPixel32(1, 0);
    EXPECT_EQ(a.r, 255);
    EXPECT_EQ(a.a, 255);
    EXPECT_NEAR(b.r, 102, 1);
    EXPECT_EQ(b.g, 0);
    EXPECT_EQ(b.a, 51);
    EXPECT_TRUE(icon->sprite().valid());
    EXPECT_EQ(icon->sprite().textureWidth, 2);
    icon->Clear();
    EXPECT_FALSE(icon->sprite().valid());
    EXPECT_FALSE(icon->initDone);
    EXPECT_FALSE(icon->textureRemake);

    Plat::Testing::LogCapture log;
    // Without a texture the gradient is still stored, but there is no sprite and one error is
    // logged.
    auto* bare = Plat::SceneObject::Create("Bare")->AddComponent<StarGradientMapIcon>();
    bare->SetGradient(BlackToRed());
    EXPECT_TRUE(bare->gradient.has_value());
    EXPECT_FALSE(bare->sprite().valid());
    EXPECT_EQ(log.Count(Plat::LogLevel::Error), 1u);
    // The scene's objects go while the device is still current; the device is a local, so the
    // global pointer must be reset before it ends.
    host.scene().DestroyAll(false);
    Plat::GfxDevice::SetCurrent(nullptr);
}

TEST(StarGradientMap, LookupTextureNeedsAMaterialWithTheGradientMap)
{
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    auto* baker = Plat::SceneObject::Create("Baker")->AddComponent<StarGradientMapTexture>();
    baker->gradient = BlackToRed();
    baker->gradientMapSize = 4;
    baker->ApplyGradient();  // no material: nothing
    baker->material = Plat::Material::Create("Unlit/Color");
    baker->ApplyGradient();
    // The one error belongs to the second call, whose material is there but has no "_GradientMap".
    EXPECT_EQ(log.Count(Plat::LogLevel::Error), 1u);
    EXPECT_FALSE(baker->textureMap);
}

}  // namespace
