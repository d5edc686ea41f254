// The stereo edition in the headset mode, drawn offscreen through the
// program's own assembly (BuildVREdition on the main scene): the viewpoint
// menu keeps its letters whatever the angle between it and the head; the
// gaze pointer stands at the centre of the eye and fills while the gaze
// dwells; a menu that opens under the gaze waits for the gaze to come to a
// button before a dwell counts.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/CaelixBundleExternal.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/text/TextComponent.h"
#include "platform/gfx/Camera.h"
#include "platform/core/Transform.h"
#include "platform/xr/XRDisplay.h"
#include "startup/CachedBundleLoader.h"
#include "startup/base/ProjectSwitcher.h"
#include "ui/base/UITweenOpener.h"
#include "view_addons/base/ViewAddon.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "platform/gfx/Layers.h"
#include "platform/math/Ray.h"
#include "vr/content/VRPoints.h"
#include "vr/engine/VREngine.h"
#include "vr/content/VRIntro.h"
#include "vr/engine/VRScene.h"
#include "vr/ui/VRPointerGraphics.h"
#include "vr/ui/VRUIBlackScreen.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIControl.h"
#include "vr/ui/VRUIScreens.h"
#include "platform/gfx/draw/ImageFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using Type = VR::VRPoints::VRPointType;

class MainSceneVRHeadsetGl : public MainSceneGl {
protected:
    void SetUp() override
    {
        MainSceneGl::SetUp();
        if (IsSkipped()) return;
        Plat::XRDisplay::Reset();
        VR::UI::VRUIButton::ResetShared();
        // The headset at the solar system, without the intro.
        VR::VREngine::StartChoice() = {};
        VR::VREngine::StartChoice().mode = VR::VRStartChoice::Mode::Stereo;
        VR::VREngine::StartChoice().point = Type::SolarSystem;
        ProjectSwitcher::StartProject() = ProjectSwitcher::Project::VR;
        CaelixBundleExternal::loader = &loader;
        Plat::XRDisplay::SetPoseSource([this] { return head; });
    }
    void TearDown() override
    {
        CaelixBundleExternal::loader = nullptr;
        ProjectSwitcher::StartProject().reset();
        VR::VREngine::StartChoice() = {};
        VR::UI::VRUIButton::ResetShared();
        Plat::XRDisplay::Reset();
        MainSceneGl::TearDown();
    }

    // Runs the edition offscreen; `step` is asked once a frame, with the
    // frame's pixels, once the viewpoint is shown, until it returns true
    // (done) or the frames run out.
    void Run(const std::function<bool(const Plat::ImageData&)>& step, int frames = 3000)
    {
        Plat::HostOptions o = Offscreen(frames);
        o.onStart = [&](Plat::Scene& s) {
            loaded = Load();
            if (loaded) vr = VR::BuildVREdition(s);
        };
        o.onFrame = [&](Plat::Scene&, int) {
            loader.WaitAll();
            return loaded && vr && !done;
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            if (!vr || done) return;
            VR::UI::VRUIControl* u = vr->ui.get();
            if (!shown) {
                shown = Plat::XRDisplay::enabled() && vr->points->pointType == Type::SolarSystem &&
                        vr->points->pointTypePending == Type::None && u->uiBlackScreen->opacity() == 0.0f;
                if (!shown) return;
            }
            done = step(pixels);
        };
        EXPECT_EQ(Plat::Host::Run(o), 0);
        ASSERT_TRUE(loaded);
        ASSERT_NE(vr, nullptr);
        ASSERT_TRUE(shown) << "the headset never showed the solar system";
    }

    // The head turned so that the eye's centre looks at the middle of the
    // rectangle.
    Plat::Quaternion LookAt(const Plat::RectTransform& r) const
    {
        std::array<Plat::Vector3, 4> c;
        r.GetWorldCorners(c);
        const Plat::Vector3 centre = (c[0] + c[2]) * 0.5f;
        const Plat::Vector3 eye = vr->ui->canvasCamera->transform().position();
        return Plat::Quaternion::LookRotation((centre - eye).normalized());
    }
    static const Plat::RectTransform& Rect(const VR::UI::VRUIButton* b)
    {
        return *b->sceneObject().GetComponent<Plat::RectTransform>();
    }

