// The Control night sky seen from a city, offscreen: the whole Control
// content runs in the night-sky view with the observer in Berlin. With the
// figures, names and grids off the picture holds stars of several colours
// and sizes; the figure switch, the names switch and the equatorial grid
// switch each add their own drawing; turned to the north, east, south and
// west, the camera sees each compass point written on the horizon. Every
// step waits for what it expects with a generous frame limit.
// CAELIX_GL_FRAMES names a folder that keeps the frames for a look.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/options/OptionsScreensBuilder.h"
#include "control/render/ControlMainScene.h"
#include "control/render/sky/ConstellationLines.h"
#include "control/render/sky/NightskyGrid.h"
#include "control/render/sky/SCStars.h"
#include "control/render/sky/SkyTopicScreenList.h"
#include "control/render/sky/SkyTopics.h"
#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsParticles.h"
#include "control/scene/CameraControl.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/GeoControl.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/ViewConstruct.h"
#include "control/viewoptions/OptionsScene.h"
#include "control/viewoptions/ViewOptionSets.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewNightsky.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/services/Localization.h"
#include "sky/StarsGroup.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

class NightSkyFromACityGl : public Plat::Testing::OffscreenGlTest {};

constexpr int kWidth = 640, kHeight = 360;
constexpr float kBerlinLat = 52.52f, kBerlinLon = 13.405f;

int Sum(const Rgba& p) { return p.r + p.g + p.b; }

Rgba At(const Plat::ImageData& image, int x, int y)
{
    return PixelAt(image, {static_cast<float>(x), static_cast<float>(y), 0.0f});
}

// Pixels `b` lights clearly above `a` in a colour leaning to blue (the
// figures' and the equatorial grid's colour).
int GainedBlue(const Plat::ImageData& a, const Plat::ImageData& b)
{
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba p = At(a, x, y), q = At(b, x, y);
            n += Sum(q) > Sum(p) + 60 && q.b > q.r + 20 ? 1 : 0;
        }
    return n;
}

// The stars of a picture: groups of touching bright pixels, with their size
// and whether they lean red or blue.
struct Blobs {
    int count = 0;
    std::set<int> sizes;
    int reddish = 0, bluish = 0;
};

Blobs FindBlobs(const Plat::ImageData& image)
{
    Blobs out;
    std::vector<char> seen(std::size_t(kWidth) * kHeight, 0);
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (seen[std::size_t(y) * kWidth + x] || Sum(At(image, x, y)) < 120) continue;
            int size = 0, r = 0, b = 0;
            stack.assign(1, {x, y});
            seen[std::size_t(y) * kWidth + x] = 1;
            while (!stack.empty()) {
                auto [px, py] = stack.back();
                stack.pop_back();
                const Rgba c = At(image, px, py);
                ++size;
                r += c.r;
                b += c.b;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = px + dx, ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight) continue;
                    if (seen[std::size_t(ny) * kWidth + nx] || Sum(At(image, nx, ny)) < 120) continue;
                    seen[std::size_t(ny) * kWidth + nx] = 1;
                    stack.push_back({nx, ny});
                }
            }
            ++out.count;
            out.sizes.insert(std::min(size, 12));
            if (r > b * 1.25f + 10 * size) ++out.reddish;
            if (b > r * 1.1f + 10 * size) ++out.bluish;
        }
    return out;
}

ScreenTopicList* ListOf(SkyTopicList* list)
{
    auto* adapter = dynamic_cast<SkyTopicScreenList*>(list);
    return adapter ? adapter->list.get() : nullptr;
}

// The on-screen points of the drawn labels of a list seen by `camera`.
std::vector<Plat::Vector3> LabelPoints(const ScreenTopicList* list, const Plat::Camera& camera)
{
    std::vector<Plat::Vector3> out;
    if (!list) return out;
    for (const Plat::Ref<ScreenTopic>& ref : list->topics) {
        const ScreenTopic* t = ref.get();
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        const Plat::Vector3 p = camera.WorldToScreenPoint(t->transform().position());
        if (p.z > 0.0f && p.x > 40 && p.x < kWidth - 40 && p.y > 40 && p.y < kHeight - 40) out.push_back(p);
    }
    return out;
}

