// The deep-sky objects beyond the Messier list in the main scene, rendered
// offscreen through OpenGL: toward the Coma cluster of galaxies (hundreds of
// NGC and IC galaxies, no Messier object within five degrees), the
// catalogue's batch lights the sky with the deep-sky setting on (against
// the same frame with the batch at no brightness) and is not drawn with it
// off. Skipped only when no GL context can be made on the machine.

#include "apps/caelix/tests/SkyViewGlKit.h"

#include "app/shell/SKV3Options.h"

#include "platform/gfx/MeshRenderer.h"
#include "sky/DSOField.h"
#include "sky/DSOMaker.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::Program::Tests {
namespace {

class DSOFieldGl : public SkyViewGl {
protected:
    void SetUp() override
    {
        SkyViewGl::SetUp();
        DeepSpace::DSOMaker::CatalogueFile() = CAELIX_DSO_CATALOGUE;
    }
    void TearDown() override
    {
        SKV3::SKV3Options::StartText().clear();
        DeepSpace::DSOMaker::CatalogueFile().clear();
        SkyViewGl::TearDown();
    }
    void WaitForWorkers() override
    {
        if (DeepSpace::DSOField* f = Field()) f->WaitLoaded();
    }
    DeepSpace::DSOField* Field()
    {
        Plat::SceneObject* o = host.scene().Find("Main/Elements/DeepSky/Field");
        return o ? o->GetComponent<DeepSpace::DSOField>() : nullptr;
    }

    struct Seen {
        long light = 0;
        int objects = -1;
        bool drawn = false;
    };
    // The light of the middle 200 x 200 pixels toward the Coma cluster, seen
    // past the Earth from 3e9 m, with the deep-sky setting on or off and the
    // batch at its brightness or at none.
    Seen TowardComa(bool setting, bool batch)
    {
        SKV3::SKV3Options::StartText() = setting ? "showMessierObjects=True" : "showMessierObjects=False";
        Seen seen;
        const auto edit = [&](std::string& text) {
            return batch || EditComponents(text, "Caelix.DeepSpace.DSOField",
                                           [](nlohmann::json&, nlohmann::json& c) { c["fields"]["brightness"] = 0.0; });
        };
        const Plat::ImageData image = RunToward(
            12.995f, 27.9f, edit,
            [&] {
                DeepSpace::DSOField* f = Field();
                seen.objects = f ? f->objectCount() : -1;
                seen.drawn = f && f->renderer() && f->renderer()->enabled();
            },
            9);
        const int cx = image.width / 2, cy = image.height / 2;
        for (int y = std::max(0, cy - 100); y < std::min(image.height, cy + 100); ++y)
            for (int x = std::max(0, cx - 100); x < std::min(image.width, cx + 100); ++x) {
                // The Earth in the middle is left out.
                if (std::abs(x - cx) < 8 && std::abs(y - cy) < 8) continue;
                const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
                seen.light += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
            }
        return seen;
    }
};

TEST_F(DSOFieldGl, FaintGalaxiesBeyondTheMessierListShowWithTheDeepSkySetting)
{
    const Seen on = TowardComa(true, true);
    EXPECT_GT(on.objects, 13000);
    EXPECT_TRUE(on.drawn);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
    const Seen dark = TowardComa(true, false);
    // Dozens of galaxies a few pixels across each.
    EXPECT_GT(on.light, dark.light + 20000) << on.light << " against " << dark.light;
    const Seen off = TowardComa(false, true);
    EXPECT_EQ(off.objects, on.objects);
    EXPECT_FALSE(off.drawn);
}

}  // namespace
}  // namespace Caelix::Program::Tests
