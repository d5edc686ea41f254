// The Control sky rendered offscreen from the build's catalogue, looking at
// Canis Major: Sirius shows where the star camera projects it, the field
// holds stars of several colours and sizes, and the constellation figure
// is drawn between its stars.

#include <gtest/gtest.h>

#include "control/render/sky/ConstellationLines.h"
#include "control/render/sky/ControlSky.h"
#include "control/render/sky/SCStars.h"
#include "control/render/sky/StarPositionLines.h"
#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsParticles.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"

#include <algorithm>

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

class ControlSkyGl : public Plat::Testing::OffscreenGlTest {};

int Sum(const Rgba& p) { return p.r + p.g + p.b; }

// The brightest pixel within `r` pixels of `at`.
Rgba Brightest(const Plat::ImageData& image, const Plat::Vector3& at, int r)
{
    Rgba best{};
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const Rgba p = PixelAt(image, {at.x + static_cast<float>(dx), at.y + static_cast<float>(dy), 0.0f});
            if (Sum(p) > Sum(best)) best = p;
        }
    return best;
}

// Lit pixels in a square of side 2r + 1 around `at`.
int LitAround(const Plat::ImageData& image, const Plat::Vector3& at, int r)
{
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            n += Sum(PixelAt(image, {at.x + static_cast<float>(dx), at.y + static_cast<float>(dy), 0.0f})) > 90 ? 1 : 0;
    return n;
}

TEST_F(ControlSkyGl, StarsAndFiguresShowWhereTheStarCameraSeesThem)
{
    StarsList::ResetStatics();
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    Plat::ImageData image;
    Plat::Camera* starCamera = nullptr;
    SCStars* holder = nullptr;
    Plat::Vector3 sirius, faint, figure;
    int shownFrames = 0;

    Plat::HostOptions o;
    o.width = 480;
    o.height = 360;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 1000;
    o.outputFolder = (host.dataFolder() / "frames").string();
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        BuildControlScene(s);
        Plat::SceneObject* viewObject = s.CreateObject("ViewCamera");
        Plat::Camera* view = viewObject->AddComponent<Plat::Camera>();
        view->fieldOfView(60.0f);
        holder = AddControlSky(s, *view, CAELIX_STAR_CATALOGUE);
        ASSERT_NE(holder, nullptr);
        ASSERT_GT(StarsList::Stars().size(), 1u);
        // Look at the middle of Canis Major's figure (constellation 13).
        const ConstellationInfo& cma = StarsList::Constellations()[13];
        viewObject->transform().rotation(Plat::Quaternion::LookRotation(cma.LineStarsCenterN, Plat::Vector3::up));
        starCamera = Control::A->camera->Camera_Stars.get();
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
    // Until the field has been filled and drawn in two frames (no fixed count).
    o.onFrame = [&](Plat::Scene&, int) {
        if (!holder || !holder->particles || holder->particles->uploadCount() == 0 || image.width == 0) return true;
        return ++shownFrames < 2;
    };
    o.onStop = [&](Plat::Scene& s) {
        // Projections while the cameras still exist.
        const std::vector<StarInfo>& stars = StarsList::Stars();
        sirius = starCamera->WorldToScreenPoint(stars[1].Pos3D);
        // A faint star of the figure's neighbourhood (magnitude about 5).
        for (const StarInfo& st : stars) {
            if (st.VMag < 4.8f || st.VMag > 5.2f) continue;
            const Plat::Vector3 p = starCamera->WorldToScreenPoint(st.Pos3D);
            if (p.z > 0.0f && p.x > 40 && p.x < 440 && p.y > 40 && p.y < 320) {
                faint = p;
                break;
            }
        }
        // The middle of the figure's first segment of two stars both in view.
        const ConstellationInfo& cma = StarsList::Constellations()[13];
        for (std::size_t i = 0; i + 1 < cma.LineStars.size(); ++i) {
            const StarInfo* a = cma.LineStars[i];
            const StarInfo* b = cma.LineStars[i + 1];
            if (a->ID_Hyg == 0 || b->ID_Hyg == 0) continue;
            const Plat::Vector3 mid = (a->Pos3DN + b->Pos3DN).normalized();
            const Plat::Vector3 p = starCamera->WorldToScreenPoint(mid);
            const float len = (starCamera->WorldToScreenPoint(a->Pos3DN) - starCamera->WorldToScreenPoint(b->Pos3DN)).magnitude();
            if (p.z > 0.0f && p.x > 10 && p.x < 470 && p.y > 10 && p.y < 350 && len > 40.0f) {
                figure = p;
                break;
            }
        }
        s.DestroyAll(false);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_GT(image.width, 0);

    // Sirius: bright, white to blue, and larger than a faint star.
    const Rgba s = Brightest(image, sirius, 2);
    EXPECT_GT(Sum(s), 500);
    EXPECT_GE(s.b + 10, s.r);
    ASSERT_GT(faint.z, 0.0f) << "no faint star in view";
    EXPECT_GT(LitAround(image, sirius, 8), LitAround(image, faint, 8));
    // Stars of several colours: reddish and bluish pixels both lit.
    int reddish = 0, bluish = 0, lit = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgba p = PixelAt(image, {static_cast<float>(x), static_cast<float>(y), 0.0f});
            if (Sum(p) < 60) continue;
            ++lit;
            reddish += p.r > p.b + 25 ? 1 : 0;
            bluish += p.b > p.r + 25 ? 1 : 0;
        }
    EXPECT_GT(lit, 200);
    EXPECT_GT(reddish, 5);
    EXPECT_GT(bluish, 5);
    // The figure: its line colour between its stars.
    ASSERT_GT(figure.z, 0.0f) << "no figure segment in view";
    const Rgba f = Brightest(image, figure, 2);
    EXPECT_GT(f.b, 50);
    EXPECT_GT(f.b, f.r);
    StarsList::ResetStatics();
}