// Pixels around `at` that `now` lights and `before` did not, of the wanted
// kind.
template <class Kind>
int NewLitAround(const Plat::ImageData& before, const Plat::ImageData& now, const Plat::Vector3& at, int rx, int ry,
                 Kind&& kind)
{
    int n = 0;
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx) {
            const int x = int(at.x) + dx, y = int(at.y) + dy;
            const Rgba p = At(now, x, y), q = At(before, x, y);
            n += Sum(p) > Sum(q) + 90 && kind(p) ? 1 : 0;
        }
    return n;
}

// Near-white pixels in a box, rows counted from the bottom (the caption's
// text).
int WhiteIn(const Plat::ImageData& image, int x0, int x1, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Rgba c = At(image, x, y);
            n += c.r > 170 && c.g > 170 && c.b > 170 ? 1 : 0;
        }
    return n;
}

// Bright warm pixels around `at`.
int WarmAround(const Plat::ImageData& image, const Plat::Vector3& at, int rx, int ry)
{
    int n = 0;
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx) {
            const Rgba c = At(image, int(at.x) + dx, int(at.y) + dy);
            n += Sum(c) > 250 && c.r > c.b + 50 ? 1 : 0;
        }
    return n;
}

TEST_F(NightSkyFromACityGl, StarsFiguresNamesGridAndTheCompassPoints)
{
    Caelix::Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    StarsList::ResetStatics();
    OptionsSceneLinks::A() = OptionsSceneLinks{};
    ScreenTopicList::ScreenScale() = nullptr;
    // The compass points and the names read the program's own terms.
    Plat::Localization::Instance().Clear();
    ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    Plat::Localization::Instance().CurrentLanguage("English");
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());

    ControlSKV3* controller = nullptr;
    Options_View_Nightsky* set = nullptr;
    ViewNightsky* sky = nullptr;
    NightskyTopics* compass = nullptr;
    Plat::ImageData frame, plain, uncaptioned, figures, names, grid;
    enum class Step { Start, Plain, NoCaption, Figures, Names, Grid, Compass, Done } step = Step::Start;
    int waited = 0, still = 0, point = 0;
    constexpr int kLimit = 900;
    std::string failure;
    std::vector<Plat::Vector3> namePoints;
    std::vector<int> compassLit(4, -1);

    Plat::HostOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 20000;
    const char* keep = std::getenv("CAELIX_GL_FRAMES");
    o.outputFolder = keep ? std::string(keep) : (host.dataFolder() / "frames").string();
    o.frameEvery = keep ? 1 : 100000;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        ASSERT_NE(BuildControlMainScene(s), nullptr);
        ASSERT_NE(BuildControlViews(s, ViewNightsky::ID), nullptr);
        controller = BuildControlShell(s);
        ASSERT_NE(controller, nullptr);
        BuildControlOptionScreens(s, *controller);
        set = s.FindObjectOfType<Options_View_Nightsky>(true);
        sky = s.FindObjectOfType<ViewNightsky>(true);
        compass = s.FindObjectOfType<NightskyTopics>(true);
        ASSERT_TRUE(set && sky && compass && Control::A && Control::A->geo && Control::A->stars);
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) { frame = pixels; };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!set || frame.width == 0) return true;
        Control& hub = *Control::A;
        SCStars& stars = *hub.stars;
        Plat::Camera* starCamera = hub.camera ? hub.camera->Camera_Stars.get() : nullptr;
        Plat::Camera* observer = hub.camera ? hub.camera->Camera_Observer.get() : nullptr;
        if (!starCamera || !observer) {
            failure = "no star or observer camera";
            return false;
        }
        if (++waited > kLimit) {
            failure = fmt::format("stuck at step {}", int(step));
            return false;
        }
        auto next = [&](Step s) {
            step = s;
            waited = 0;
            still = 0;
        };
        switch (step) {
        case Step::Start: {
            const ViewConstruct* current = ViewConstruct::Current.v().get();
            if (!current || current->id != ViewNightsky::ID) return true;
            // Observer in Berlin; only the stars on the sky.
            hub.geo->Set(kBerlinLat, kBerlinLon, false);
            set->show_constellation_lines.v(false);
            set->show_constellation_names.v(false);
            set->show_star_names.v(false);
            set->show_planets.v(false);
            set->show_groundAndAtmosphere.v(false);
            next(Step::Plain);
            return true;
        }
        case Step::Plain:
            if (!stars.particles || stars.particles->uploadCount() == 0 || ++still < 20) return true;
            plain = frame;
            // The caption ("Night sky" and the place) off with its switch.
            set->show_screenTopics.v(false);
            next(Step::NoCaption);
            return true;
        case Step::NoCaption:
            if (++still < 10) return true;
            uncaptioned = frame;
            set->show_screenTopics.v(true);
            set->show_constellation_lines.v(true);
            next(Step::Figures);
            return true;
        case Step::Figures:
            if (!stars.constLines || !stars.constLines->active || ++still < 10) return true;
            figures = frame;
            set->show_constellation_names.v(true);
            next(Step::Names);
            return true;
        case Step::Names: {
            ScreenTopicList* list = stars.constTopics ? ListOf(stars.constTopics->list) : nullptr;
            namePoints = LabelPoints(list, *starCamera);
            if (namePoints.size() < 3 || ++still < 10) return true;
            names = frame;
            set->show_grid_equatorial.v(true);
            next(Step::Grid);
            return true;
        }
        case Step::Grid: {
            NightskyGrid* g = sky->gridEquatorial.get();
            if (!g || g->lineObjects.size() != 81 || ++still < 10) return true;
            grid = frame;
            // The grid off again, so the compass points stand on plain sky.
            set->show_grid_equatorial.v(false);
            next(Step::Compass);
            point = 0;
            if (CameraOrbitMotion* orbit = sky->orbitMotion.get()) orbit->SetRotation(0.0f, 0.0f, 0.0f, true);
            return true;
        }
        case Step::Compass: {
            ScreenTopicList* list = ListOf(compass->list);
            const ScreenTopic* label = nullptr;
            if (list)
                for (const Plat::Ref<ScreenTopic>& ref : list->topics)
                    if (ScreenTopic* t = ref.get(); t && t->key == point) label = t;
            if (!label) {
                failure = fmt::format("no compass label {}", point);
                return false;
            }
            const Plat::Vector3 p = observer->WorldToScreenPoint(label->transform().position());
            const bool onScreen = p.z > 0.0f && p.x > 40 && p.x < kWidth - 40 && p.y > 30 && p.y < kHeight - 30;
            if (!onScreen || !label->gameObject().activeInHierarchy() || ++still < 10) return true;
            // The point's letter in the compass colour (warm: red well above
            // blue), which no figure, name or grid line has.
            compassLit[std::size_t(point)] = WarmAround(frame, p, 24, 16);
            if (++point == 4) {
                next(Step::Done);
                return false;
            }
            // Turned a quarter to the right: the next point ahead.
            if (CameraOrbitMotion* orbit = sky->orbitMotion.get()) orbit->SetRotation(90.0f * point, 0.0f, 0.0f, true);
            still = 0;
            waited = 0;
            return true;
        }
        case Step::Done: return false;
        }
        return false;
    };
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    const int ran = Plat::Host::Run(o);
    // The shell's scaler went with the scene: the label lists forget it.
    ScreenTopicList::ScreenScale() = nullptr;
    ASSERT_EQ(ran, 0);
    Plat::Localization::Instance().Clear();
    ASSERT_TRUE(failure.empty()) << failure;

    // Stars of several sizes and colours.
    const Blobs blobs = FindBlobs(plain);
    EXPECT_GT(blobs.count, 60);
    EXPECT_GE(blobs.sizes.size(), 4u) << "star sizes seen: " << blobs.sizes.size();
    EXPECT_GT(blobs.reddish, 3);
    EXPECT_GT(blobs.bluish, 3);
    // The caption at the top middle, gone with its switch.
    const int captionOn = WhiteIn(plain, 200, 440, 285, 340), captionOff = WhiteIn(uncaptioned, 200, 440, 285, 340);
    EXPECT_GT(captionOn, 40) << "caption pixels";
    EXPECT_LT(captionOff, captionOn / 4) << "caption pixels with the caption switched off";
    // Each switch added its own drawing.
    const int figureGain = GainedBlue(plain, figures), gridGain = GainedBlue(names, grid);
    std::printf("figures gained %d pixels, the grid %d\n", figureGain, gridGain);
    EXPECT_GT(figureGain, 1500) << "the figures";
    int named = 0;
    for (const Plat::Vector3& p : namePoints)
        named += NewLitAround(figures, names, p, 30, 8, [](const Rgba&) { return true; }) > 4 ? 1 : 0;
    EXPECT_GE(named, 3) << "constellation names drawn at their labels";
    EXPECT_GT(gridGain, 1500) << "the equatorial grid";
    // The four compass points written on the horizon.
    for (int i = 0; i < 4; ++i) EXPECT_GT(compassLit[std::size_t(i)], 4) << "compass point " << i;
}

}  // namespace