    CachedBundleLoader loader;
    Plat::Quaternion head = Plat::Quaternion::identity;
    VR::VREngine* vr = nullptr;
    bool loaded = false;
    bool shown = false;
    bool done = false;
};

// The headset's viewpoint menu turned 0, 5, 15 and 30 degrees away from
// square to the head: its letters stay (the batches of its one plane once
// stacked by the distance of their centres, which hid the texts behind
// their panels at a few degrees).
TEST_F(MainSceneVRHeadsetGl, TheMenuKeepsItsLettersAtAnyAngleToTheHead)
{
    const std::array<float, 4> angles = {0.0f, 5.0f, 15.0f, 30.0f};
    std::map<float, int> ink;
    int baseline = -1;
    std::size_t next = 0;
    int settle = 0;
    Run([&](const Plat::ImageData& pixels) {
        VR::UI::VRUIControl* u = vr->ui.get();
        const int half = pixels.width / 2;
        if (baseline < 0) {
            // The scene alone, then the menu straight ahead.
            baseline = InkIn(pixels, 0, half - 1, 0, pixels.height - 1);
            u->SetCanvas3DRotation(Plat::Quaternion::identity);
            vr->SetScreenViewSelect();
            return false;
        }
        VR::UI::Screens::VRUIScreen* menu = u->screenViewSelectVR.get();
        if (u->screen.get() != menu) return true;  // closed: fails below
        if (menu->GetTweenOpenedPercentLinear() < 1.0f) return false;
        if (settle > 0) {
            --settle;
            return false;
        }
        if (next > 0) ink[angles[next - 1]] = InkIn(pixels, 0, half - 1, 0, pixels.height - 1) - baseline;
        if (next == angles.size()) return true;
        // Turned about its own vertical axis, its middle where it was.
        u->worldSpaceCanvas->rotation(Plat::Quaternion::Euler(0.0f, angles[next], 0.0f));
        ++next;
        settle = 1;
        return false;
    });
    ASSERT_EQ(ink.size(), angles.size()) << "the menu did not stay open";
    // As large as the phone-held view shows them (the canvas at half its
    // size stands at half its distance): at this small picture, some 300
    // near-white pixels of letters in an eye.
    EXPECT_GT(ink[0.0f], 250) << "letters straight on";
    for (float a : angles) {
        // The texts narrow with the cosine of the angle (0.87 at 30).
        EXPECT_GT(ink[a], ink[0.0f] * 0.6) << "at " << a << " degrees: " << ink[a] << " of " << ink[0.0f];
    }
}

