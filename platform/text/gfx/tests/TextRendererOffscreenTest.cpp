// Labels drawn through the offscreen host and the GL device: a name beside a
// lit disc lands where the camera projects it, and a Persian name is laid
// out and drawn right to left.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/math/Quaternion.h"
#include "platform/text/RightToLeftTextComponent.h"
#include "platform/text/TextComponent.h"
#include "platform/text/TextContext.h"
#include "platform/text/gfx/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Plat {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;

struct Box {
    float x0, y0, x1, y1;
    // Inclusive on all sides: with x0 = 100.4 and a margin of 1.5, pixel column 99 still counts,
    // column 98 does not.
    bool Contains(int x, int y, float margin) const
    {
        return x >= x0 - margin && x <= x1 + margin && y >= y0 - margin && y <= y1 + margin;
    }
};

// Needs strong green with weak red and blue, so white or yellow pixels and faint glyph edges do
// not count. The index steps four bytes a pixel: in an image 200 wide, (3, 2) starts at byte (2 *
// 200 + 3) * 4 = 1612.
bool Green(const ImageData& image, int x, int y)
{
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return image.rgba[i + 1] > 100 && image.rgba[i] < 60 && image.rgba[i + 2] < 60;
}

// Looks at red and green only; a low green value is what separates the disc from the label.
bool Red(const ImageData& image, int x, int y)
{
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return image.rgba[i] > 100 && image.rgba[i + 1] < 40;
}

// Render does its work inside the host's callbacks: onStart builds the scene, onFramePixels keeps
// the picture, onStop measures and cleans up. The tests then read the stored values (image, box,
// discRight, quadCount, glyphScreenX) and not the object pointers, which are meant for the
// callbacks.
class TextRendererOffscreen : public Testing::OffscreenGlTest {
protected:
    // Renders a red lit disc of radius 1.5 at (0, 0, 10) and a green label
    // with its left edge at `labelPosition`; fills `image`, the screen box of
    // the label's glyphs and the screen x of each glyph's pen position. The
    // objects are gone when it returns.
    void Render(bool rightToLeft, const std::string& name)
    {
        MeshHandle sphere;
        MaterialHandle lit;
        HostOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.mode = HostMode::Offscreen;
        // Each delivered frame overwrites `image`, so the tests see the last one.
        o.frameCount = 2;
        o.scene = &host.scene();
        o.onStart = [&](Scene&) {
            GfxDevice* d = GfxDevice::Current();
            SceneObject* cam = SceneObject::Create("Camera");
            camera = cam->AddComponent<Camera>();
            camera->clearFlags = CameraClearFlags::SolidColor;
            camera->backgroundColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
            camera->fieldOfView(60.0f);

            SceneObject* sun = SceneObject::Create("Sun");
            sun->transform().rotation(Quaternion::Euler(0.0f, 0.0f, 0.0f));  // shines along +z, onto the disc
            sun->AddComponent<Light>()->type = LightType::Directional;
            sphere = d->CreateMesh(Testing::UvSphere(24, 48));
            lit = d->CreateMaterial(BuiltinShaders::kLitDiffuse);
            d->SetColor(lit, Shader::PropertyToID("_Color"), Color{1.0f, 0.0f, 0.0f, 1.0f});
            d->SetColor(lit, Shader::PropertyToID("_Ambient"), Color{1.0f, 1.0f, 1.0f, 1.0f});
            SceneObject* disc = SceneObject::Create("Disc");
            disc->transform().position(discCentre);
            disc->transform().localScale({1.5f, 1.5f, 1.5f});
            MeshRenderer* r = disc->AddComponent<MeshRenderer>();
            r->mesh = sphere;
            r->material = lit;

            SceneObject* labels = SceneObject::Create("Labels");
            renderer = labels->AddComponent<TextRenderer>();
            // Made a child of the renderer's object, because a TextRenderer looks for texts only
            // from its own object downwards.
            SceneObject* label = SceneObject::Create("Label", labels);
            label->transform().position(labelPosition);
            // At the default 10 pixels a unit, font size 24 is 2.4 units, and this scale makes it
            // 1.44.
            label->transform().localScale({0.6f, 0.6f, 0.6f});
            // Both kinds are held through the base type, which is also the type the renderer
            // searches for, so the rest of the setup is shared.
            text = rightToLeft ? label->AddComponent<RightToLeftTextComponent>() : label->AddComponent<TextComponent>();
            text->fontSize(24.0f);
            text->color(Color{0.0f, 1.0f, 0.0f, 1.0f});
            text->pivot({0.0f, 0.5f});  // left edge, middle: beside the disc
            text->text(name);
        };
        o.onFramePixels = [&](int, const ImageData& pixels) { image = pixels; };
        o.onStop = [&](Scene&) {
            // Screen places of what was drawn, while the objects live.
            const Matrix4x4 m = renderer->DrawMatrix(*text, *camera);
            // Starts inside out, so the first corner replaces all four sides. Without quads it
            // stays that way and Contains accepts no pixel.
            box = {1e9f, 1e9f, -1e9f, -1e9f};
            for (const TextQuad& q : text->quads()) {
                // Two opposite corners are enough because the label is not rotated and faces the
                // camera.
                for (const Vector2 c : {q.min, q.max}) {
                    const Vector3 s = camera->WorldToScreenPoint(m.MultiplyPoint3x4({c.x, c.y, 0.0f}));
                    box = {std::min(box.x0, s.x), std::min(box.y0, s.y), std::max(box.x1, s.x), std::max(box.y1, s.y)};
                }
            }
            const TextLayout& layout = text->layout();
            // Shifts layout coordinates so that the pivot becomes the origin: with pivot (0, 0.5),
            // a layout 40 wide and 20 high gives (0, 10). Only the x part is used below.
            const Vector2 offset{-text->pivot().x * layout.width, layout.height - text->pivot().y * layout.height};
            for (const LayoutGlyph& g : layout.glyphs) {
                const Vector3 s = camera->WorldToScreenPoint(m.MultiplyPoint3x4({offset.x + g.x, 0.0f, 0.0f}));
                // The cluster comes first in the pair so that comparing pairs orders glyphs by
                // their place in the text, not on screen.
                glyphScreenX.push_back({g.cluster, s.x});
            }
            quadCount = text->quads().size();
            discRight = camera->WorldToScreenPoint(discCentre + Vector3{1.5f, 0.0f, 0.0f}).x;
            // Done while the device is still current, so the renderer can release its meshes,
            // materials and pages. The sphere and disc material belong to this test and are
            // destroyed by hand.
            Object::DestroyImmediate(&renderer->sceneObject());
            GfxDevice::Current()->DestroyMesh(sphere);
            GfxDevice::Current()->DestroyMaterial(lit);
        };
        // A failed assertion here leaves only Render, so each test checks HasFatalFailure before
        // it uses the results.
        ASSERT_EQ(Host::Run(o), 0);
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
    }