// The near stars seen from 30 parsecs out: the position lines of the stars
// whose distance fits the screen are drawn from each star down to the
// ecliptic plane.
TEST_F(ControlSkyGl, NearStarPositionLinesShowFromOutsideTheSolarSystem)
{
    StarsList::ResetStatics();
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    Plat::ImageData image;
    Plat::Camera* starCamera = nullptr;
    StarPositionLines* lines = nullptr;
    std::vector<Plat::Vector3> mids;
    int shownFrames = 0;

    Plat::HostOptions o;
    o.width = 480;
    o.height = 360;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 1000;
    o.outputFolder = (host.dataFolder() / "frames").string();
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        BuildControlScene(s);
        Plat::Camera* view = s.CreateObject("ViewCamera")->AddComponent<Plat::Camera>();
        ASSERT_NE(AddControlSky(s, *view, CAELIX_STAR_CATALOGUE), nullptr);
        starCamera = Control::A->camera->Camera_Stars.get();
        // The near-stars view drives the star camera itself.
        starCamera->sceneObject().GetComponent<StarsCameraFollow>()->target = nullptr;
        starCamera->fieldOfView(60.0f);
        starCamera->transform().position({0.0f, 18.0f, -24.0f});
        starCamera->transform().LookAt(Plat::Vector3::zero);
        lines = s.Find("Control/Stars/StarPositionLines")->GetComponent<StarPositionLines>();
        ASSERT_NE(lines, nullptr);
        ASSERT_GE(lines->starKeys.size(), 10u);
        lines->enabled(true);
        lines->EnableLines(true);
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!lines || lines->builtLineCount() == 0 || image.width == 0) return true;
        return ++shownFrames < 2;
    };
    o.onStop = [&](Plat::Scene& s) {
        // The middle of each drawn line's upright (star to foot), in view.
        for (const StarPositionLines::StarPositionLine& l : lines->lines) {
            if (!l.line || l.opacity < 0.3f || std::fabs(l.star->Pos3D.y) < 1.0f) continue;
            const Plat::Vector3 p = l.star->Pos3D;
            const Plat::Vector3 mid{p.x, p.y * 0.5f, p.z};
            const Plat::Vector3 sp = starCamera->WorldToScreenPoint(mid);
            if (sp.z > 0.0f && sp.x > 4 && sp.x < 476 && sp.y > 4 && sp.y < 356) mids.push_back(sp);
        }
        s.DestroyAll(false);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_GT(image.width, 0);
    ASSERT_FALSE(mids.empty()) << "no position line in view of " << lines->builtLineCount();
    int blue = 0;
    for (const Plat::Vector3& m : mids) {
        const Rgba p = Brightest(image, m, 2);
        blue += p.b > 60 && p.b > p.r ? 1 : 0;
    }
    EXPECT_GE(blue * 2, static_cast<int>(mids.size())) << blue << " of " << mids.size();
    StarsList::ResetStatics();
}

}  // namespace