// With gaze input: looking 30 degrees down opens the pointer menu with the
// gaze dot at the centre of each eye; resting on its viewpoints button grows
// the dot into a ring whose fill follows the dwell, and after 1 s opens the
// viewpoint menu. Its own button under the gaze there (the night sky) is not
// chosen however long the gaze rests; once the gaze has left it and come
// back, a dwell chooses it.
TEST_F(MainSceneVRHeadsetGl, TheGazePointerFillsWithTheDwellAndANewMenuWaitsForTheGazeToArrive)
{
    VR::UI::VRUIButton::interactType = VR::UI::VRUIButton::InteractType::Gaze;
    enum class Phase { LookDown, OnViews, InMenu, Away, Back, Chosen };
    Phase phase = Phase::LookDown;
    float dotInk = -1.0f;
    float progressSeen = 0.0f;
    bool ringShown = false;
    float menuOpenedAt = -1.0f;
    bool chosenTooEarly = false;
    float awaySince = -1.0f;
    Run([&](const Plat::ImageData& pixels) {
        VR::UI::VRUIControl* u = vr->ui.get();
        VR::UI::VRPointerGraphics* g = u->pointerGraphics.get();
        if (!g) return true;
        const float now = Plat::Time::time();
        switch (phase) {
        case Phase::LookDown: {
            head = Plat::Quaternion::Euler(30.0f, 0.0f, 0.0f);
            if (u->screen.get() != u->screenVRPointerMenu.get()) return false;
            if (u->screenVRPointerMenu->GetTweenOpenedPercentLinear() < 1.0f) return false;
            const Caelix::UI::UITweenOpener* o = g->tweenOpener.get();
            if (!o || o->tween.v() < 1.0f) return false;
            // The dot at the centre of the left eye's view, white over the
            // menu's dark panel.
            dotInk = static_cast<float>(BrightestNear(pixels, {pixels.width * 0.25f, pixels.height * 0.5f, true}, 3));
            auto* menu = static_cast<VR::UI::Screens::VRUIScreen_VRPointerMenu*>(u->screenVRPointerMenu.get());
            head = LookAt(Rect(menu->buttonOpenViewSelectMenu));
            phase = Phase::OnViews;
            return false;
        }
        case Phase::OnViews:
            progressSeen = std::max(progressSeen, g->circProgress);
            ringShown = ringShown || g->imageCircHolder->sceneObject().activeSelf();
            if (u->screen.get() == u->screenViewSelectVR.get()) {
                menuOpenedAt = now;
                phase = Phase::InMenu;
            }
            return false;
        case Phase::InMenu:
            // The gaze rests where it was: on the menu's night sky button.
            if (vr->points->pointTypePending != Type::None) chosenTooEarly = true;
            if (now - menuOpenedAt < 2.5f) return false;
            // Away to the panel's title: on the menu, off every button.
            if (const Plat::SceneObject* title = u->screenViewSelectVR->sceneObject().Find("Panel/Title"))
                head = LookAt(*title->GetComponent<Plat::RectTransform>());
            awaySince = now;
            phase = Phase::Away;
            return false;
        case Phase::Away: {
            if (vr->points->pointTypePending != Type::None) chosenTooEarly = true;
            if (now - awaySince < 0.5f) return false;
            auto* menu = static_cast<VR::UI::Screens::VRUIScreen_ViewSelect*>(u->screenViewSelectVR.get());
            head = LookAt(Rect(menu->buttonNightSky));
            phase = Phase::Back;
            return false;
        }
        case Phase::Back:
            if (vr->points->pointTypePending == Type::Nightsky || vr->points->pointType == Type::Nightsky) {
                phase = Phase::Chosen;
                return true;
            }
            return false;
        case Phase::Chosen: return true;
        }
        return true;
    });
    EXPECT_GT(dotInk, 170.0f) << "the gaze dot at the eye's centre";
    EXPECT_TRUE(ringShown) << "the ring over the button";
    EXPECT_GT(progressSeen, 0.5f) << "the dwell's fill";
    EXPECT_GT(menuOpenedAt, 0.0f) << "the dwell on the viewpoints button opened the menu";
    EXPECT_FALSE(chosenTooEarly) << "the button under the gaze at the opening was chosen";
    EXPECT_EQ(phase, Phase::Chosen) << "the dwell after the gaze came back chose nothing";
}

// With the headset's button: the viewpoint menu open straight ahead and the
// head turned to one of its buttons, the gaze pointer (a ring over a button)
// draws over that button in the eye's view. The pointer is the last thing
// the menu's canvas draws, whatever order the screens were opened or
// switched on in: drawn before the screens, it showed only through the
// panels' translucency, a dim grey dot under the buttons.
TEST_F(MainSceneVRHeadsetGl, TheGazePointerDrawsOverTheMenusButtons)
{
    enum class Phase { Open, OnButton, Shown, Hidden, Done };
    Phase phase = Phase::Open;
    Plat::ImageData withPointer;
    int change = -1;
    float ring = 0.0f;
    Run([&](const Plat::ImageData& pixels) {
        VR::UI::VRUIControl* u = vr->ui.get();
        VR::UI::VRPointerGraphics* g = u->pointerGraphics.get();
        auto* menu = static_cast<VR::UI::Screens::VRUIScreen_ViewSelect*>(u->screenViewSelectVR.get());
        if (!g || !menu) return true;
        switch (phase) {
        case Phase::Open:
            u->SetCanvas3DRotation(Plat::Quaternion::identity);
            vr->SetScreenViewSelect();
            phase = Phase::OnButton;
            return false;
        case Phase::OnButton:
            if (u->screen.get() != menu) return true;  // closed: fails below
            if (menu->GetTweenOpenedPercentLinear() < 1.0f) return false;
            head = LookAt(Rect(menu->buttonNightSky));
            phase = Phase::Shown;
            return false;
        case Phase::Shown: {
            const Caelix::UI::UITweenOpener* o = g->tweenOpener.get();
            if (!o || o->tween.v() < 1.0f || g->circPercent < 1.0f) return false;
            ring = g->circPercent;
            withPointer = pixels;
            g->HideImmediate();
            phase = Phase::Hidden;
            return false;
        }
        case Phase::Hidden: {
            // The same picture without the pointer: the change around the
            // left eye's centre (the eye sees the ring a few pixels aside).
            const int cx = pixels.width / 4, cy = pixels.height / 2;
            change = 0;
            for (int y = cy - 14; y <= cy + 14; ++y) {
                for (int x = cx - 30; x <= cx + 30; ++x) {
                    const std::size_t i = (static_cast<std::size_t>(y) * pixels.width + x) * 4;
                    for (int c = 0; c < 3; ++c)
                        change = std::max(change, std::abs(withPointer.rgba[i + c] - pixels.rgba[i + c]));
                }
            }
            if (const char* png = std::getenv("CAELIX_TEST_PNG"); png && *png)
                Plat::ImageFile::WritePng(png, withPointer.width, withPointer.height, withPointer.rgba);
            phase = Phase::Done;
            return true;
        }
        case Phase::Done: return true;
        }
        return true;
    });
    ASSERT_EQ(phase, Phase::Done) << "the menu did not stay open with the gaze on its button";
    EXPECT_GE(ring, 1.0f) << "the pointer did not grow into its ring over the button";
    // The ring (white at 0.55) over the button changes its pixels by far more
    // than a panel's translucency lets through.
    EXPECT_GT(change, 60) << "the gaze pointer is hidden behind the button";
}