    // Green pixels inside the label box (with a margin for filtering) and outside it.
    void CountGreen(int& inside, int& outside) const
    {
        inside = outside = 0;
        // The conditional yields a reference to one of the counters, so each green pixel raises
        // exactly one of them.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Green(image, x, y)) ++(box.Contains(x, y, 1.5f) ? inside : outside);
    }

    const Vector3 discCentre{0.0f, 0.0f, 10.0f};
    // The label's left edge is at x = 1.8 and the disc ends at 1.5, which leaves a gap of 0.3
    // units at the same depth.
    const Vector3 labelPosition{1.8f, 0.0f, 10.0f};
    Camera* camera = nullptr;
    TextRenderer* renderer = nullptr;
    TextComponent* text = nullptr;
    ImageData image;
    Box box{};
    float discRight = 0.0f;
    std::size_t quadCount = 0;
    std::vector<std::pair<std::uint32_t, float>> glyphScreenX;
};

// Compares two independent results: the box computed from the quads and the camera, and the pixels
// read back. Green inside the box and none outside shows that drawing and projection agree.
TEST_F(TextRendererOffscreen, LabelBesideALitDiscLandsWhereItIsProjected)
{
    if (TextContext::Shared().chain().IndexOf("NotoSans-Regular.ttf") < 0)
        GTEST_SKIP() << "NotoSans-Regular.ttf not installed (fonts-noto-core)";
    Render(false, "Earth");
    ASSERT_FALSE(HasFatalFailure());
    // One quad for each letter of "Earth".
    ASSERT_EQ(quadCount, 5u);
    // The disc is drawn, lit, in the middle; the label box is beside it.
    EXPECT_TRUE(Red(image, kWidth / 2, kHeight / 2));
    EXPECT_GT(box.x0, discRight);
    EXPECT_LT(box.x1, static_cast<float>(kWidth));
    EXPECT_GT(box.x1 - box.x0, 30.0f);
    EXPECT_GT(box.y1 - box.y0, 8.0f);
    // The pivot centres the layout's height, not the ink, and these letters have no descenders, so
    // the ink box may sit a few pixels off the middle.
    EXPECT_NEAR(0.5f * (box.y0 + box.y1), kHeight / 2.0f, 6.0f);
    int inside = 0;
    int outside = 0;
    CountGreen(inside, outside);
    EXPECT_GT(inside, 60) << "label pixels in the box";
    EXPECT_EQ(outside, 0) << "label pixels elsewhere";
    // The image centre is on the disc, which the label must not reach.
    EXPECT_FALSE(Green(image, kWidth / 2, kHeight / 2));
}

// Checks order by pen positions and presence by pixels, since green pixels alone could not tell a
// word laid out left to right from this one.
TEST_F(TextRendererOffscreen, PersianLabelIsDrawnRightToLeft)
{
    if (TextContext::Shared().chain().IndexOf("NotoSansArabic-Regular.ttf") < 0)
        GTEST_SKIP() << "NotoSansArabic-Regular.ttf not installed (fonts-noto-core)";
    Render(true, "\xD8\xB2\xD9\x85\xDB\x8C\xD9\x86");  // zamin, "Earth"
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(glyphScreenX.size(), 4u);
    // The first letter in reading order is drawn rightmost, the last leftmost.
    const auto first = std::min_element(glyphScreenX.begin(), glyphScreenX.end());
    // Pairs compare by cluster first, so this is a glyph of the text's last cluster; x only
    // decides between glyphs of one cluster.
    const auto last = std::max_element(glyphScreenX.begin(), glyphScreenX.end());
    EXPECT_GT(first->second, last->second);
    for (const auto& g : glyphScreenX) {
        // Each glyph has to lie between the two ends. The 0.01 pixel slack allows for rounding and
        // for the end glyph compared with itself.
        EXPECT_GE(first->second + 0.01f, g.second);
        EXPECT_LE(last->second - 0.01f, g.second);
    }
    EXPECT_GT(box.x0, discRight);
    int inside = 0;
    int outside = 0;
    CountGreen(inside, outside);
    EXPECT_GT(inside, 40) << "label pixels in the box";
    EXPECT_EQ(outside, 0) << "label pixels elsewhere";
    // Ink on both halves of the box: the whole word is drawn.
    const float mid = 0.5f * (box.x0 + box.x1);
    int left = 0;
    int right = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Green(image, x, y) && box.Contains(x, y, 1.5f)) ++(static_cast<float>(x) < mid ? left : right);
    EXPECT_GT(left, 10);
    EXPECT_GT(right, 10);
}

}  // namespace
}  // namespace Plat
