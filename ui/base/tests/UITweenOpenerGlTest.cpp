// A slide-in opener drawn offscreen through the GL device: a red panel
// 160 pixels wide along the left edge opens from its whole width off
// screen (0.5 s, out-sine); in every frame its right edge on the middle
// row stands where the last frame left it or further right, and it comes
// to rest at the left edge in the frame its duration ends (within one).

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "ui/base/UITweenOpener.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class UITweenOpenerGl : public Plat::Testing::OffscreenGlTest {};

TEST_F(UITweenOpenerGl, ASlideInMovesTheEdgeMonotonicallyAndArrivesOnTime)
{
    constexpr int kWidth = 320, kHeight = 180, kPanel = 160;
    std::vector<int> edges;  // per frame: one past the rightmost red pixel of the middle row
    std::vector<float> values;  // per frame: the opener's value drawn
    Caelix::UI::UITweenOpener* opener = nullptr;
    Plat::HostOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 45;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        auto* camera = Plat::SceneObject::Create("Camera")->AddComponent<Plat::Camera>();
        camera->clearFlags = Plat::CameraClearFlags::SolidColor;
        camera->backgroundColor = Plat::Color{0.0f, 0.0f, 0.0f, 1.0f};
        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::RectTransform>();
        canvas->AddComponent<Plat::Canvas>();
        Plat::SceneObject* panel = Plat::SceneObject::Create("Panel", canvas);
        panel->AddComponent<Plat::RectTransform>()->Set({0, 0}, {0, 1}, {0, 0}, {kPanel, 0}, {0, 0.5f});
        panel->AddComponent<Plat::Image>()->color({1.0f, 0.0f, 0.0f, 1.0f});
        auto* group = panel->AddComponent<Plat::CanvasGroup>();
        opener = panel->AddComponent<Caelix::UI::UITweenOpener>();
        opener->deltaPositionType = Caelix::UI::UITweenOpener::DeltaPositionType::Percent;
        opener->deltaPosition = {-1.0f, 0.0f, 0.0f};
        opener->tweenOpacity = false;
        group->alpha(1.0f);  // made transparent (closed) before the fade was switched off
        opener->tween.easeOut = EaseOne::Ease::OutSine;
        opener->tween.durationOut = 0.5f;
        opener->ManualOpen(true);
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        int edge = 0;
        const int y = kHeight / 2;
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
            if (p[0] > 128 && p[1] < 64) edge = x + 1;
        }
        edges.push_back(edge);
        values.push_back(opener->tween.v());
    };
    o.onStop = [](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_EQ(edges.size(), 45u);
    EXPECT_LT(edges.front(), kPanel / 4) << "the panel did not start off screen";
    int arrived = -1;
    for (std::size_t f = 1; f < edges.size(); ++f) {
        EXPECT_GE(edges[f], edges[f - 1]) << "frame " << f;
        if (arrived < 0 && values[f] == 1.0f) arrived = static_cast<int>(f);
    }
    // 0.5 s at 60 frames a second: 30 steps, frame 0's the first (frame 29).
    EXPECT_NEAR(arrived + 1, 30, 1);
    ASSERT_GE(arrived, 3);
    EXPECT_EQ(edges[static_cast<std::size_t>(arrived)], kPanel);
    EXPECT_LT(edges[static_cast<std::size_t>(arrived) - 3], kPanel);  // still moving three frames before
    EXPECT_EQ(edges.back(), kPanel);
}

}  // namespace