// Pixels of one eye's half brighter than the night: star points, the
// Milky Way's glow.
int LitPixels(const Plat::ImageData& image, int x0, int x1)
{
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            if (p[0] > 40 || p[1] > 40 || p[2] > 40) ++n;
        }
    }
    return n;
}

// The intro's zoom out to the whole Milky Way in the headset: past a
// thousand light years, where the flight turns to face the galaxy, both
// eyes show it (a stereo pair of the glowing disc), not a black picture.
TEST_F(MainSceneVRHeadsetGl, TheIntrosGalaxyZoomShowsTheGalaxyInBothEyes)
{
    // The first start: the intro, not a viewpoint.
    VR::VREngine::StartChoice().point = Type::None;
    bool jumped = false;
    int left = -1, right = -1;
    double reachedLog = 0.0;
    Plat::ImageData last;
    // A generous limit: the run stops once the zoom out has ended. Frames
    // of 1/15 s: the flight's rests and its zoom take a quarter of the
    // frames of 1/60 s.
    Plat::HostOptions o = Offscreen(2000);
    o.frameSeconds = 1.0 / 15.0;
    o.onStart = [&](Plat::Scene& s) {
        loaded = Load();
        if (loaded) vr = VR::BuildVREdition(s);
    };
    o.onFrame = [&](Plat::Scene&, int) {
        loader.WaitAll();
        if (!loaded || !vr || done) return false;
        VR::VRIntro* intro = vr->intro.get();
        if (!jumped && Plat::XRDisplay::enabled() && vr->IntroRunning() && intro && intro->stepKey == 0) {
            // On to the zoom out from the Earth's orbit.
            intro->NextStep();
            intro->NextStep();
            jumped = true;
        }
        return true;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        if (!jumped || !vr || done || !vr->IntroRunning()) return;
        // The zoom out's step has ended, at rest before the whole galaxy:
        // its last picture counts.
        if (vr->intro->stepKey != 2) {
            done = true;
            return;
        }
        // Some 5000 light years out, and on.
        reachedLog = std::max(reachedLog, static_cast<double>(vr->view->target().position().GetLogSize()));
        if (reachedLog < 19.7) return;
        const int half = pixels.width / 2;
        left = LitPixels(pixels, 0, half);
        right = LitPixels(pixels, half, pixels.width);
        last = pixels;
    };
    EXPECT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_NE(vr, nullptr);
    ASSERT_TRUE(jumped) << "the headset's intro never ran";
    ASSERT_TRUE(done) << "the zoom out did not end";
    ASSERT_GE(reachedLog, 19.7) << "the zoom out stopped at 10^" << reachedLog << " m";
    EXPECT_GT(left, 5000) << "the left eye's lit pixels";
    EXPECT_GT(right, 5000) << "the right eye's lit pixels";
    if (const char* png = std::getenv("CAELIX_TEST_PNG"); png && *png && !last.rgba.empty())
        Plat::ImageFile::WritePng(png, last.width, last.height, last.rgba);
}

