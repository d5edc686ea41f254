// The body models of the Control front end as the program builds them
// (BuildControlMain, the start path's assembly), in the planet list where
// the bodies are drawn large: Phobos and Deimos show their own irregular
// outlines while Mars stays round, and the Sun's prominence loops stand on
// its limb without drawing a line across its disc.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/tests/ControlProgramRun.h"
#include "control/render/solar/CubeSphere.h"
#include "control/render/solar/SpecialSpheres.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SolarBody.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewPlanetList.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/services/Localization.h"
#include "render/SpaceEffects.h"
#include "sky/StarsGroup.h"
#include "startup/base/StartupBaseComponents.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

int Sum(const Rgba& c) { return c.r + c.g + c.b; }

class ProgramBodyModelsGl : public Plat::Testing::OffscreenGlTest {
protected:
    void SetUp() override
    {
        Plat::Testing::OffscreenGlTest::SetUp();
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        // The body texture packages' loader, as the program registers it.
        Caelix::RegisterStartupBaseTemplates(host.templates());
        ScreenTopicList::ScreenScale() = nullptr;
        ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
        Plat::Localization::Instance().CurrentLanguage("English");
        Caelix::Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        ControlSKV3Intro::AutoStart() = false;
    }
    void TearDown() override
    {
        ScreenTopicList::ScreenScale() = nullptr;
        Plat::Testing::OffscreenGlTest::TearDown();
    }

    // Runs the program started in `view` at 960 x 540; `step` as in
    // RunControlProgram.
    void Run(const std::string& view, const std::function<bool(ControlSKV3&, int)>& step)
    {
        CaelixControl::Testing::ControlProgramRunOptions o;
        o.width = 960;
        o.height = 540;
        o.startView = view;
        ControlSKV3* controller = nullptr;
        ASSERT_EQ(CaelixControl::Testing::RunControlProgram(host.scene(), o, controller, image, timedOut, step), 0);
        ASSERT_NE(controller, nullptr);
        ASSERT_FALSE(timedOut);
    }

    static SphereBody* Sphere(const char* name)
    {
        const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
        const CalcOrbital* calc = root ? root->Find(name) : nullptr;
        const SolarBody* body = calc ? calc->gameObject().GetComponent<SolarBody>() : nullptr;
        return body ? dynamic_cast<SphereBody*>(body->ModelSphere.get()) : nullptr;
    }

    static bool Textured(const SphereBody* s)
    {
        const Plat::Material* m = s ? s->materials[0].get() : nullptr;
        return m != nullptr && static_cast<bool>(m->GetTexture("_MainTex"));
    }

    // The planet list's camera once it has stood still for a few frames.
    Plat::Camera* SettledListCamera()
    {
        auto* list = dynamic_cast<ViewPlanetList*>(ViewConstruct::Current.v().get());
        Plat::Camera* camera = list ? list->camera.get() : nullptr;
        if (!camera) return nullptr;
        const Plat::Matrix4x4 m = camera->worldToCameraMatrix();
        still_ = m == lastView_ ? still_ + 1 : 0;
        lastView_ = m;
        return still_ >= 3 ? camera : nullptr;
    }

    // Centre and radius on screen of a sphere model (its x scale).
    static void Disc(const Plat::Camera& camera, const SphereBody& s, Plat::Vector3& centre, float& radius)
    {
        const Plat::Vector3 c = s.transform().position();
        centre = camera.WorldToScreenPoint(c);
        const Plat::Vector3 side = camera.WorldToScreenPoint(c + camera.transform().right() * s.transform().lossyScale().x);
        radius = std::hypot(side.x - centre.x, side.y - centre.y);
    }

    Plat::ImageData image;
    bool timedOut = false;

private:
    int still_ = 0;
    Plat::Matrix4x4 lastView_ = Plat::Matrix4x4::zero;
};

// The outline of the body around `centre`: along 72 directions, the distance
// to the first pixel that looks like the background (within 40 of its sum),
// up to `reach` pixels. Returns (largest - smallest) / mean.
float OutlineSpread(const Plat::ImageData& image, const Plat::Vector3& centre, float reach, int background,
                    float& mean)
{
    std::vector<float> radii;
    for (int k = 0; k < 72; ++k) {
        const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 36.0f;
        float r = 0.0f;
        for (float step = 1.0f; step <= reach; step += 0.5f) {
            const Rgba c = PixelAt(image, centre + Plat::Vector3(std::cos(a) * step, std::sin(a) * step, 0.0f));
            if (std::abs(Sum(c) - background) < 40) break;
            r = step;
        }
        radii.push_back(r);
    }
    const auto [lo, hi] = std::minmax_element(radii.begin(), radii.end());
    mean = 0.0f;
    for (const float r : radii) mean += r / static_cast<float>(radii.size());
    return mean > 0.0f ? (*hi - *lo) / mean : 0.0f;
}

