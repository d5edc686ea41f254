// The canvas drawn through the offscreen host and the GL device over a
// camera's solid background: an image in an opacity group blends to the
// expected colour, and an image larger than its masked parent changes no
// pixel outside the mask.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace Plat {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
const Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};

class CanvasGl : public Testing::OffscreenGlTest {
protected:
    ImageData image;

    // Renders two frames of a camera's background with the canvas that
    // `build` fills; keeps the last frame.
    void Render(const std::function<void(SceneObject& canvas)>& build)
    {
        HostOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.mode = HostMode::Offscreen;
        o.frameCount = 2;
        o.scene = &host.scene();
        o.onStart = [&](Scene&) {
            auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
            camera->clearFlags = CameraClearFlags::SolidColor;
            camera->backgroundColor = kBackground;
            SceneObject* canvas = SceneObject::Create("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
            build(*canvas);
        };
        o.onFramePixels = [&](int, const ImageData& pixels) { image = pixels; };
        o.onStop = [](Scene& scene) { scene.DestroyAll(false); };
        ASSERT_EQ(Host::Run(o), 0);
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
    }
    const std::uint8_t* At(int x, int y) const
    {
        return &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(kWidth) +
                            static_cast<std::size_t>(x)) *
                           4];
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

}  // namespace
}  // namespace Plat
