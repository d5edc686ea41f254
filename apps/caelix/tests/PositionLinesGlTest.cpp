// The position lines in the rendered main scene: focused on the Sun from
// 10^17 m with the add-on switched on, the grown lines of the bright stars
// around it put ink on the pixels along their legs, where the picture
// before the switch was dark; still so once nothing has moved for 1.5 s and
// the engine holds the view update back (the lines are queued one frame at
// a time). The legs are found where the view group's camera projects the
// line points the element draws.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/ViewGroup.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/gfx/draw/Line3D.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "view_addons/overlays/PositionLines.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/topics/StarTopic.h"
#include "view_addons/topics/StarTopics.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using ViewAddons::PositionLines::PositionLinesAddon;
using ViewAddons::PositionLines::PositionLinesElement;

// A leg on screen, from the bottom-left corner.
struct Leg {
    Plat::Vector3 a, b;
};

// The brightest channel of a pixel.
int Level(const Plat::ImageData& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
}

class PositionLinesGl : public MainSceneGl {
protected:
    void SetUp() override
    {
        MainSceneGl::SetUp();
        if (IsSkipped()) return;
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    }
    void TearDown() override
    {
        Stars::StarsGroup::CatalogueFile().clear();
        MainSceneGl::TearDown();
    }

    PositionLinesAddon* Addon()
    {
        ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
        return list ? dynamic_cast<PositionLinesAddon*>(list->positionLines.get()) : nullptr;
    }

    // The screen legs of every fully grown line element, through the view
    // group camera the element draws for (the middle 60 percent of each leg,
    // away from the star's marker and the Sun's glow).
    void CollectLegs()
    {
        legs.clear();
        PositionLinesAddon* addon = Addon();
        if (!addon) return;
        for (PositionLinesElement* e : addon->lineElements) {
            if (!e || e->showPercent < 1.0f || !e->lines[0] || !e->lines[1]) continue;
            ViewGroup* group = e->viewGroup.get();
            Plat::Camera* camera = group ? group->camera.get() : nullptr;
            if (!camera) continue;
            const Plat::Matrix4x4& m = e->viewTransform().localToWorldMatrix();
            const Plat::Vector3 s0 = camera->WorldToScreenPoint(m.MultiplyPoint3x4(e->points[0]));
            const Plat::Vector3 s1 = camera->WorldToScreenPoint(m.MultiplyPoint3x4(e->points[1]));
            const Plat::Vector3 s2 = camera->WorldToScreenPoint(m.MultiplyPoint3x4(e->points[2]));
            for (const Leg& l : {Leg{s0, s1}, Leg{s1, s2}}) {
                if (l.a.z > 0.0f && l.b.z > 0.0f && (l.a - l.b).magnitude() > 12.0f) legs.push_back(l);
            }
        }
    }

    ViewAddons::ScreenTopics::StarTopics* StarLabels()
    {
        ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
        auto* topics =
            list ? dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get()) : nullptr;
        return topics ? topics->starTopics.get() : nullptr;
    }

    std::vector<Leg> legs;
};

TEST_F(PositionLinesGl, GrownLinesPutInkAlongTheirLegs)
{
    Plat::ImageData before, after;
    bool loaded = false;
    bool held = false;
    constexpr int kOn = 4;
    Plat::HostOptions o = Offscreen(110);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load(nlohmann::json{{"_sphere", {200.0, 50.0, 1.0}}, {"_space", 17}}, "Main/Elements/sun");
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (loaded && frame == kOn) {
            if (PositionLinesAddon* addon = Addon()) addon->sceneObject().SetActive(true);
        }
        return loaded;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame < kOn) before = pixels;
        after = pixels;
        held = !view->UpdatedThisFrame();
        CollectLegs();
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(after.width, kWidth);
    ASSERT_EQ(before.width, kWidth);
    if (const char* dump = std::getenv("CAELIX_DUMP_OVERLAY_PNG")) {
        Plat::ImageFile::WritePng(std::string(dump) + "/position_lines.png", after.width, after.height, after.rgba);
    }
    ASSERT_FALSE(legs.empty()) << "no grown line on screen";
    EXPECT_TRUE(held) << "the last frame is one the engine held the view back in";

    // Along each leg, the pixels that the line lit: brighter by 20 than the
    // same place before the switch (a 2.5 pixel line, so a pixel either side
    // is searched).
    int sampled = 0, lit = 0;
    for (const Leg& l : legs) {
        for (float t = 0.2f; t <= 0.8f; t += 0.05f) {
            const float x = l.a.x + (l.b.x - l.a.x) * t;
            const float y = l.a.y + (l.b.y - l.a.y) * t;
            if (x < 2.0f || y < 2.0f || x > kWidth - 3.0f || y > kHeight - 3.0f) continue;
            ++sampled;
            int gain = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int px = static_cast<int>(std::lround(x)) + dx;
                    const int py = static_cast<int>(std::lround(y)) + dy;
                    gain = std::max(gain, Level(after, px, py) - Level(before, px, py));
                }
            }
            if (gain >= 20) ++lit;
        }
    }
    ASSERT_GT(sampled, 10);
    EXPECT_GT(lit, sampled * 7 / 10) << lit << " of " << sampled << " points along " << legs.size() << " legs lit";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Each star on the screen whose lines are fully grown is named there,