// The intro's scale label ("1 astronomical unit" on its ground grid) is a
// scene text: it draws under the edition's world-space screens, in both
// modes. With the black fade full over the label's picture, nothing of
// the label shows.
class MainSceneVRHeadsetGlModes : public MainSceneVRHeadsetGl,
                                  public testing::WithParamInterface<VR::VRStartChoice::Mode> {};

TEST_P(MainSceneVRHeadsetGlModes, TheScenesScaleLabelDrawsUnderTheScreens)
{
    {
        VR::VREngine::StartChoice().mode = GetParam();
        VR::VREngine::StartChoice().point = Type::None;
        float introAt = -1.0f;
        bool labelShown = false;
        bool blackSet = false;
        int brightest = -1;
        Plat::HostOptions o = Offscreen(3000);
        o.onStart = [&](Plat::Scene& s) {
            loaded = Load();
            if (loaded) vr = VR::BuildVREdition(s);
        };
        o.onFrame = [&](Plat::Scene&, int) {
            loader.WaitAll();
            return loaded && vr && brightest < 0;
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            if (!vr || brightest >= 0 || !vr->IntroRunning()) return;
            const float now = Plat::Time::time();
            if (introAt < 0.0f) introAt = now;
            // The intro's own fade in is over.
            if (now - introAt < 4.0f) return;
            if (!blackSet) {
                std::vector<Plat::TextComponent*> texts;
                host.scene().FindObjectsOfType(texts);
                for (const Plat::TextComponent* t : texts) {
                    if (t->isActiveAndEnabled() && t->text() == "1 astronomical unit") labelShown = true;
                }
                if (!labelShown) return;
                // The intro's own label (drawn over the black) closed.
                vr->ui->ClearScreenAndLabelImmediate();
                vr->ui->uiBlackScreen->SetBlack();
                blackSet = true;
                return;
            }
            brightest = 0;
            for (std::size_t i = 0; i + 3 < pixels.rgba.size(); i += 4)
                brightest = std::max({brightest, static_cast<int>(pixels.rgba[i]), static_cast<int>(pixels.rgba[i + 1]),
                                      static_cast<int>(pixels.rgba[i + 2])});
        };
        EXPECT_EQ(Plat::Host::Run(o), 0);
        ASSERT_TRUE(loaded);
        ASSERT_NE(vr, nullptr);
        ASSERT_TRUE(labelShown) << "the intro's scale label never showed";
        EXPECT_GE(brightest, 0) << "no frame under the black";
        EXPECT_LE(brightest, 8) << "something drew over the black screen";
    }
}
// The scale label of the ground grid at the solar system, looked at, then
// the viewpoint menu opened over it: the label shows where it stands while
// the menu is closed, and with the menu over it nothing of it comes through
// the panel but what the panel's own translucency lets through (a label
// drawn over the menu would show at its full brightness). Each frame of a
// pair differs from the other by the label alone (the scene stands still).
TEST_P(MainSceneVRHeadsetGlModes, TheScaleLabelStaysUnderTheViewpointMenu)
{
    const bool headset = GetParam() == VR::VRStartChoice::Mode::Stereo;
    VR::VREngine::StartChoice().mode = GetParam();
    enum class Phase { Settle, LabelOn, LabelOff, OpenMenu, MenuLabelOn, MenuLabelOff, Done };
    Phase phase = Phase::Settle;
    std::vector<Plat::TextComponent*> labels;
    Plat::ImageData withLabel;
    float settledAt = -1.0f;
    int labelDiff = -1;     // the brightest change the label makes, menu closed
    int throughPanel = -1;  // the same inside the menu's panel
    int panelPixels = 0;
    Plat::Vector2 labelAt;
    const Plat::Camera* labelCamera = nullptr;
    std::array<int, 4> panel{};           // x0, y0, x1, y1 around the left eye's (or the view's) panel
    std::array<Plat::Vector2, 4> quad{};  // its corners on the screen, in turn
    // Inside the panel's quad, at least 12 pixels from each edge (the eyes
    // see it a few pixels apart).
    const auto inPanel = [&](float x, float y) {
        float sign = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const Plat::Vector2 a = quad[k], b = quad[(k + 1) % 4];
            const float len = std::hypot(b.x - a.x, b.y - a.y);
            if (len < 1.0f) return false;
            const float d = ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / len;
            if (sign == 0.0f) sign = d < 0.0f ? -1.0f : 1.0f;
            if (d * sign < 12.0f) return false;
        }
        return true;
    };
    const auto showLabels = [&](bool on) {
        for (Plat::TextComponent* t : labels) t->sceneObject().SetActive(on);
    };
    // The brightest channel change between the two pictures inside the
    // rectangle (and in the right eye's half, beside it).
    const auto brightestChange = [&](const Plat::ImageData& a, const Plat::ImageData& b, std::array<int, 4> r,
                                     bool onlyPanel) {
        int most = 0;
        const int halves = headset ? 2 : 1;
        for (int e = 0; e < halves; ++e) {
            const int dx = e * a.width / 2;
            for (int y = std::max(0, r[1]); y < std::min(a.height, r[3]); ++y) {
                for (int x = std::max(0, r[0] + dx); x < std::min(a.width, r[2] + dx); ++x) {
                    if (onlyPanel && !inPanel(static_cast<float>(x - dx), static_cast<float>(y))) continue;
                    // Rows of the picture and screen points both run from the bottom.
                    const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
                    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a.rgba[i + c] - b.rgba[i + c]));
                }
            }
        }
        return most;
    };
    Plat::HostOptions o = Offscreen(3000);
    o.onStart = [&](Plat::Scene& s) {
        loaded = Load();
        if (loaded) vr = VR::BuildVREdition(s);
    };
    o.onFrame = [&](Plat::Scene&, int) {
        loader.WaitAll();
        return loaded && vr && phase != Phase::Done;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        if (!vr || phase == Phase::Done) return;
        VR::UI::VRUIControl* u = vr->ui.get();
        VR::VRPoints* p = vr->points.get();
        const float now = Plat::Time::time();
        switch (phase) {
        case Phase::Settle: {
            if (p->pointType != Type::SolarSystem || p->pointTypePending != Type::None ||
                u->uiBlackScreen->opacity() > 0.0f)
                return;
            if (settledAt < 0.0f) {
                // The screens closed, the ground grid with its scale on.
                u->ClearScreenAndLabelImmediate();
                if (auto* list = ViewAddons::ViewAddonsList::ForView(vr->view.get()); list && list->groundGrid)
                    list->groundGrid->sceneObject().SetActive(true);
                // The head bowed to the grid, as the phone-held view looks down on it.
                if (headset) head = Plat::Quaternion::Euler(45.0f, 0.0f, 0.0f);
                settledAt = now;
                return;
            }
            if (now - settledAt < 2.0f) return;
            labels.clear();
            std::vector<Plat::TextComponent*> texts;
            host.scene().FindObjectsOfType(texts);
            for (Plat::TextComponent* t : texts) {
                if (t->isActiveAndEnabled() && t->text().find("astronomical unit") != std::string::npos)
                    labels.push_back(t);
            }
            if (labels.empty()) return;
            // The first label, seen from its camera.
            const Plat::Transform& at = labels.front()->transform();
            std::vector<Plat::Camera*> cameras;
            Plat::Camera::GetAllCameras(cameras);
            for (const Plat::Camera* c : cameras) {
                if (c->isActiveAndEnabled() && !c->targetTexture &&
                    Plat::Layers::Contains(c->cullingMask, at.sceneObject().layer()))
                    labelCamera = c;
            }
            if (!labelCamera) return;
            // Looked at: in the headset the head turns to it; phone-held the
            // view stays.
            if (headset)
                head = head *
                       Plat::Quaternion::LookRotation(Plat::Quaternion::Inverse(labelCamera->transform().rotation()) *
                                                      (at.position() - labelCamera->transform().position()));
            showLabels(true);
            phase = Phase::LabelOn;
            return;
        }
        case Phase::LabelOn:
            withLabel = pixels;
            showLabels(false);
            phase = Phase::LabelOff;
            return;
        case Phase::LabelOff: {
            // Where the label stands now (the head turned to it).
            const Plat::Vector3 at = labels.front()->transform().position();
            const Plat::Vector3 sp = labelCamera->WorldToScreenPoint(at);
            labelAt = {sp.x, sp.y};
            const std::array<int, 4> around{static_cast<int>(sp.x) - 200, static_cast<int>(sp.y) - 40,
                                            static_cast<int>(sp.x) + 200, static_cast<int>(sp.y) + 40};
            labelDiff = brightestChange(withLabel, pixels, around, false);
            // The viewpoint menu opened over the label: the canvas turned to
            // the label's direction as its camera sees it.
            const Plat::Vector3 local = Plat::Quaternion::Inverse(labelCamera->transform().rotation()) *
                                        (at - labelCamera->transform().position());
            u->SetCanvas3DRotation(
                Plat::Quaternion::LookRotation(u->canvasCamera->transform().rotation() * local.normalized()));
            vr->SetScreenViewSelect();
            phase = Phase::OpenMenu;
            return;
        }
        case Phase::OpenMenu: {
            VR::UI::Screens::VRUIScreen* menu = headset ? u->screenViewSelectVR.get() : u->screenViewSelect.get();
            if (u->screen.get() != menu || menu->GetTweenOpenedPercentLinear() < 1.0f) return;
            Plat::Transform* rect = menu->transform().Find("Panel");
            if (!rect) return;
            std::array<Plat::Vector3, 4> corners;
            rect->sceneObject().GetComponent<Plat::RectTransform>()->GetWorldCorners(corners);
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (int k = 0; k < 4; ++k) {
                const Plat::Vector3 sp = u->canvasCamera->WorldToScreenPoint(corners[k]);
                quad[k] = {sp.x, sp.y};
                x0 = std::min(x0, sp.x), y0 = std::min(y0, sp.y), x1 = std::max(x1, sp.x), y1 = std::max(y1, sp.y);
            }
            panel = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1) + 1, static_cast<int>(y1) + 1};
            panelPixels = 0;
            for (int y = panel[1]; y < panel[3]; ++y)
                for (int x = panel[0]; x < panel[2]; ++x)
                    panelPixels += inPanel(static_cast<float>(x), static_cast<float>(y));
            showLabels(true);
            phase = Phase::MenuLabelOn;
            return;
        }
        case Phase::MenuLabelOn:
            withLabel = pixels;
            showLabels(false);
            phase = Phase::MenuLabelOff;
            return;
        case Phase::MenuLabelOff:
            throughPanel = brightestChange(withLabel, pixels, panel, true);
            if (const char* png = std::getenv("CAELIX_TEST_PNG"); png && *png)
                Plat::ImageFile::WritePng(png, withLabel.width, withLabel.height, withLabel.rgba);
            phase = Phase::Done;
            return;
        case Phase::Done: return;
        }
    };
    EXPECT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_NE(vr, nullptr);
    ASSERT_FALSE(labels.empty()) << "the ground grid showed no scale label at the solar system";
    ASSERT_EQ(phase, Phase::Done) << "the viewpoint menu did not open over the label";
    EXPECT_GT(panelPixels, 20000) << "the menu's panel is not on the screen";
    EXPECT_TRUE(inPanel(labelAt.x, labelAt.y))
        << "the menu did not open over the label at " << labelAt.x << ", " << labelAt.y;
    EXPECT_GT(labelDiff, 60) << "the label did not show where it was looked at";
    EXPECT_GE(throughPanel, 0);
    EXPECT_LE(throughPanel, labelDiff / 4)
        << "the label came through the menu's panel (alone it changes " << labelDiff << ")";
}

INSTANTIATE_TEST_SUITE_P(HeadsetAndPhoneHeld, MainSceneVRHeadsetGlModes,
                         testing::Values(VR::VRStartChoice::Mode::Stereo, VR::VRStartChoice::Mode::Phone),
                         [](const testing::TestParamInfo<VR::VRStartChoice::Mode>& i) {
                             return std::string(i.param == VR::VRStartChoice::Mode::Stereo ? "Headset" : "PhoneHeld");
                         });

}  // namespace
}  // namespace Caelix::Program::Tests
