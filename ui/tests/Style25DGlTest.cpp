// The 2.5D widgets as the user sees them, drawn through the offscreen host
// and the GL device: a panel tilted about its right axis shows a narrower
// far (top) edge than its near one, a panel turned toward the screen's
// centre from the right shows its edges at different heights, and a
// button's hover part pushed back in depth is drawn smaller. Each is
// measured on the pixels of a white image over a black background.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/canvas/PointerEventData.h"
#include "ui/Style25D_ButtonHover.h"
#include "ui/Style25D_PanelRotation.h"

#include <gtest/gtest.h>

#include <functional>

namespace Caelix::UI {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Where white is drawn: the leftmost and rightmost lit pixel of each row
// (row 0 at the bottom) and the lowest and highest lit rows.
struct Lit {
    int top = -1, bottom = -1;
    int rowLeft[kHeight];
    int rowRight[kHeight];
    int Width(int y) const { return rowLeft[y] < 0 ? 0 : rowRight[y] - rowLeft[y] + 1; }
};

Lit Measure(const Plat::ImageData& image)
{
    Lit l;
    for (int y = 0; y < kHeight; ++y) {
        l.rowLeft[y] = l.rowRight[y] = -1;
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* p =
                &image.rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
            if (p[0] < 128) continue;
            if (l.rowLeft[y] < 0) l.rowLeft[y] = x;
            l.rowRight[y] = x;
        }
        if (l.rowLeft[y] >= 0) {
            if (l.bottom < 0) l.bottom = y;
            l.top = y;
        }
    }
    return l;
}

class Style25DGl : public Plat::Testing::OffscreenGlTest {
protected:
    Plat::ImageData image;

    // Renders frames of a black background with the canvas `build` fills
    // until `done` holds for a frame's pixels (at most 300 frames); `step`
    // runs before each frame's updates.
    void Render(const std::function<void(Plat::SceneObject& canvas)>& build,
                const std::function<bool(const Plat::ImageData&)>& done,
                const std::function<void(int frame)>& step = {})
    {
        bool finished = false;
        Plat::HostOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = 300;
        o.scene = &host.scene();
        o.onFrame = [&](Plat::Scene&, int frame) {
            if (step) step(frame);
            return !finished;
        };
        o.onStart = [&](Plat::Scene&) {
            auto* camera = Plat::SceneObject::Create("Camera")->AddComponent<Plat::Camera>();
            camera->clearFlags = Plat::CameraClearFlags::SolidColor;
            camera->backgroundColor = Plat::Color{0.0f, 0.0f, 0.0f, 1.0f};
            Plat::SceneObject* root = Plat::SceneObject::Create("Canvas");
            root->AddComponent<Plat::RectTransform>();
            root->AddComponent<Plat::Canvas>();
            build(*root);
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            image = pixels;
            if (done(pixels)) finished = true;
        };
        o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        ASSERT_EQ(image.width, kWidth);
        ASSERT_TRUE(finished) << "the picture never showed what was waited for";
    }

    static Plat::RectTransform* WhitePanel(Plat::SceneObject& parent, Plat::Vector2 at, Plat::Vector2 size)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create("Panel", &parent);
        auto* rt = o->AddComponent<Plat::RectTransform>();
        rt->anchoredPosition(at);
        rt->sizeDelta(size);
        o->AddComponent<Plat::Image>()->color(Plat::Color::white);
        return rt;
    }
};

