// The canvas drawn through the offscreen host and the GL device over a
// camera's solid background: an image in an opacity group blends to the
// expected colour, and an image larger than its masked parent changes no
// pixel outside the mask. A canvas that stands still is shown from its
// layer as it was drawn; a change, or new pixels in one of its textures,
// show at once.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/text/TextComponent.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace Plat {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
const Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};

class CanvasGl : public Testing::OffscreenGlTest {
protected:
    ImageData image;

    // Every frame of the last Render.
    std::vector<ImageData> frames;
    Canvas* canvas = nullptr;
    // Textures made for the run, destroyed at its end.
    std::vector<TextureHandle> textures;
    // The canvas's layer count after the last frame (the canvas is gone then).
    std::size_t rendersAtEnd = 0;

    // Renders `frameCount` frames of a camera's background with the canvas
    // that `build` fills; `step` runs before each frame's updates. Keeps the
    // last frame in `image` and all of them in `frames`.
    void Render(const std::function<void(SceneObject& canvas)>& build, int frameCount = 2,
                const std::function<void(int frame)>& step = {})
    {
        frames.clear();
        canvas = nullptr;
        HostOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.mode = HostMode::Offscreen;
        o.frameCount = frameCount;
        o.scene = &host.scene();
        o.onFrame = [&](Scene&, int frame) {
            if (step) step(frame);
            return true;
        };
        o.onStart = [&](Scene&) {
            auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
            camera->clearFlags = CameraClearFlags::SolidColor;
            camera->backgroundColor = kBackground;
            SceneObject* root = SceneObject::Create("Canvas");
            root->AddComponent<RectTransform>();
            canvas = root->AddComponent<Canvas>();
            build(*root);
        };
        o.onFramePixels = [&](int, const ImageData& pixels) {
            image = pixels;
            frames.push_back(pixels);
        };
        o.onStop = [&](Scene& scene) {
            rendersAtEnd = canvas ? canvas->layerRenders() : 0;
            scene.DestroyAll(false);
            canvas = nullptr;
            for (TextureHandle t : textures) GfxDevice::Current()->DestroyTexture(t);
            textures.clear();
        };
        ASSERT_EQ(Host::Run(o), 0);
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
    }
    const std::uint8_t* At(int x, int y) const { return At(image, x, y); }
    static const std::uint8_t* At(const ImageData& picture, int x, int y)
    {
        return &picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(kWidth) +
                              static_cast<std::size_t>(x)) *
                             4];
    }
    // The largest difference of one channel between two frames.
    static int Difference(const ImageData& a, const ImageData& b)
    {
        int most = 0;
        for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
            most = std::max(most, std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i])));
        return most;
    }
    // A panel of 16 x 10 small images of four colours and alphas, half of
    // them in a group of alpha 0.5, a masked image, a white image of
    // `texture` (none: plain) at (4, 4) and a text: many quads.
    static std::vector<Image*> BuildPanel(SceneObject& canvas, TextureHandle texture)
    {
        std::vector<Image*> images;
        RectTransform* half = Child(canvas, "Half", {0.0f, 0.0f}, {static_cast<float>(kWidth), 200.0f});
        half->sceneObject().AddComponent<CanvasGroup>()->alpha(0.5f);
        const Color colours[4] = {
            {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.6f}, {1.0f, 1.0f, 0.0f, 0.3f}, {1.0f, 1.0f, 1.0f, 0.9f}};
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 16; ++x) {
                SceneObject& parent = x < 8 ? canvas : half->sceneObject();
                // Centres 20 px apart from (-150, -90); each 14 x 14.
                RectTransform* rt =
                    Child(parent, "Icon", {static_cast<float>(x * 20 - 150), static_cast<float>(y * 20 - 90)},
                          {14.0f, 14.0f});
                Image* image = rt->sceneObject().AddComponent<Image>();
                image->color(colours[(x + y) % 4]);
                if (x == 4 && y == 4 && texture) {
                    image->sprite(Sprite::Whole(texture, 2, 2));
                    image->color(Color::white);
                }
                images.push_back(image);
            }
        }
        RectTransform* mask = Child(canvas, "Mask", {0.0f, 80.0f}, {60.0f, 20.0f});
        mask->sceneObject().AddComponent<RectMask>();
        Child(mask->sceneObject(), "Big", {10.0f, 0.0f}, {200.0f, 200.0f})
            ->sceneObject()
            .AddComponent<Image>()
            ->color({0.0f, 0.0f, 1.0f, 0.8f});
        auto* text =
            Child(canvas, "Label", {0.0f, -80.0f}, {300.0f, 30.0f})->sceneObject().AddComponent<TextComponent>();
        text->fontSize(18.0f);
        text->text("Saturn 9.58 AU");
        return images;
    }
    static RectTransform* Child(SceneObject& parent, const char* name, Vector2 position, Vector2 size)
    {
        SceneObject* o = SceneObject::Create(name, &parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition(position);
        rt->sizeDelta(size);
        return rt;
    }
};

