// The bodies' pictures and labels in the Control front end as the program
// builds it (BuildControlMain, the start path's assembly): the body labels
// of a planet's system keep their size and sit at their bodies in every
// frame of the camera's flights (out of the close view too), and none is
// drawn for a body behind the camera; the lit sides of Mars and Saturn seen close are
// below white and show their surfaces; the interior layer boxes stack each
// layer's name above its description for every body with an interior in
// each of the five languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "control/frontend/ControlSKV3.h"
#include <array>
#include "platform/canvas/RectTransform.h"
#include "control/widgets/interior/PlanetStructure_UILayerBoxes.h"
#include "control/render/interior/PlanetStructureSource.h"
#include "platform/math/Quaternion.h"
#include "platform/gfx/Material.h"
#include "platform/host/testing/RenderProbes.h"
#include "orbits/control/CalcOrbital.h"
#include "control/views/ViewScene.h"
#include "control/render/solar/CubeSphere.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/intro/tests/ControlProgramRun.h"
#include "control/render/sky/StarsList.h"
#include "control/scene/CameraControl.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyTopicList.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewPlanetSystem.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/time/Clock.h"
#include "sky/StarsGroup.h"
#include "startup/base/StartupBaseComponents.h"
#include "platform/storage/PackedData.h"
#include "platform/gfx/Layers.h"

