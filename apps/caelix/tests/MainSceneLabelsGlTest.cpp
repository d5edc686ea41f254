// The labels of the rendered main scene against the interface: body names
// grow with the screen as the panels do, and the ground grid's scale label
// keeps clear of the body names and the Sun.
// Skipped only when no GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/shell/SKV3UIControl.h"
#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/text/TextComponent.h"
#include "platform/text/gfx/TextRenderer.h"
#include "platform/time/Clock.h"
#include "ui/base/CanvasUtils.h"
#include "ui/base/CanvasUtils_Scaler.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/overlays/GroundGrid.h"
#include "view_addons/topics/BodyTopic.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/topics/ScreenTopicsAddon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

namespace ST = ViewAddons::ScreenTopics;
namespace GG = ViewAddons::GroundGrid;

class MainSceneLabelsGl : public MainSceneGl {
protected:
    void TearDown() override
    {
        Plat::Clock::SetFakeUtcNow(std::nullopt);
        MainSceneGl::TearDown();
    }

    ST::BodyTopic* TopicOf(const char* id)
    {
        ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
        auto* labels = list ? dynamic_cast<ST::ScreenTopicsAddon*>(list->screenTopics.get()) : nullptr;
        ST::BodyTopics* bodies = labels ? labels->bodyTopics.get() : nullptr;
        auto it = view->elementsAll.bodyIDDict.find(id);
        if (!bodies || it == view->elementsAll.bodyIDDict.end()) return nullptr;
        return bodies->GetTopicID(it->second);
    }

    // Where the camera shows a point of the view's space (camera at the
    // origin looking along +z), pixels from the bottom-left corner.
    Pixel ProjectPoint(const Plat::Vector3& p, int width, int height) const
    {
        Pixel out;
        if (!(p.z > 0.0f)) return out;
        const float f = (static_cast<float>(height) * 0.5f) / view->camera().tan;
        out.x = static_cast<float>(width) * 0.5f + p.x / p.z * f;
        out.y = static_cast<float>(height) * 0.5f + p.y / p.z * f;
        out.inFront = true;
        return out;
    }
};

// The height in pixels of the near-white ink in the box [x0, x1] x [y0, y1]
// (from the bottom-left): from its lowest row to its highest; 0 for none.
int InkHeight(const Plat::ImageData& image, int x0, int x1, int y0, int y1)
{
    int low = -1, high = -1;
    for (int y = std::max(0, y0); y <= std::min(image.height - 1, y1); ++y) {
        if (InkIn(image, x0, x1, y, y) == 0) continue;
        if (low < 0) low = y;
        high = y;
    }
    return low < 0 ? 0 : high - low + 1;
}

