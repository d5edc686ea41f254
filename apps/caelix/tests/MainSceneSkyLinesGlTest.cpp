// The sky's lines of the main scene rendered offscreen through OpenGL from
// near the Earth toward Orion: the constellation figure joins Betelgeuse,
// the belt and Rigel where the star field draws them, and the equatorial
// grid, switched to its main circle, crosses the belt. Skipped only when no
// GL context can be made on the machine.

#include "app/shell/SKV3Options.h"
#include "apps/caelix/tests/SkyViewGlKit.h"

#include "engine/ViewCamera.h"
#include "sky/ConstellationLines.h"
#include "sky/SphereGrid.h"
#include "sky/StarsGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

// Figure-line pixels: the figures' soft blue (thin and faint out in
// space), clearly bluer than red.
bool IsFigureBlue(const Plat::ImageData& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return image.rgba[i + 2] >= 30 && image.rgba[i + 2] >= image.rgba[i] + 12;
}

bool FigureNear(const Plat::ImageData& image, const Pixel& p, int r)
{
    const int cx = static_cast<int>(std::lround(p.x)), cy = static_cast<int>(std::lround(p.y));
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if (IsFigureBlue(image, x, y)) return true;
    return false;
}

class MainSceneSkyLinesGl : public SkyViewGl {
protected:
    void SetUp() override
    {
        SkyViewGl::SetUp();
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        // The settings switch the celestial equator's main circle on (the
        // grids are off by default).
        SKV3::SKV3Options::StartText() = "showEquatorialLine=True";
    }
    void TearDown() override
    {
        SKV3::SKV3Options::StartText().clear();
        Stars::StarsGroup::CatalogueFile().clear();
        SkyViewGl::TearDown();
    }
    // Where the view's camera shows a catalogue star, through the star
    // group's placement of this frame.
    Pixel ProjectStar(int hip)
    {
        Plat::SceneObject* o = host.scene().Find("Main/Elements/Stars");
        auto* group = o ? o->GetComponent<Stars::StarsGroup>() : nullptr;
        Pixel out;
        if (!group || !view) return out;
        const Stars::StarsData& d = group->stars.data;
        for (std::size_t i = 0; i < d.starHIPIDs.size(); ++i) {
            if (d.starHIPIDs[i] != hip) continue;
            const Plat::Vector3 p = group->transformMatrix.MultiplyVector(d.starPositions[i]);
            if (!(p.z > 0.0f)) return out;
            const float f = (kHeight * 0.5f) / std::tan(view->camera().fov * 0.5f * 3.14159265f / 180.0f);
            out.x = kWidth * 0.5f + p.x / p.z * f;
            out.y = kHeight * 0.5f + p.y / p.z * f;
            out.inFront = true;
        }
        return out;
    }
};

TEST_F(MainSceneSkyLinesGl, OrionsFigureJoinsItsStarsAndTheEquatorCrossesTheBelt)
{
    // Betelgeuse, Bellatrix, Mintaka, Alnilam, Alnitak, Saiph, Rigel.
    const std::vector<int> stars{27989, 25336, 25930, 26311, 26727, 27366, 24436};
    std::map<int, Pixel> at;
    // Toward 12 degrees north of the belt (the Earth, 3e8 m away, covers
    // under a degree there), with
    // the figures and the equator's main circle on.
    const auto edit = [](std::string& text) {
        return EditComponents(text, "Caelix.ViewAddons.SphereGrid.SphereGridLines",
                              [](nlohmann::json& object, nlohmann::json& c) {
                                  if (object.value("name", "") == "Equatorial")
                                      c["fields"]["colorMobile"] = {1.0, 0.1, 0.1, 1.0};
                              });
    };
    const Plat::ImageData image = RunToward(
        5.6f, 11.0f, edit,
        [&] {
            for (int hip : stars) at[hip] = ProjectStar(hip);
        },
        8);
    ASSERT_EQ(image.width, kWidth);
    if (std::getenv("CAELIX_SKY_LINES_PNG"))
        Plat::ImageFile::WritePng(std::getenv("CAELIX_SKY_LINES_PNG"), image.width, image.height, image.rgba);

    for (int hip : stars) {
        const Pixel& p = at[hip];
        ASSERT_TRUE(p.inFront) << hip;
        ASSERT_GT(p.x, 10.0f) << hip;
        ASSERT_LT(p.x, kWidth - 10.0f) << hip;
        // The star field draws the star there ...
        EXPECT_GT(BrightestNear(image, p, 2), 120) << "HIP " << hip << " at " << p.x << "," << p.y;
        // ... and a figure line reaches it.
        EXPECT_TRUE(FigureNear(image, p, 3)) << "HIP " << hip << " at " << p.x << "," << p.y;
    }
    // The lines run between the stars: the middles of Betelgeuse-Alnitak,
    // the belt, Rigel-Mintaka (figure lines of the western sky culture).
    const std::vector<std::pair<int, int>> segments{{26727, 26311}, {26311, 25930}, {27989, 26727}, {24436, 25930}};
    for (const auto& [a, b] : segments) {
        const Pixel m{(at[a].x + at[b].x) * 0.5f, (at[a].y + at[b].y) * 0.5f, true};
        EXPECT_TRUE(FigureNear(image, m, 1)) << a << "-" << b << " at " << m.x << "," << m.y;
    }
    // The celestial equator's red circle passes 0.3 degrees north of
    // Mintaka (about 3 pixels at this field of view).
    int red = 0;
    const Pixel& mintaka = at[25930];
    for (int y = static_cast<int>(mintaka.y) - 8; y <= static_cast<int>(mintaka.y) + 8; ++y) {
        const int x = static_cast<int>(mintaka.x);
        if (y < 0 || y >= image.height) continue;
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        // Faint out in space, but red.
        if (image.rgba[i] > 50 && image.rgba[i] > 2 * image.rgba[i + 1] + 20) ++red;
    }
    EXPECT_GT(red, 0) << "no equator near Mintaka";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