TEST_F(CanvasGl, AnImageInAGroupOfHalfAlphaBlendsOverTheView)
{
    Render([](SceneObject& canvas) {
        RectTransform* group = Child(canvas, "Group", {0.0f, 0.0f}, {200.0f, 100.0f});
        group->sceneObject().AddComponent<CanvasGroup>()->alpha(0.5f);
        RectTransform* picture = Child(group->sceneObject(), "Picture", {0.0f, 0.0f}, {100.0f, 50.0f});
        picture->sceneObject().AddComponent<Image>()->color({1.0f, 0.0f, 0.0f, 1.0f});
    });
    const float expected[3] = {0.5f * 1.0f + 0.5f * kBackground.r, 0.5f * 0.0f + 0.5f * kBackground.g,
                               0.5f * 0.0f + 0.5f * kBackground.b};
    const std::uint8_t* c = At(kWidth / 2, kHeight / 2);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i], expected[i] * 255.0f, 2.0f) << "channel " << i;
    // Outside the picture: the background.
    const std::uint8_t* b = At(kWidth / 2 + 60, kHeight / 2);
    EXPECT_NEAR(b[0], kBackground.r * 255.0f, 1.0f);
    EXPECT_NEAR(b[2], kBackground.b * 255.0f, 1.0f);
}

// The mean width, in pixels, of the edges a row crosses from background to
// ink or back (the pixels strictly between 15% and 85% of the way from the
// background's red to white), over the whole picture.
double MeanEdgeWidth(const ImageData& picture)
{
    const double back = kBackground.r * 255.0;
    const double lo = back + 0.15 * (255.0 - back), hi = back + 0.85 * (255.0 - back);
    long edges = 0, partial = 0;
    for (int y = 0; y < picture.height; ++y) {
        int run = 0;
        int side = 0;  // -1 background, +1 ink, 0 none yet
        for (int x = 0; x < picture.width; ++x) {
            const double v = picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                           static_cast<std::size_t>(x)) *
                                          4];
            const int now = v <= lo ? -1 : (v >= hi ? 1 : 0);
            if (now == 0) {
                ++run;
                continue;
            }
            if (side != 0 && now != side) {
                ++edges;
                partial += run;
            }
            side = now;
            run = 0;
        }
    }
    return edges > 0 ? static_cast<double>(partial) / static_cast<double>(edges) : 1e9;
}

// Text drawn on a canvas scaled twice or 2.2 times (a large or dense screen,
// or the interface-size setting) is rasterised at the size it is drawn at:
// its edges are as sharp as at scale 1, not the scale-1 glyphs stretched.
// At every scale the glyphs sit on whole pixels, so that the texture's
// filter does not spread their edges over two pixels (at scale 1 a glyph
// put at a fraction of a pixel had edges 1.4 px wide).
TEST_F(CanvasGl, TextOnAScaledCanvasIsAsSharpAsAtScaleOne)
{
    const auto edgeWidthAt = [&](float scale) {
        Render([&](SceneObject& canvas) {
            canvas.AddComponent<CanvasScaler>()->scaleFactor(scale);
            auto* text =
                Child(canvas, "Label", {0.0f, 0.0f}, {140.0f, 60.0f})->sceneObject().AddComponent<TextComponent>();
            text->fontSize(14.0f);
            text->color(Color::white);
            text->text("HIM HIM");
        });
        return MeanEdgeWidth(image);
    };
    const double one = edgeWidthAt(1.0f);
    EXPECT_LT(one, 1.0) << "edge width at 1";
    for (const float scale : {2.0f, 2.2f}) {
        const double width = edgeWidthAt(scale);
        EXPECT_LE(width, 1.3 * one) << "edge width at 1: " << one << " px, at " << scale << ": " << width << " px";
    }
}

TEST_F(CanvasGl, AnImageLargerThanItsMaskedParentChangesNothingOutsideTheMask)
{
    // Mask 100 x 60 at the centre: pixels 110..209 by 70..129.
    Render([](SceneObject& canvas) {
        RectTransform* mask = Child(canvas, "Mask", {0.0f, 0.0f}, {100.0f, 60.0f});
        mask->sceneObject().AddComponent<RectMask>();
        RectTransform* big = Child(mask->sceneObject(), "Big", {30.0f, 0.0f}, {400.0f, 300.0f});
        big->sceneObject().AddComponent<Image>()->color(Color::white);
    });
    int changedOutside = 0, whiteInside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* p = At(x, y);
            const bool inside = x >= 110 && x < 210 && y >= 70 && y < 130;
            const bool background = std::abs(p[0] - 51) <= 1 && std::abs(p[1] - 102) <= 1 && std::abs(p[2] - 153) <= 1;
            if (!inside && !background) ++changedOutside;
            if (inside && p[0] == 255 && p[1] == 255 && p[2] == 255) ++whiteInside;
        }
    }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(whiteInside, 100 * 60);
}