// and the legs are drawn with the lines' texture (the base material's main
// texture, a soft edge across the line's width). From a few distances out
// of the Sun, so that several stars get lines.
TEST_F(PositionLinesGl, GrownLinesNameTheirStarsAndDrawWithTheLinesTexture)
{
    // Camera distances in units of 10^17 m.
    for (const float out : {1.0f, 3.0f, 10.0f}) {
        SCOPED_TRACE(out);
        bool loaded = false;
        constexpr int kOn = 4;
        int starLines = 0;
        std::vector<std::string> unnamed;
        bool textured = true;
        Plat::TextureHandle lineTexture;
        Plat::HostOptions o = Offscreen(80);
        o.onStart = [&](Plat::Scene&) {
            loaded = Load(nlohmann::json{{"_sphere", {200.0, 40.0, out}}, {"_space", 17}}, "Main/Elements/sun");
        };
        o.onFrame = [&](Plat::Scene&, int frame) {
            if (loaded && frame == kOn) {
                if (PositionLinesAddon* addon = Addon()) addon->sceneObject().SetActive(true);
                // Every star named, as with the star-names setting on: the
                // lines' stars keep their names among the others.
                if (auto* stars = StarLabels()) stars->enableType = ViewAddons::ScreenTopics::ScreenTopicsAddon::EnableType::All;
            }
            return loaded;
        };
        o.onFramePixels = [&](int, const Plat::ImageData&) {
            PositionLinesAddon* addon = Addon();
            auto* stars = StarLabels();
            if (!addon || !stars) return;
            starLines = 0;
            unnamed.clear();
            textured = true;
            lineTexture = addon->lineTexture;
            for (PositionLinesElement* e : addon->lineElements) {
                if (!e || e->showPercent < 1.0f) continue;
                for (const auto& line : e->lines)
                    if (line && line->texture != addon->lineTexture) textured = false;
                if (e->lineTarget.type != PositionLinesAddon::LineTarget::Type::Star) continue;
                // A target on the screen, away from its edges.
                ViewGroup* group = e->viewGroup.get();
                Plat::Camera* camera = group ? group->camera.get() : nullptr;
                if (!camera) continue;
                const Plat::Vector3 at = camera->WorldToScreenPoint(e->lineTargetPositionTransform);
                if (!(at.z > 0.0f) || at.x < 20.0f || at.y < 20.0f || at.x > kWidth - 20.0f || at.y > kHeight - 20.0f)
                    continue;
                ++starLines;
                const int key = e->lineTarget.target.GetElementGroupKey();
                auto* label = stars->GetTopicID(key);
                Plat::TextComponent* text = label ? label->text() : nullptr;
                if (!label || !label->sceneObject().activeInHierarchy() || !text || text->text().empty())
                    unnamed.push_back(e->lineTarget.target.GetID() + (label ? (label->sceneObject().activeInHierarchy() ? " (no text)" : " (hidden)") : " (no label)"));
            }
        };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        ASSERT_TRUE(loaded);
        EXPECT_GT(starLines, 0);
        EXPECT_TRUE(unnamed.empty()) << unnamed.size() << " of " << starLines << " stars unnamed, first "
                                     << (unnamed.empty() ? std::string() : unnamed.front());
        EXPECT_TRUE(static_cast<bool>(lineTexture));
        EXPECT_TRUE(textured);
    }
}

}  // namespace
}  // namespace Caelix::Program::Tests
