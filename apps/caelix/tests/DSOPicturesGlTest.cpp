// The Messier pictures of the main scene, rendered offscreen through OpenGL:
// from the Earth, the Andromeda Galaxy's picture lights the sky where the
// camera projects it, all pictures drawn as one mesh. Skipped only when no
// GL context can be made on the machine.

#include "apps/caelix/tests/SkyViewGlKit.h"

#include "app/shell/SKV3Options.h"

#include "engine/ViewCamera.h"
#include "sky/DSO.h"
#include "sky/DSOMaker.h"
#include "sky/DSOPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::Program::Tests {
namespace {

class DSOPicturesGl : public SkyViewGl {
protected:
    void SetUp() override
    {
        SkyViewGl::SetUp();
        DeepSpace::DSOMaker::CatalogueFile() = CAELIX_DSO_CATALOGUE;
        // The Messier objects are off by default: these tests look at them.
        SKV3::SKV3Options::StartText() = "showMessierObjects=True";
    }
    void TearDown() override
    {
        SKV3::SKV3Options::StartText().clear();
        DeepSpace::DSOMaker::CatalogueFile().clear();
        SkyViewGl::TearDown();
    }
    void WaitForWorkers() override
    {
        Plat::SceneObject* o = host.scene().Find("Main/Elements/DeepSky/Pictures");
        if (auto* p = o ? o->GetComponent<DeepSpace::DSOPictures>() : nullptr) p->WaitLoaded();
    }

    // The light within 12 pixels of M31 seen past the Earth from 3e9 m, toward
    // a direction 10 degrees south of it; with `pictures` false the package is not found.
    long LightAroundM31(bool pictures, int& quads)
    {
        Pixel m31;
        const auto edit = [&](std::string& text) {
            return pictures ||
                   EditComponents(text, "Caelix.DeepSpace.DSOPictures", [](nlohmann::json&, nlohmann::json& c) {
                       c["fields"]["package"] = "DSO/none.bundle";
                   });
        };
        const Plat::ImageData image = RunToward(
            0.712319f, 31.27f, edit,
            [&] {
                Plat::SceneObject* o = host.scene().Find("Main/Elements/DeepSky/M31");
                Element* e = o ? o->GetComponent<DeepSpace::DSO>() : nullptr;
                if (e && view) m31 = Project(*e, view->camera().fov);
                Plat::SceneObject* p = host.scene().Find("Main/Elements/DeepSky/Pictures");
                auto* pics = p ? p->GetComponent<DeepSpace::DSOPictures>() : nullptr;
                quads = pics ? pics->quadCount() : -1;
            },
            9);
        EXPECT_TRUE(m31.inFront);
        long sum = 0;
        const int cx = static_cast<int>(m31.x), cy = static_cast<int>(m31.y);
        for (int y = std::max(0, cy - 12); y <= std::min(image.height - 1, cy + 12); ++y)
            for (int x = std::max(0, cx - 12); x <= std::min(image.width - 1, cx + 12); ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
                sum += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
            }
        return sum;
    }
};

TEST_F(DSOPicturesGl, AndromedasPictureLightsTheSkyWhereItProjects)
{
    int quads = 0;
    const long with = LightAroundM31(true, quads);
    EXPECT_GE(quads, 100);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
    int none = 0;
    const long without = LightAroundM31(false, none);
    EXPECT_EQ(none, 0);
    EXPECT_GT(with, without + 2000) << with << " against " << without;
}

}  // namespace
}  // namespace Caelix::Program::Tests
