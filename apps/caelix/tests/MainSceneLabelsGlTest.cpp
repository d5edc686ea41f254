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
#include "platform/host/Host.h"
#include "platform/text/TextComponent.h"
#include "ui/base/CanvasUtils.h"
#include "ui/base/CanvasUtils_Scaler.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/topics/BodyTopic.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/topics/ScreenTopicsAddon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace Caelix::Program::Tests {
namespace {

namespace ST = ViewAddons::ScreenTopics;

class MainSceneLabelsGl : public MainSceneGl {
protected:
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

}  // namespace
}  // namespace Caelix::Program::Tests