TEST_F(ProgramBodyModelsGl, PhobosAndDeimosShowIrregularOutlinesWhileMarsStaysRound)
{
    struct Measured {
        const char* name;
        bool irregular = false;
        float spread = -1.0f, radius = 0.0f;
    };
    Measured bodies[] = {{"Phobos"}, {"Deimos"}, {"Mars"}};
    int drawnAfterMaps = -1;
    // The list of Mars and its moons, Phobos chosen.
    Run("planetList:Phobos", [&](ControlSKV3&, int) {
        Plat::Camera* camera = SettledListCamera();
        for (const Measured& b : bodies)
            if (!Textured(Sphere(b.name))) return true;
        if (!camera) return true;
        if (++drawnAfterMaps < 2) return true;
        for (Measured& b : bodies) {
            const SphereBody* s = Sphere(b.name);
            b.irregular = dynamic_cast<const SphereBodyCustomHeight*>(s) != nullptr;
            Plat::Vector3 centre;
            float radius = 0.0f;
            Disc(*camera, *s, centre, radius);
            // The background beside the body, in its own cell.
            const int background = Sum(PixelAt(image, centre + Plat::Vector3(radius * 2.2f, 0.0f, 0.0f)));
            b.spread = OutlineSpread(image, centre, radius * 1.8f, background, b.radius);
        }
        return false;
    });
    for (const Measured& b : bodies) {
        SCOPED_TRACE(std::string(b.name) + ": outline spread " + std::to_string(b.spread) + " at mean radius " +
                     std::to_string(b.radius) + " px");
        EXPECT_GT(b.radius, 8.0f) << "drawn too small to measure";
        if (std::string(b.name) == "Mars") {
            EXPECT_FALSE(b.irregular);
            EXPECT_LT(b.spread, 0.1f);
        } else {
            EXPECT_TRUE(b.irregular);
            // Drawn as spheres, these two measured about 0.17 (their few
            // pixels and shaded limbs); with their outlines about 0.5.
            EXPECT_GT(b.spread, 0.3f);
        }
    }
}

// The Sun's prominence loops in the planet list as the program draws them,
// with the Sun's faces and corona taken away so that nothing but the loops
// is left: none of their light falls inside the disc (a plane of loops left
// in the Sun's own frame, seen obliquely, drew its inner edge as a curved
// line across the disc), and they do show round the limb.
TEST_F(ProgramBodyModelsGl, TheSunsProminenceDrawsNoLineAcrossItsDisc)
{
    enum class Stage { Wait, WithLoops, WithoutLoops, Done };
    Stage stage = Stage::Wait;
    Plat::ImageData withLoops;
    Plat::Vector3 centre;
    float radius = 0.0f;
    int drawn = 0;
    Run("planetList", [&](ControlSKV3&, int) {
        auto* sun = dynamic_cast<SphereSun*>(Sphere("Sun"));
        if (!sun) return false;
        Plat::Camera* camera = SettledListCamera();
        switch (stage) {
            case Stage::Wait: {
                const Caelix::SpaceProminence* p = sun->prominence.get();
                if (!camera || !Textured(sun) || !p || !p->mainTexture.valid() || !p->plane() ||
                    !p->plane()->activeInHierarchy())
                    return true;
                Disc(*camera, *sun, centre, radius);
                for (int f = 0; f < CubeSphere::kFaces; ++f)
                    if (Plat::MeshRenderer* r = sun->SideRenderer(f)) r->enabled(false);
                sun->enableCorona = false;
                sun->UpdateLOD();
                stage = Stage::WithLoops;
                drawn = 0;
                return true;
            }
            case Stage::WithLoops:
                if (++drawn < 2) return true;
                withLoops = image;
                sun->EnableProminence(false);
                stage = Stage::WithoutLoops;
                drawn = 0;
                return true;
            case Stage::WithoutLoops:
                if (++drawn < 2) return true;
                stage = Stage::Done;
                return false;
            case Stage::Done: return false;
        }
        return false;
    });
    ASSERT_EQ(stage, Stage::Done);
    ASSERT_GT(radius, 20.0f);
    const auto added = [&](const Plat::Vector3& p) { return Sum(PixelAt(withLoops, p)) - Sum(PixelAt(image, p)); };
    int inside = 0, lit = 0;
    for (float dy = -radius * 0.9f; dy <= radius * 0.9f; dy += 1.0f)
        for (float dx = -radius * 0.9f; dx <= radius * 0.9f; dx += 1.0f) {
            if (dx * dx + dy * dy > radius * radius * 0.81f) continue;
            ++inside;
            if (added(centre + Plat::Vector3(dx, dy, 0.0f)) > 20) ++lit;
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(lit, 0) << lit << " of " << inside << " pixels of the disc lit by the loops";
    int around = 0;
    for (int k = 0; k < 360; ++k) {
        const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 180.0f;
        for (const float r : {1.05f, 1.1f, 1.15f})
            if (added(centre + Plat::Vector3(std::cos(a), std::sin(a), 0.0f) * (radius * r)) > 30) ++around;
    }
    EXPECT_GT(around, 20) << "no loops round the limb";
}

}  // namespace
