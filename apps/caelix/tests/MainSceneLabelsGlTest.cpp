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

}  // namespace
}  // namespace Caelix::Program::Tests