// Seen on a screen of 1280 x 800, 1920 x 1200 and 2560 x 1600 pixels, the
// Earth's name is drawn as many times larger as the interface's panels are
// (the canvas's scale factor): on the largest screen it stands twice as
// tall as on the smallest, not a third taller.
TEST_F(MainSceneLabelsGl, BodyNamesGrowWithTheScreenAsThePanelsDo)
{
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{1280, 800}, {1920, 1200}, {2560, 1600}};
    double labelPixels[3] = {0.0, 0.0, 0.0};
    double panelScale[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        const Size s = sizes[i];
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        bool loaded = false;
        Pixel anchor;
        Plat::ImageData image;
        Plat::HostOptions o = Offscreen(6);
        o.width = s.width;
        o.height = s.height;
        withInterface = true;
        o.onStart = [&](Plat::Scene&) { loaded = Load(); };
        o.onFrame = [&](Plat::Scene&, int) {
            if (!loaded) return false;
            if (ST::BodyTopic* t = TopicOf("earth"); t && t->sceneObject().activeInHierarchy())
                anchor = ProjectPoint(t->transform().position(), s.width, s.height);
            else
                anchor = Pixel{};
            if (engine->ui && engine->ui->canvasUtils && engine->ui->canvasUtils->canvasScaler)
                panelScale[i] = engine->ui->canvasUtils->canvasScaler->canvasScaleFactor();
            return true;
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(anchor.inFront) << "the Earth is named";
        ASSERT_EQ(image.width, s.width);
        // The name hangs below its anchor, centred on it.
        const int ax = static_cast<int>(std::lround(anchor.x));
        const int ay = static_cast<int>(std::lround(anchor.y));
        labelPixels[i] = InkHeight(image, ax - s.width / 20, ax + s.width / 20, ay - s.height / 15, ay);
        EXPECT_GT(labelPixels[i], 0.0);
        EXPECT_GT(panelScale[i], 0.0);
        host.scene().DestroyAll(false);
    }
    for (int i = 1; i < 3; ++i) {
        const double labels = labelPixels[i] / labelPixels[0];
        const double panels = panelScale[i] / panelScale[0];
        SCOPED_TRACE(testing::Message() << sizes[i].height << " px high: labels x" << labels << ", panels x" << panels);
        EXPECT_NEAR(labels, panels, 0.12 * panels);
    }
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

struct Box {
    Plat::Vector2 lo, hi;
};

bool Overlaps(const Box& a, const Box& b)
{
    return a.lo.x <= b.hi.x && a.hi.x >= b.lo.x && a.lo.y <= b.hi.y && a.hi.y >= b.lo.y;
}

// The default view, as the program starts it (schematic sizes, the Earth
// the focus, the interface open) on the evening the scale label printed
// across the Sun: the "1 astronomical unit" label of the ground grid is
// drawn, and none of its ink falls on a body's name, on the Sun's disc or
// under a panel. The ink is what the picture gains with the grid's labels
// drawn against the same run without them.
TEST_F(MainSceneLabelsGl, TheScaleLabelKeepsClearOfNamesTheSunAndThePanels)
{
    constexpr int kW = 1280, kH = 720;
    realSizes = false;
    withInterface = true;
    Plat::Clock::SetFakeUtcNow(Plat::DateTime(2026, 12, 31, 19, 20, 0, Plat::DateTimeKind::Utc));
    struct Seen {
        Plat::ImageData image;
        std::vector<Box> names;
        std::vector<Box> scaleLabels;
        std::vector<std::string> scaleTexts;
        Pixel sun;
        int sunRadius = 0;
        bool panelOverLabel = false;
    };
    const auto run = [&](bool labelsDrawn, Seen& seen) {
        bool loaded = false;
        GG::PlaneElement* plane = nullptr;
        Plat::HostOptions o = Offscreen(12);
        o.width = kW;
        o.height = kH;
        o.onStart = [&](Plat::Scene&) { loaded = Load(); };
        o.onFrame = [&](Plat::Scene&, int) {
            if (!loaded) return false;
            ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
            auto* grid = list ? dynamic_cast<GG::GroundGridAddon*>(list->groundGrid.get()) : nullptr;
            plane = grid ? grid->plane.get() : nullptr;
            if (plane && !labelsDrawn) plane->sceneObject().GetComponent<Plat::TextRenderer>()->enabled(false);
            return true;
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            seen = Seen{};
            seen.image = pixels;
            if (!plane || !plane->viewGroup || !plane->viewGroup->camera) return;
            const Plat::Camera& camera = *plane->viewGroup->camera;
            for (const Plat::Ref<GG::PlaneMeter>& m : plane->meters) {
                Box b;
                if (m && m->labelShown() && m->LabelScreenBox(camera, 0.1f, b.lo, b.hi)) {
                    seen.scaleLabels.push_back(b);
                    seen.scaleTexts.push_back(m->name());
                    seen.panelOverLabel |= Plat::Canvas::CoversBox(Plat::CanvasRect::MinMax(b.lo.x, b.lo.y, b.hi.x, b.hi.y));
                }
            }
            ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
            auto* labels = list ? dynamic_cast<ST::ScreenTopicsAddon*>(list->screenTopics.get()) : nullptr;
            if (labels && labels->bodyTopics) {
                std::vector<Plat::TextComponent*> texts;
                labels->bodyTopics->GetComponentsInChildren<Plat::TextComponent>(false, texts);
                for (Plat::TextComponent* t : texts) {
                    Box b;
                    if (t->isActiveAndEnabled() && !t->text().empty() &&
                        GG::PlaneElement::TextScreenBox(*t, camera, 0.1f, b.lo, b.hi))
                        seen.names.push_back(b);
                }
            }
            Element* sun = view->elementsAll.bodyIDDict.at("sun");
            seen.sun = Project(*sun, view->camera().fov, kW, kH);
            seen.sunRadius = DiscRadius(*sun, view->camera().fov, kH);
        };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        ASSERT_TRUE(loaded);
        ASSERT_NE(plane, nullptr);
        ASSERT_EQ(seen.image.width, kW);
        host.scene().DestroyAll(false);
    };
    Seen with, without;
    run(true, with);
    run(false, without);
    ASSERT_FALSE(with.names.empty()) << "bodies are named";
    ASSERT_TRUE(with.sun.inFront);
    ASSERT_GT(with.sunRadius, 5);

    std::string shown;
    for (const std::string& t : with.scaleTexts) shown += "[" + t + "] ";
    EXPECT_NE(shown.find("astronomical unit"), std::string::npos) << shown;
    EXPECT_FALSE(with.panelOverLabel) << shown;
    for (const Box& label : with.scaleLabels) {
        for (const Box& name : with.names) EXPECT_FALSE(Overlaps(label, name)) << shown;
        const float nx = std::clamp(with.sun.x, label.lo.x, label.hi.x);
        const float ny = std::clamp(with.sun.y, label.lo.y, label.hi.y);
        const float r = static_cast<float>(with.sunRadius);
        EXPECT_GT((nx - with.sun.x) * (nx - with.sun.x) + (ny - with.sun.y) * (ny - with.sun.y), r * r)
            << "the label's box reaches the Sun's disc";
    }
    // The label's ink: pixels at least 40 brighter with the labels drawn.
    int ink = 0, onNames = 0, onSun = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4;
            const int a = std::max({with.image.rgba[i], with.image.rgba[i + 1], with.image.rgba[i + 2]});
            const int b = std::max({without.image.rgba[i], without.image.rgba[i + 1], without.image.rgba[i + 2]});
            if (a < b + 40) continue;
            ++ink;
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const Box at{{px, py}, {px, py}};
            for (const Box& name : with.names) {
                if (Overlaps(at, name)) {
                    ++onNames;
                    break;
                }
            }
            const float dx = px - with.sun.x, dy = py - with.sun.y;
            if (dx * dx + dy * dy <= static_cast<float>(with.sunRadius * with.sunRadius)) ++onSun;
        }
    }
    EXPECT_GT(ink, 100) << "the scale label is drawn";
    EXPECT_EQ(onNames, 0);
    EXPECT_EQ(onSun, 0);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The mean width, in pixels, of the edges the rows of the box [x0, x1) x