TEST_F(CanvasGl, AStillCanvasShownFromItsLayerLooksAsDrawnQuadByQuad)
{
    bool shown = false;
    std::size_t renders = 0;
    Render([](SceneObject& root) { BuildPanel(root, {}); }, 6,
           [&](int frame) {
               if (frame != 5) return;
               shown = canvas->layerShown();
               renders = canvas->layerRenders();
           });
    ASSERT_EQ(frames.size(), 6u);
    // The first frames drew the quads; the last ones showed the layer made once.
    EXPECT_TRUE(shown);
    EXPECT_EQ(renders, 1u);
    EXPECT_LE(Difference(frames.front(), frames.back()), 1);
    // Something was drawn: a red icon at (10, 10) of the canvas's left half.
    const std::uint8_t* red = At(frames.back(), kWidth / 2 - 150, kHeight / 2 - 90);
    EXPECT_GE(red[0], 250);
    EXPECT_LE(red[1], 5);
}

TEST_F(CanvasGl, AChangeAndNewPixelsOfItsTextureShowInTheirFrameAndTheLayerIsMadeAgain)
{
    std::vector<Image*> images;
    TextureHandle texture;
    std::size_t rendersBeforeChange = 0, rendersBeforePixels = 0;
    bool shownBeforeChange = false, shownBeforePixels = false;
    const std::uint8_t blue[2 * 2 * 4] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const std::uint8_t green[2 * 2 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    Render(
        [&](SceneObject& root) {
            TextureDesc desc;
            desc.width = desc.height = 2;
            desc.filter = FilterMode::Point;
            texture = GfxDevice::Current()->CreateTexture(desc, blue);
            textures.push_back(texture);
            images = BuildPanel(root, texture);
        },
        16,
        [&](int frame) {
            if (frame == 6) {
                shownBeforeChange = canvas->layerShown();
                rendersBeforeChange = canvas->layerRenders();
                images[0]->color({0.0f, 0.0f, 1.0f, 1.0f});  // the red icon turns blue
            }
            if (frame == 12) {
                shownBeforePixels = canvas->layerShown();
                rendersBeforePixels = canvas->layerRenders();
                GfxDevice::Current()->UpdateTexture(texture, green);
            }
        });
    ASSERT_EQ(frames.size(), 16u);
    EXPECT_TRUE(shownBeforeChange);
    EXPECT_EQ(rendersBeforeChange, 1u);
    EXPECT_TRUE(shownBeforePixels);
    EXPECT_EQ(rendersBeforePixels, 2u);
    EXPECT_EQ(rendersAtEnd, 3u);
    const int iconX = kWidth / 2 - 150, iconY = kHeight / 2 - 90;
    // The white icon (4, 4) shows its texture: blue, then green.
    const int spriteX = kWidth / 2 - 150 + 80, spriteY = kHeight / 2 - 90 + 80;
    for (int f : {5, 6, 11, 12, 15}) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        const std::uint8_t* icon = At(frames[static_cast<std::size_t>(f)], iconX, iconY);
        if (f < 6) {
            EXPECT_GE(icon[0], 250);
            EXPECT_LE(icon[2], 5);
        } else {
            EXPECT_LE(icon[0], 5);
            EXPECT_GE(icon[2], 250);
        }
        const std::uint8_t* sprite = At(frames[static_cast<std::size_t>(f)], spriteX, spriteY);
        EXPECT_EQ(sprite[1] >= 250, f >= 12);
        EXPECT_EQ(sprite[2] >= 250, f < 12);
    }
}

TEST_F(CanvasGl, AFewQuadsOverAWideAreaAreDrawnQuadByQuad)
{
    bool shown = true;
    Render(
        [](SceneObject& root) {
            Child(root, "Wide", {0.0f, 0.0f}, {static_cast<float>(kWidth), static_cast<float>(kHeight)})
                ->sceneObject()
                .AddComponent<Image>()
                ->color({1.0f, 0.0f, 0.0f, 0.5f});
        },
        6,
        [&](int frame) {
            if (frame == 5) shown = canvas->layerShown();
        });
    EXPECT_FALSE(shown);
    EXPECT_EQ(rendersAtEnd, 0u);
}

}  // namespace
}  // namespace Plat
