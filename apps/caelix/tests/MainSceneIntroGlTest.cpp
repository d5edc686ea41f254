// The intro as a user sees it at a first start: the main scene rendered
// offscreen through OpenGL with the intro forced on, so that it begins at
// the engine's start as in the program (the scene's own start-up mode comes
// after that). The offscreen host steps a fixed 1/60 s per frame: frame n
// shows the intro n/60 s after its start. Skipped only when no GL context
// can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/shell/SKV3Engine.h"
#include "app/intro/SKV3Intro.h"
#include "app/intro/SKV3UIScreen_Intro.h"
#include "engine/ViewCamera.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "engine/Body.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using SKV3::UI::Screens::SKV3UIScreen_Intro;

constexpr double kFrameSeconds = 1.0 / 60.0;

double Seconds(int frame) { return frame * kFrameSeconds; }
int FrameAt(double seconds) { return static_cast<int>(std::lround(seconds / kFrameSeconds)); }

double Level(const Plat::ImageData& image, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
}

// The mean level of the columns [x0, x1) and rows [y0, y1), from the
// bottom-left.
double MeanIn(const Plat::ImageData& image, int x0, int x1, int y0, int y1)
{
    double sum = 0.0;
    long n = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            sum += Level(image, x, y);
            ++n;
        }
    }
    return n > 0 ? sum / static_cast<double>(n) : 0.0;
}

// The picture's level where the intro screen draws no text: its left and
// right quarters (the welcome lines and the prompt are centred).
double SceneLevel(const Plat::ImageData& image, int y0 = 0, int y1 = -1)
{
    if (y1 < 0) y1 = image.height;
    return 0.5 * (MeanIn(image, 0, image.width / 4, y0, y1) + MeanIn(image, image.width * 3 / 4, image.width, y0, y1));
}

// The same over the upper half only: in the night sky, the sky above the
// horizon, whose level does not change when the ground's map arrives (a
// loaded machine can have it arrive late in the step).
double SkyLevel(const Plat::ImageData& image) { return SceneLevel(image, image.height / 2, image.height); }

// Pixels that stand out as stars: bright, with a dark ring around them. The
// night sky is black (no glow lifts the stars' pixels), so a level of 50
// with 40 above the ring is a star (70 counted the stars lifted by the glow).
int StarsIn(const Plat::ImageData& image, int y0, int y1)
{
    int stars = 0;
    for (int y = std::max(3, y0); y < std::min(image.height - 3, y1); ++y) {
        for (int x = 3; x < image.width - 3; ++x) {
            const double c = Level(image, x, y);
            if (c < 50.0) continue;
            const double ring =
                (Level(image, x - 3, y) + Level(image, x + 3, y) + Level(image, x, y - 3) + Level(image, x, y + 3)) /
                4.0;
            if (c > ring + 40.0) ++stars;
        }
    }
    return stars;
}