// [y0, y1) cross from the background (the commonest level) to white ink or
// back: the pixels strictly between 15% and 85% of the way.
double MeanEdgeWidth(const Plat::ImageData& image, int x0, int x1, int y0, int y1)
{
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(image.width, x1), y1 = std::min(image.height, y1);
    const auto level = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                               static_cast<std::size_t>(x)) *
                              4;
        return static_cast<int>(std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}));
    };
    std::array<int, 256> counts{};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ++counts[static_cast<std::size_t>(level(x, y))];
    const double back = static_cast<double>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    const double lo = back + 0.15 * (255.0 - back), hi = back + 0.85 * (255.0 - back);
    long edges = 0, partial = 0;
    for (int y = y0; y < y1; ++y) {
        int run = 0, side = 0;
        for (int x = x0; x < x1; ++x) {
            const double v = level(x, y);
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

// The interface's own texts at the interface sizes 1 and 2 on a 1920 x 1200
// screen: the "Settings" button's name is as sharp at twice the size as at
// once (its edges at most 1.3 times as wide), and sharp at both (glyphs on
// whole pixels, no edge spread over two by the texture's filter).
TEST_F(MainSceneLabelsGl, InterfaceTextIsAsSharpAtTwiceTheInterfaceSize)
{
    constexpr int kW = 1920, kH = 1200;
    withInterface = true;
    double widths[2] = {0.0, 0.0};
    const float sizes[2] = {1.0f, 2.0f};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "interface size " << sizes[i]);
        bool loaded = false;
        Plat::TextComponent* label = nullptr;
        Plat::ImageData image;
        Plat::HostOptions o = Offscreen(6);
        o.width = kW;
        o.height = kH;
        o.onStart = [&](Plat::Scene&) {
            loaded = Load();
            if (loaded && engine->ui) engine->ui->SetManualUIScale(sizes[i]);
        };
        o.onFrame = [&](Plat::Scene&, int) {
            if (!loaded || !engine->ui) return false;
            std::vector<Plat::TextComponent*> texts;
            engine->ui->sceneObject().GetComponentsInChildren<Plat::TextComponent>(false, texts);
            label = nullptr;
            for (Plat::TextComponent* t : texts)
                if (t->isActiveAndEnabled() && t->text() == "Settings") label = t;
            return true;
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
        std::array<Plat::Vector3, 4> corners{};
        o.onStop = [&](Plat::Scene& scene) {
            if (label)
                if (auto* rt = label->GetComponent<Plat::RectTransform>()) rt->GetWorldCorners(corners);
            scene.DestroyAll(false);
        };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        ASSERT_TRUE(loaded);
        ASSERT_NE(label, nullptr) << "the Settings button is shown";
        ASSERT_EQ(image.width, kW);
        const int x0 = static_cast<int>(std::floor(std::min(corners[0].x, corners[1].x)));
        const int x1 = static_cast<int>(std::ceil(std::max(corners[2].x, corners[3].x)));
        const int y0 = static_cast<int>(std::floor(std::min(corners[0].y, corners[3].y)));
        const int y1 = static_cast<int>(std::ceil(std::max(corners[1].y, corners[2].y)));
        ASSERT_GT(x1 - x0, 10);
        ASSERT_GT(y1 - y0, 5);
        widths[i] = MeanEdgeWidth(image, x0, x1, y0, y1);
    }
    SCOPED_TRACE(testing::Message() << "edge width at 1: " << widths[0] << " px, at 2: " << widths[1] << " px");
    // Placed at fractions of a pixel the edges were 1.7 and 1.8 px wide.
    EXPECT_LT(widths[0], 1.35);
    EXPECT_LT(widths[1], 1.35);
    EXPECT_LE(widths[1], 1.3 * widths[0]);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