TEST_F(Style25DGl, TiltedPanelsShowTheirFarEdgesShorter)
{
    // Flat: a 160 x 100 rectangle, its top and bottom rows equally wide.
    Render(
        [](Plat::SceneObject& c) {
            WhitePanel(c, {0.0f, 0.0f}, {160.0f, 100.0f});
        },
        [](const Plat::ImageData& p) { return Measure(p).top >= 0; });
    Lit flat = Measure(image);
    EXPECT_NEAR(flat.top - flat.bottom + 1, 100, 1);
    EXPECT_NEAR(flat.Width(flat.top), 160, 1);
    EXPECT_NEAR(flat.Width(flat.bottom), 160, 1);

    // Tipped 30 degrees about its right axis: the top edge goes away from
    // the viewer and is drawn narrower; the panel is shorter on screen.
    Render(
        [](Plat::SceneObject& c) {
            Plat::RectTransform* rt = WhitePanel(c, {0.0f, 0.0f}, {160.0f, 100.0f});
            auto* tilt = rt->sceneObject().AddComponent<Style25D::Style25D_PanelRotation>();
            tilt->align = Style25D::Style25D_PanelRotation::Align25D::Vertical;
            tilt->angle = 30.0f;
        },
        [](const Plat::ImageData& p) {
            const Lit l = Measure(p);
            return l.top >= 0 && l.top - l.bottom + 1 < 95;
        });
    Lit tipped = Measure(image);
    EXPECT_LT(tipped.Width(tipped.top) + 10, tipped.Width(tipped.bottom));
    EXPECT_NEAR(tipped.top - tipped.bottom + 1, 100.0f * 0.866f, 4.0f);

    // Right of the centre, turned about its up axis toward the centre: its
    // two side edges are drawn at different heights.
    Render(
        [](Plat::SceneObject& c) {
            Plat::RectTransform* rt = WhitePanel(c, {90.0f, 0.0f}, {100.0f, 100.0f});
            rt->sceneObject().AddComponent<Style25D::Style25D_PanelRotation>()->angle = 20.0f;
        },
        [](const Plat::ImageData& p) { return Measure(p).top >= 0; });
    int leftColumn = 0, rightColumn = 0;
    const Lit turned = Measure(image);
    const int left = turned.rowLeft[kHeight / 2], right = turned.rowRight[kHeight / 2];
    for (int y = 0; y < kHeight; ++y) {
        const std::uint8_t* a =
            &image.rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(left + 1)) * 4];
        const std::uint8_t* b =
            &image.rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(right - 1)) * 4];
        leftColumn += a[0] >= 128 ? 1 : 0;
        rightColumn += b[0] >= 128 ? 1 : 0;
    }
    EXPECT_GT(std::abs(leftColumn - rightColumn), 6) << leftColumn << " " << rightColumn;
    EXPECT_LT(right - left + 1, 95);  // squeezed and turned
}

TEST_F(Style25DGl, AHoveredPartIsPushedBackAndDrawnSmaller)
{
    Style25D::Style25D_ButtonHover* button = nullptr;
    int startWidth = 0;
    Render(
        [&](Plat::SceneObject& c) {
            Plat::RectTransform* rt = WhitePanel(c, {60.0f, 20.0f}, {120.0f, 60.0f});
            rt->sceneObject().GetComponent<Plat::Image>()->color({0.0f, 0.0f, 0.0f, 0.0f});
            button = rt->sceneObject().AddComponent<Style25D::Style25D_ButtonHover>();
            Plat::RectTransform* part = WhitePanel(rt->sceneObject(), {0.0f, 0.0f}, {100.0f, 40.0f});
            button->hoverObjects.emplace_back(&part->sceneObject());
            button->overTween.enable = true;
        },
        [&](const Plat::ImageData& p) {
            const Lit l = Measure(p);
            if (l.top < 0) return false;
            const int w = l.Width((l.top + l.bottom) / 2);
            if (startWidth == 0) startWidth = w;
            // 10 units behind the plane: 173 / 183 of its width.
            return w + 4 < startWidth;
        },
        [&](int frame) {
            if (frame == 3) {
                Plat::PointerEventData e;
                button->OnPointerEnter(e);
            }
        });
    EXPECT_NEAR(startWidth, 100, 1);
    const Lit lifted = Measure(image);
    EXPECT_NEAR(lifted.Width((lifted.top + lifted.bottom) / 2), 100.0 * 173.2 / 183.2, 2.0);
}

}  // namespace
}  // namespace Caelix::UI