// The horizontal extent of white text in the rows [y0, y1]: 0 when none.
int InkExtent(const Plat::ImageData& image, int y0, int y1)
{
    int left = image.width, right = -1;
    for (int y = std::max(0, y0); y <= std::min(image.height - 1, y1); ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            if (std::min({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) < 150) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return right >= left ? right - left + 1 : 0;
}

void Save(const Plat::ImageData& image, const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "caelix_intro";
    std::filesystem::create_directories(dir);
    Plat::ImageFile::WritePng((dir / name).string(), image.width, image.height, image.rgba);
    std::printf("intro picture: %s\n", (dir / name).string().c_str());
}

class IntroGl : public MainSceneGl {
protected:
    void SetUp() override
    {
        MainSceneGl::SetUp();
        if (IsSkipped()) return;
        // The program's stars, so that the night sky shows them.
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        SKV3::SKV3Intro::AutoStart() = true;
    }
    void TearDown() override
    {
        SKV3::SKV3Intro::AutoStart() = false;
        Stars::StarsGroup::CatalogueFile().clear();
        MainSceneGl::TearDown();
    }
    SKV3::SKV3Intro* intro() const { return engine ? dynamic_cast<SKV3::SKV3Intro*>(engine->intro.get()) : nullptr; }
};

TEST_F(IntroGl, NightSkyStepShowsTheStarrySkyAboveTheHorizonAndTheGroundBelow)
{
    // The first step runs a few frames (the scene's start-up mode is
    // switched on meanwhile), then the intro moves on to the night sky.
    constexpr int kNightskyFrame = 5;
    constexpr int kFrames = kNightskyFrame + 150;
    bool loaded = false, nightsky = false;
    float forwardUp = -2.0f;
    Plat::ImageData image;
    Plat::HostOptions o = Offscreen(kFrames);
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !intro()) return false;
        if (frame == kNightskyFrame) intro()->NextStep();
        return true;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        nightsky = intro()->running && intro()->stepKey == 1;
        // The camera turns with the observer: its up is the local vertical.
        forwardUp = (view->target().rotation * Plat::Vector3::forward).y;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    Save(image, "night_sky_step.png");
    ASSERT_TRUE(nightsky);
    // The view starts 10 degrees up about the axis it had before its turn
    // of 60 degrees (5 degrees above the horizon) and rises 1.5 degrees a
    // second.
    constexpr double kRad = 3.14159265358979 / 180.0;
    const double start = std::asin(std::sin(10.0 * kRad) * std::cos(60.0 * kRad)) / kRad;
    const double up = start + 1.5 * Seconds(kFrames - 1 - kNightskyFrame);
    EXPECT_NEAR(forwardUp, std::sin(up * kRad), 0.02);
    const int h = image.height;
    EXPECT_LT(MeanIn(image, 0, image.width, h / 2, h), 30.0) << "the upper half is not the dark sky";
    EXPECT_GT(StarsIn(image, h / 2, h), 20) << "no stars in the upper half";
    // The ground hides the stars below the horizon.
    EXPECT_LT(StarsIn(image, 0, h / 4), 3) << "stars shine through the ground";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The night sky's enlarged planets, once the camera swings back east after
// 10 s: Venus and Mercury stand as lit discs, and no schematic belt lies
// across them as a band of specks (the belts come back after the step).
TEST_F(IntroGl, NightSkyStepShowsVenusAndMercuryEnlargedWithoutBeltSpecks)
{
    constexpr int kNightskyFrame = 5;
    const int kFrames = kNightskyFrame + FrameAt(10.5);
    bool loaded = false, nightsky = false, beltShown = true, beltsBack = false;
    Plat::ImageData image;
    struct Disc {
        Pixel at;
        int radius = 0;
    };
    Disc venus, mercury;
    Plat::HostOptions o = Offscreen(kFrames + 2);
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !intro()) return false;
        if (frame == kNightskyFrame || frame == kFrames) intro()->NextStep();
        if (frame == kFrames + 1) {
            auto* list = ViewAddons::ViewAddonsList::ForView(view);
            auto* s = list ? dynamic_cast<ViewAddons::Schematizer*>(list->schematizer.get()) : nullptr;
            beltsBack = s && s->enableAsteroidBelt && s->enableKuiperBelt;
        }
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame != kFrames - 1) return;
        image = pixels;
        nightsky = intro()->running && intro()->stepKey == 1;
        const auto& bodies = view->elementsAll.bodyIDDict;
        for (auto [id, disc] : {std::pair{"venus", &venus}, std::pair{"mercury", &mercury}}) {
            Body* b = bodies.at(id);
            disc->at = Project(*b, view->camera().fov);
            disc->radius = DiscRadius(*b, view->camera().fov);
        }
        beltShown = false;
        for (const char* belt : {"Main/Elements/asteroidBelt", "Main/Elements/kuiperBelt"}) {
            const Plat::SceneObject* b = host.scene().Find(belt);
            beltShown = beltShown || (b && b->activeInHierarchy());
        }
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    Save(image, "night_sky_planets.png");
    ASSERT_TRUE(nightsky);
    for (auto [name, disc] : {std::pair{"Venus", &venus}, std::pair{"Mercury", &mercury}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(disc->at.inFront);
        EXPECT_GT(disc->at.x, disc->radius);
        EXPECT_LT(disc->at.x, image.width - disc->radius);
        EXPECT_GT(disc->at.y, image.height / 2);
        EXPECT_GT(disc->radius, 10) << "not enlarged";
        const int r = disc->radius / 2;
        const int x = static_cast<int>(disc->at.x), y = static_cast<int>(disc->at.y);
        EXPECT_GT(MeanIn(image, x - r, x + r, y - r, y + r), 120.0) << "the disc is not drawn lit";
    }
    EXPECT_FALSE(beltShown) << "a schematic belt is drawn in the sky from the ground";
    EXPECT_TRUE(beltsBack) << "the belts stay off after the night sky";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The overlay's timings: the first pass holds black while the welcome lines
// are typed, fades the solar system in over 2 s from 1.5 s, fades to black
// over the last 0.5 s before 9.5 s; the night sky then fades in over 0.5 s
// from 0.1 s after its start.
TEST_F(IntroGl, PictureRisesFromBlackToTheSceneOnTheOverlayTimings)
{
    withInterface = true;
    constexpr int kFrames = 670;
    std::vector<double> level(kFrames, -1.0);
    std::vector<double> sky(kFrames, -1.0);
    std::vector<int> step(kFrames, -1);
    bool loaded = false;
    Plat::HostOptions o = Offscreen(kFrames);
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int) { return loaded && intro(); };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame < 0 || frame >= kFrames) return;
        level[static_cast<std::size_t>(frame)] = SceneLevel(pixels);
        sky[static_cast<std::size_t>(frame)] = SkyLevel(pixels);
        step[static_cast<std::size_t>(frame)] = intro()->stepKey;
        if (frame == FrameAt(2.5)) Save(pixels, "solar_half_faded.png");
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    // The solar system's level over the whole quarters, the night sky's
    // over the sky above the horizon.
    auto levels = [&](double s) -> const std::vector<double>& { return s < 9.5 ? level : sky; };
    auto at = [&](double s) { return levels(s)[static_cast<std::size_t>(FrameAt(s))]; };
    auto mean = [&](double from, double to) {
        double sum = 0.0;
        int n = 0;
        for (int f = FrameAt(from); f <= FrameAt(to); ++f, ++n) sum += levels(from)[static_cast<std::size_t>(f)];
        return n ? sum / n : 0.0;
    };
    EXPECT_EQ(step[static_cast<std::size_t>(FrameAt(9.3))], 0);
    EXPECT_EQ(step[static_cast<std::size_t>(FrameAt(9.7))], 1);
    const double solar = mean(3.7, 8.8);
    // Just after the fade: the night sky brightens slowly on its own as the
    // step goes on (its lines and stars), which is not the overlay.
    const double night = mean(10.3, 10.45);
    ASSERT_GT(solar, 0.5) << "the solar system is not drawn";
    // The night sky is black with the Sun 15 degrees below the horizon: its
    // level is that of the stars and lines (about 1.5; the black overlay
    // gives 0), no longer of a glow over the whole sky.
    ASSERT_GT(night, 0.8) << "the night sky is not drawn";

    // Seconds after the start, the share of the scene's level the picture
    // shows (1 - the overlay's opacity), and the tolerance.
    struct Point {
        double seconds, visible, tolerance;
        double scene;
    };
    const Point table[] = {
        {0.3, 0.0, 0.02, solar},                                                     // black before the welcome lines
        {1.3, 0.0, 0.02, solar},                                                     // black while they are typed
        {2.0, 0.25, 0.15, solar},                                                    // the 2 s fade-in from 1.5 s
        {2.5, 0.5, 0.15, solar},  {3.0, 0.75, 0.15, solar}, {4.0, 1.0, 0.1, solar},  // the scene
        {8.5, 1.0, 0.1, solar},   {9.25, 0.5, 0.2, solar},                           // the 0.5 s fade-out before 9.5 s
        {9.55, 0.0, 0.02, night},                                                    // the night sky begins in black
        {10.25, 1.0, 0.1, night},                                                    // and is in full 0.6 s later
    };
    for (const Point& p : table) {
        EXPECT_NEAR(at(p.seconds) / p.scene, p.visible, p.tolerance) << "at " << p.seconds << " s";
    }
    // Both fade-ins rise all the way, frame after frame (a little noise aside).
    for (const auto& [from, to, scene] : {std::array<double, 3>{1.55, 3.45, solar}, {9.65, 10.05, night}}) {
        const std::vector<double>& l = levels(from);
        for (int f = FrameAt(from); f < FrameAt(to); ++f) {
            EXPECT_GE(l[static_cast<std::size_t>(f + 1)], l[static_cast<std::size_t>(f)] - 0.02 * scene)
                << "the fade-in falls back at " << Seconds(f) << " s";
        }
        EXPECT_LT(l[static_cast<std::size_t>(FrameAt(from))], 0.3 * scene);
        EXPECT_GT(l[static_cast<std::size_t>(FrameAt(to))], 0.5 * scene);
    }
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The welcome lines are typed at 28 characters a second from 0.5 s after the
// start: "Welcome", then the second line; the extent of the typed glyphs in
// each frame is that of the characters typed by then, within one.
TEST_F(IntroGl, WelcomeLinesGrowBy28CharactersASecond)
{
    withInterface = true;
    constexpr int kFrames = 100;
    constexpr double kShown = 0.5;
    struct Line {
        SKV3UIScreen_Intro* screen = nullptr;
        std::string text;
        int y0 = 1, y1 = 0;
        std::vector<float> prefixWidths;  // canvas units, by characters
        std::vector<int> extents;         // pixels, by frame
    };
    std::array<Line, 2> lines;
    bool loaded = false;
    Plat::HostOptions o = Offscreen(kFrames + 1);
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !intro()) return false;
        auto* screen = dynamic_cast<SKV3UIScreen_Intro*>(engine->ui ? engine->ui->intro.get() : nullptr);
        if (!screen) return false;
        const std::array<Plat::TextComponent*, 2> typed{screen->fieldWelcome.get(),
                                                        screen->fieldToTheSolarSystem.get()};
        const std::array<Plat::TextComponent*, 2> full{screen->fieldWelcomeHolder.get(),
                                                       screen->fieldToTheSolarSystemHolder.get()};
        for (std::size_t k = 0; k < 2; ++k) {
            if (!typed[k] || !full[k]) return false;
            Line& l = lines[k];
            // The line's rows, once its holder shows (before, no text is drawn).
            if (l.text.empty() && full[k]->sceneObject().activeInHierarchy()) {
                Plat::Canvas::ForceUpdateCanvases();
                std::array<Plat::Vector3, 4> c;
                full[k]->sceneObject().GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
                l.y0 = static_cast<int>(std::floor(c[0].y));
                l.y1 = static_cast<int>(std::ceil(c[2].y));
                l.text = full[k]->text();
            }
            if (frame == kFrames) {
                // The widths of the line's beginnings, laid out by the typed
                // line itself (its own font and size); the frame is not used.
                for (std::size_t n = 0; n <= l.text.size(); ++n) {
                    typed[k]->text(l.text.substr(0, n));
                    l.prefixWidths.push_back(typed[k]->preferredWidth());
                }
            }
        }
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame >= kFrames) return;
        for (Line& l : lines) l.extents.push_back(InkExtent(pixels, l.y0, l.y1));
        if (frame == FrameAt(kShown + 0.15)) Save(pixels, "welcome_typing.png");
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(lines[0].text, "Welcome");
    ASSERT_EQ(lines[1].text, "to the Solar System");
    std::size_t before = 0;
    for (Line& l : lines) {
        ASSERT_EQ(l.prefixWidths.size(), l.text.size() + 1);
        ASSERT_EQ(l.extents.size(), static_cast<std::size_t>(kFrames));
        // Pixels per canvas unit, from the whole line once it is typed.
        const int whole = l.extents.back();
        ASSERT_GT(whole, 10) << "the line [" << l.text << "] is not drawn";
        const double scale = whole / static_cast<double>(l.prefixWidths.back());
        for (int f = 0; f < kFrames; ++f) {
            const double expected = std::clamp(std::floor((Seconds(f) - kShown) * 28.0) - static_cast<double>(before),
                                               0.0, static_cast<double>(l.text.size()));
            // The characters whose width comes nearest the extent seen.
            const int seen = l.extents[static_cast<std::size_t>(f)];
            std::size_t typed = 0;
            double best = 1e9;
            for (std::size_t n = 0; n < l.prefixWidths.size(); ++n) {
                const double d = std::fabs(l.prefixWidths[n] * scale - seen);
                if (d < best) {
                    best = d;
                    typed = n;
                }
            }
            EXPECT_NEAR(static_cast<double>(typed), expected, 1.0)
                << "[" << l.text << "] at " << Seconds(f) << " s: " << seen << " pixels";
        }
        before += l.text.size();
    }
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
