// The selection card's live picture of a catalogue star over the main
// scene, rendered offscreen through OpenGL: a star selected from the
// catalogue is pictured by a star model of its own colour (blue-white
// Sirius, red Betelgeuse), not by the Sun's. Skipped only when no GL
// context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/explore/SceneView.h"
#include "app/explore/SceneViewControls.h"
#include "app/explore/SceneViewSelPanel.h"
#include "engine/Model.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/gfx/RenderTexture.h"
#include "render/BodySnapshot.h"
#include "sky/StarsGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using SKV3::UI::Screens::SKV3UIScreen_SceneView;
namespace SV = SKV3::UI::Screens::Components::SceneView;

struct MeanColour {
    int opaque = 0;
    double r = 0.0, g = 0.0, b = 0.0;
};

MeanColour Mean(const std::vector<Plat::Color32>& picture)
{
    MeanColour m;
    for (const Plat::Color32& c : picture) {
        if (c.a < 128) continue;
        ++m.opaque;
        m.r += c.r, m.g += c.g, m.b += c.b;
    }
    if (m.opaque > 0) m.r /= m.opaque, m.g /= m.opaque, m.b /= m.opaque;
    return m;
}

class MainSceneStarPictureGl : public MainSceneGl {
protected:
    void SetUp() override
    {
        withInterface = true;
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        MainSceneGl::SetUp();
    }
    void TearDown() override
    {
        MainSceneGl::TearDown();
        Stars::StarsGroup::CatalogueFile().clear();
    }
    int StarWithHip(int hip)
    {
        Stars::StarsGroup* stars = view->elementsAll.starsGroup;
        if (!stars) return -1;
        const auto& ids = stars->stars.data.starHIPIDs;
        for (std::size_t id = 0; id < ids.size(); ++id)
            if (ids[id] == hip) return static_cast<int>(id);
        return -1;
    }
};

struct StarCase {
    int hip;
    const char* name;
    bool blue;  // bluish white, else red
};

class StarPicture : public MainSceneStarPictureGl, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarPicture, ACatalogueStarIsPicturedInItsOwnColour)
{
    const StarCase star = GetParam();
    bool loaded = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    std::vector<Plat::Color32> picture;
    std::string name;
    // Enough frames for the picture's maps to arrive in a slow (sanitized) build.
    Plat::HostOptions o = Offscreen(120);
    o.onStart = [&](Plat::Scene& scene) {
        loaded = Load();
        if (Plat::SceneObject* s = loaded ? scene.Find("Main/Canvas/SceneView") : nullptr)
            screen = s->GetComponent<SKV3UIScreen_SceneView>();
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !screen) return false;
        if (frame == 5) {
            const int id = StarWithHip(star.hip);
            if (id < 0) return false;
            view->Select(Element::Target(view->elementsAll.starsGroup, id));
        }
        return true;
    };
    o.onFramePixels = [&](int, const Plat::ImageData&) {
        SV::SelPanel* card = screen ? screen->controls->selPanel.get() : nullptr;
        UI::RenderBodyImage* image = card ? card->renderBodyImage.get() : nullptr;
        if (image && image->renderTexture) picture = image->renderTexture->ReadPixels();
        if (UI::RenderBodyStage* stage = UI::RenderBodyStage::Instance.get())
            for (const auto& [id, model] : stage->models)
                if (model) name = model->sceneObject().name;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_NE(screen, nullptr);

    ASSERT_FALSE(picture.empty());
    // A copy made for the star itself, named by its key-child id.
    EXPECT_EQ(name.rfind("SelModel_starID", 0), 0u) << name;
    const MeanColour m = Mean(picture);
    EXPECT_GT(m.opaque, static_cast<int>(picture.size() / 20));
    if (star.blue)
        EXPECT_GE(m.b, m.r) << m.r << " " << m.g << " " << m.b;
    else
        EXPECT_GT(m.r, m.b + 20.0) << m.r << " " << m.g << " " << m.b;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Sirius (A1V) and Betelgeuse (M1-2Ia-Iab).
INSTANTIATE_TEST_SUITE_P(Stars, StarPicture,
                         ::testing::Values(StarCase{32349, "Sirius", true}, StarCase{27989, "Betelgeuse", false}),
                         [](const ::testing::TestParamInfo<StarCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace Caelix::Program::Tests