namespace {

using namespace CaelixControl;

constexpr int kWidth = 640, kHeight = 360;

class ProgramBodyPicturesGl : public Plat::Testing::OffscreenGlTest {
protected:
    void SetUp() override
    {
        Plat::Testing::OffscreenGlTest::SetUp();
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        Caelix::RegisterStartupBaseTemplates(host.templates());
        Plat::PackedData::SetRoots({std::string(CAELIX_SOURCE_DIR) + "/content",
                                    std::string(CAELIX_BUILD_DIR) + "/generated/content"});
        ScreenTopicList::ScreenScale() = nullptr;
        Plat::Localization& l10n = Plat::Localization::Instance();
        l10n.Clear();
        ASSERT_TRUE(l10n.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
        Caelix::Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        StarsList::ResetStatics();
        ControlSKV3Intro::AutoStart() = false;
        Plat::Clock::SetFakeUtcNow(Plat::DateTime(2026, 6, 1, 12, 0, 0, Plat::DateTimeKind::Utc));
    }
    void TearDown() override
    {
        Plat::Clock::SetFakeUtcNow(std::nullopt);
        Plat::PackedData::SetRoots({});
        ScreenTopicList::ScreenScale() = nullptr;
        Plat::Localization::Instance().Clear();
        Plat::Testing::OffscreenGlTest::TearDown();
    }
    void Run(const std::function<bool(ControlSKV3&, int)>& step)
    {
        CaelixControl::Testing::ControlProgramRunOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.frameCount = 100000;
        o.limit = std::chrono::minutes(5);
        ASSERT_EQ(CaelixControl::Testing::RunControlProgram(host.scene(), o, controller_, image, timedOut, step), 0);
        ASSERT_NE(controller_, nullptr);
    }
    Plat::ImageData image;
    bool timedOut = false;

private:
    ControlSKV3* controller_ = nullptr;
};

SolarBodyTopicList* BodyNames()
{
    SCSolarSystem* solar = Control::A ? Control::A->solarSystem.get() : nullptr;
    return solar ? solar->Topics.get() : nullptr;
}

// The texts of the body labels drawn now (shown, not faded out).
std::vector<std::string> DrawnLabels()
{
    std::vector<std::string> out;
    if (SolarBodyTopicList* list = BodyNames())
        for (const Plat::Ref<ScreenTopic>& ref : list->topics)
            if (ScreenTopic* t = ref.get(); t && t->gameObject().activeInHierarchy() && t->T && t->T->color().a > 0.5f)
                out.push_back(t->T->text());
    return out;
}

// The body labels drawn now that stand away from their body (farther from
// its centre than its disc plus the label's offset), that are smaller than
// their share of the screen, or whose body is behind the camera; each is
// printed. Labels off the screen are left out.
int Check(const char* what)
{
    SolarBodyTopicList* list = BodyNames();
    if (!list) return 0;
    int bad = 0;
    for (const Plat::Ref<ScreenTopic>& ref : list->topics) {
        ScreenTopic* t = ref.get();
        if (!t || !t->gameObject().activeInHierarchy() || !t->T || t->T->color().a <= 0.05f) continue;
        const SolarBody* body = t->snapToBody.get();
        const Plat::Camera* cam = body ? body->camera() : nullptr;
        if (!cam) continue;
        const Plat::Vector3 lp = cam->WorldToScreenPoint(t->transform().position());
        const Plat::Vector3 bp = cam->WorldToScreenPoint(body->transform().position());
        if (lp.z <= 0.0f || lp.x < -50 || lp.x > kWidth + 50 || lp.y < -20 || lp.y > kHeight + 20) continue;
        const float d = (cam->transform().position() - t->transform().position()).magnitude();
        // Its height on screen in layout units of text (one unit per line).
        const float px = t->transform().lossyScale().y * CameraControl::CameraQuadSizePer(*cam, d) * kHeight;
        float radius = 0.0f;
        if (const Plat::Transform* model = body->Model.get(); model && model->gameObject().activeInHierarchy()) {
            const float r = model->lossyScale().x;
            const float db = (cam->transform().position() - body->transform().position()).magnitude();
            radius = db > r ? CameraControl::CameraSphereSizePX(*cam, db, r) / 2 : 1e6f;
        }
        const float off = std::hypot(lp.x - bp.x, lp.y - bp.y);
        std::string drawers;
        std::vector<Plat::Camera*> all;
        Plat::Camera::GetAllCameras(all);
        int drawn = 0;
        for (Plat::Camera* c : all)
            if (c->isActiveAndEnabled() && (c->cullingMask & (1u << t->gameObject().layer()))) {
                ++drawn;
                const Plat::Vector3 q = c->WorldToScreenPoint(t->transform().position());
                char b[160];
                std::snprintf(b, sizeof b, " [%s %.0f,%.0f,%.2f]", c->gameObject().name.c_str(), q.x, q.y, q.z);
                drawers += b;
            }
        const bool far = off > radius + 0.08f * kHeight + 4.0f;
        const bool behind = bp.z <= 0.0f;
        // The label's share of the reference screen, times the interface scale.
        const ActionValue<float>* scale = ScreenTopicList::LiveScreenScale();
        const float expected =
            t->sizeOnScreen * ScreenTopicList::kReferenceScreenHeight * (scale != nullptr ? scale->v() : 1.0f);
        const bool small = px < 0.8f * expected;
        if (far || behind || small || drawn != 1) {
            ++bad;
            std::printf("  %s: %-10s label (%.0f,%.0f,%.2f) body (%.0f,%.0f,%.2f) rad %.0f h %.1f a %.2f%s%s%s%s\n", what,
                        t->T->text().c_str(), lp.x, lp.y, lp.z, bp.x, bp.y, bp.z, radius, px, t->T->color().a,
                        far ? " FAR" : "", behind ? " BEHIND" : "", small ? " SMALL" : "", drawers.c_str());
        }
    }
    return bad;
}

TEST_F(ProgramBodyPicturesGl, BodyLabelsKeepTheirSizeAndSitAtTheirBodies)
{
    struct Placement {
        float zoom, yaw, pitch;
    };
    // From afar to the close view and back out, turning round the planet
    // so that moons pass behind the camera.
    const Placement placements[] = {{0.6f, 60.0f, 20.0f}, {0.3f, 150.0f, -40.0f}, {0.0f, 240.0f, 20.0f},
                                    {0.8f, 300.0f, 20.0f}, {0.0f, 30.0f, -40.0f}, {1.0f, 90.0f, 20.0f}};
    const char* bodies[] = {"Mars", "Saturn"};
    std::size_t bodyIndex = 0, placement = 0;
    constexpr int kFlightFrames = 30;
    int waited = -1, bad = 0, checked = 0, flown = 0;
    std::vector<std::string> marsLabels;
    Run([&](ControlSKV3& controller, int) {
        if (bodyIndex >= std::size(bodies)) return false;
        auto* view = dynamic_cast<ViewPlanetSystem*>(controller.view_planetSystem.get());
        CameraOrbitMotion* orbit = view ? view->orbitMotion.get() : nullptr;
        if (!orbit) return false;
        if (waited < 0) {
            controller.ui->SetViewPlanetSystem(bodies[bodyIndex]);
            waited = 0;
            return true;
        }
        // The view settles as it opens.
        if (waited < 90) {
            if (ViewConstruct::Current.v().get() == view) ++waited;
            if (waited == 90 && bodyIndex == 0) marsLabels = DrawnLabels();
            return true;
        }
        // Every frame of each flight is checked; then the next one starts.
        if (placement > 0) {
            char what[96];
            const Placement& p = placements[placement - 1];
            std::snprintf(what, sizeof what, "%s towards zoom %.2f, yaw %.0f, pitch %.0f (zoom now %.2f)",
                          bodies[bodyIndex], p.zoom, p.yaw, p.pitch, orbit->Zoom);
            bad += Check(what);
            if (++flown < kFlightFrames) return true;
            flown = 0;
            ++checked;
        }
        if (placement == std::size(placements)) {
            ++bodyIndex;
            placement = 0;
            waited = -1;
            return true;
        }
        const Placement& p = placements[placement++];
        orbit->ZoomFinal = p.zoom;
        orbit->RotationFinal = {p.yaw, p.pitch};
        return true;
    });
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(checked, static_cast<int>(std::size(bodies) * std::size(placements)));
    EXPECT_EQ(bad, 0) << "labels away from their bodies, too small, or drawn for bodies behind the camera (listed above)";
    // Mars's view as it opens names the planet and both moons.
    for (const char* name : {"Mars", "Phobos", "Deimos"})
        EXPECT_NE(std::find(marsLabels.begin(), marsLabels.end(), name), marsLabels.end()) << name;
}

// The lit side of a body's disc as drawn now: samples inside the disc
// (through the camera that draws the body) that the light reaches.
struct LitSide {
    int samples = 0, lit = 0, burnt = 0;
    float meanLuma = 0.0f, spread = 0.0f;
};

LitSide MeasureLitSide(const Plat::ImageData& image, const SolarBody& body)
{
    LitSide out;
    const Plat::Camera* cam = body.camera();
    const Plat::Transform* model = body.Model.get();
    if (!cam || !model || image.width == 0) return out;
    const Plat::Vector3 c = cam->WorldToScreenPoint(body.transform().position());
    const float d = (cam->transform().position() - body.transform().position()).magnitude();
    const float r = CameraControl::CameraSphereSizePX(*cam, d, model->lossyScale().x) / 2.0f;
    std::vector<float> lumas;
    for (int j = -20; j <= 20; ++j)
        for (int i = -20; i <= 20; ++i) {
            const float x = c.x + 0.8f * r * static_cast<float>(i) / 20.0f;
            const float y = c.y + 0.8f * r * static_cast<float>(j) / 20.0f;
            if (i * i + j * j > 400 || x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const Plat::Testing::Rgba p = Plat::Testing::PixelAt(image, {x, y, 0.0f});
            ++out.samples;
            const float luma = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            if (luma < 40.0f) continue;
            ++out.lit;
            if (std::max({p.r, p.g, p.b}) >= 250) ++out.burnt;
            lumas.push_back(luma);
        }
    if (lumas.empty()) return out;
    for (float l : lumas) out.meanLuma += l;
    out.meanLuma /= static_cast<float>(lumas.size());
    for (float l : lumas) out.spread += (l - out.meanLuma) * (l - out.meanLuma);
    out.spread = std::sqrt(out.spread / static_cast<float>(lumas.size()));
    return out;
}

TEST_F(ProgramBodyPicturesGl, CloseViewsOfMarsAndSaturnShowTheirLitSurfacesBelowWhite)
{
    const char* bodies[] = {"Mars", "Saturn"};
    std::vector<LitSide> seen(std::size(bodies));
    std::size_t index = 0;
    int stage = 0, waited = 0;
    Run([&](ControlSKV3& controller, int) {
        if (index >= std::size(bodies)) return false;
        auto* view = dynamic_cast<ViewPlanetSystem*>(controller.view_planetSystem.get());
        CameraOrbitMotion* orbit = view ? view->orbitMotion.get() : nullptr;
        SCSolarSystem* solar = Control::A ? Control::A->solarSystem.get() : nullptr;
        if (!orbit || !solar) return false;
        SolarBody* body = index == 0 ? solar->Mars.get() : solar->Saturn.get();
        if (!body) return false;
        switch (stage) {
        case 0:
            controller.ui->SetViewPlanetSystem(bodies[index]);
            stage = 1;
            waited = 0;
            return true;
        case 1: {
            // Its map arrived.
            auto* sphere = dynamic_cast<SphereBody*>(body->ModelSphere.get());
            const Plat::Material* m = sphere ? sphere->materials[0].get() : nullptr;
            if (ViewConstruct::Current.v().get() != view || !m || !m->GetTexture("_MainTex")) return true;
            // Close, from the Sun's side a little turned away, so that most
            // of the disc is lit.
            const CalcOrbital* sun = ViewBodies::Sun();
            const Plat::Vector3 from = sun ? sun->transform().position() : Plat::Vector3::zero;
            const Plat::Vector3 along = body->transform().position() - from;
            orbit->SetLookRotation(Plat::Quaternion::LookRotation(along, Plat::Vector3::up) *
                                       Plat::Quaternion::AngleAxis(35.0f, Plat::Vector3::up),
                                   false);
            orbit->ZoomFinal = 0.2f;
            stage = 2;
            return true;
        }
        default:
            // The camera's flight there, then the picture.
            if (++waited < 150) return true;
            seen[index] = MeasureLitSide(image, *body);
            ++index;
            stage = 0;
            return true;
        }
    });
    EXPECT_FALSE(timedOut);
    for (std::size_t i = 0; i < std::size(bodies); ++i) {
        const LitSide& s = seen[i];
        SCOPED_TRACE(bodies[i]);
        ASSERT_GT(s.samples, 200) << "the disc was not on the screen";
        EXPECT_GT(s.lit, s.samples / 3) << "too little of the disc lit";
        // Below white: no more than a few samples at the top of a channel.
        EXPECT_LT(s.burnt, s.lit / 20 + 1) << s.burnt << " of " << s.lit << " lit samples burnt, mean " << s.meanLuma;
        EXPECT_LT(s.meanLuma, 215.0f);
        // The surface shows: its bands and markings vary the light.
        EXPECT_GT(s.spread, 6.0f);
    }
}

// The layer boxes of every body with an interior in each language: in each
// box the name stands above the description (never over it), each text as
// tall as its lines, both inside the box; the boxes are in the language
// shown (none keeps the English name where the script differs).
TEST_F(ProgramBodyPicturesGl, LayerBoxNamesStandAboveTheirDescriptionsForEveryBodyAndLanguage)
{
    Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms/encyclopedia");
    const char* languages[] = {"English", "German", "Persian", "Korean", "Chinese"};
    // The bodies the interior screen opens: the Sun and the planets (the
    // Moon's model is listed too, but the screen is reached from a planet's
    // menu only).
    std::vector<PlanetStructureSource::BodyEntry> bodies;
    for (const PlanetStructureSource::BodyEntry& e : PlanetStructureSource::Bodies())
        if (std::string_view(e.name) != "Moon") bodies.push_back(e);
    std::size_t body = 0, language = 0;
    int stage = 0, waited = 0, checkedCases = 0;
    std::vector<std::string> failures, english;
    Run([&](ControlSKV3& controller, int) {
        if (body >= bodies.size()) return false;
        Plat::Scene& scene = controller.gameObject().scene();
        auto* list = scene.FindObjectOfType<PlanetStructure_UILayerBoxList>(true);
        if (!list) return false;
        switch (stage) {
        case 0:
            Plat::Localization::Instance().CurrentLanguage(languages[0]);
            controller.ui->SetViewPlanetStructure(bodies[body].name);
            stage = 1;
            waited = 0;
            return true;
        case 1: {
            const SolarBody* shown = list->body.get();
            if (!shown || shown->gameObject().name != bodies[body].name || list->boxesList.empty() ||
                !list->sceneObject().activeInHierarchy())
                return ++waited < 600;
            stage = 2;
            waited = 0;
            return true;
        }
        case 2:
            Plat::Localization::Instance().CurrentLanguage(languages[language]);
            stage = 3;
            waited = 0;
            return true;
        default:
            // The boxes rebuilt and their layout settled.
            if (++waited < 8) return true;
            break;
        }
        const std::string where = std::string(bodies[body].name) + " in " + languages[language];
        if (language == 0) english.clear();
        for (std::size_t i = 0; i < list->boxesList.size(); ++i) {
            PlanetStructure_UILayerBox* box = list->boxesList[i].get();
            Plat::TextComponent* name = box ? box->T_Name.get() : nullptr;
            Plat::TextComponent* desc = box ? box->T_Desc.get() : nullptr;
            if (!name || !desc) continue;
            auto corners = [](const Plat::Component& c) {
                std::array<Plat::Vector3, 4> w{};
                if (auto* r = c.sceneObject().GetComponent<Plat::RectTransform>()) r->GetWorldCorners(w);
                return w;  // bottom-left, top-left, top-right, bottom-right
            };
            const auto n = corners(*name), d = corners(*desc), b = corners(*box);
            const auto* nr = name->sceneObject().GetComponent<Plat::RectTransform>();
            const auto* dr = desc->sceneObject().GetComponent<Plat::RectTransform>();
            const std::string label = where + ", box " + std::to_string(i) + " \"" + name->text() + "\"";
            if (name->text().empty()) failures.push_back(label + ": no name");
            if (!desc->text().empty() && n[0].y < d[1].y - 0.5f)
                failures.push_back(label + ": the name runs over its description");
            if (nr && name->preferredHeight() > nr->rect().height + 0.5f)
                failures.push_back(label + ": the name's lines do not fit its place");
            if (dr && desc->preferredHeight() > dr->rect().height + 0.5f)
                failures.push_back(label + ": the description's lines do not fit its place");
            if (n[1].y > b[1].y + 0.5f || d[0].y < b[0].y - 0.5f) failures.push_back(label + ": a text leaves its box");
            if (language == 0) english.push_back(name->text());
            else if (language >= 2 && i < english.size() && name->text() == english[i])
                failures.push_back(label + ": still in English");
        }
        ++checkedCases;
        if (++language < std::size(languages)) {
            stage = 2;
        } else {
            language = 0;
            ++body;
            stage = 0;
        }
        return true;
    });
    Plat::Localization::Instance().CurrentLanguage("English");
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(checkedCases, static_cast<int>(bodies.size() * std::size(languages)));
    for (const std::string& f : failures) ADD_FAILURE() << f;
}

}  // namespace
