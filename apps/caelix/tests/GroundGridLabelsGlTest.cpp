// The ground grid's meter labels in the rendered main scene near the Earth:
// with the grid on, its meters name their distances in the unit system in
// use (metres and kilometres, or miles), and their labels put white ink on
// the picture, where a run without the labels' text drawing has none.
// Skipped only when no GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "platform/text/gfx/TextRenderer.h"
#include "view_addons/overlays/GroundGrid.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

namespace GG = ViewAddons::GroundGrid;

class GroundGridLabelsGl : public MainSceneGl {
protected:
    void TearDown() override
    {
        GG::PlaneElement::imperialUnits() = false;
        MainSceneGl::TearDown();
    }

    // Renders the scene near the Earth with the grid on from frame 2; keeps
    // the last picture and the names of the meters shown in it.
    void Run(bool imperial, bool labelsDrawn)
    {
        GG::PlaneElement::imperialUnits() = imperial;
        bool loaded = false;
        Plat::HostOptions o = Offscreen(8);
        o.onStart = [&](Plat::Scene&) {
            loaded = Load(nlohmann::json{{"_sphere", {200.0, 60.0, 4.0}}, {"_space", 7}});
        };
        o.onFrame = [&](Plat::Scene&, int frame) {
            if (loaded && frame == 2) {
                ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
                ViewAddons::ViewAddon* grid = list ? list->groundGrid.get() : nullptr;
                if (grid) {
                    grid->sceneObject().SetActive(true);
                    plane = static_cast<GG::GroundGridAddon*>(grid)->plane.get();
                }
                if (plane && !labelsDrawn) plane->sceneObject().GetComponent<Plat::TextRenderer>()->enabled(false);
            }
            return loaded;
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            image = pixels;
            names.clear();
            if (!plane) return;
            for (const Plat::Ref<GG::PlaneMeter>& m : plane->meters) {
                if (m) names.push_back(m->name());
            }
        };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        ASSERT_TRUE(loaded);
        ASSERT_NE(plane, nullptr);
        ASSERT_EQ(image.width, kWidth);
    }

    // Pixels whose brightest channel is at least 40 above the other
    // picture's.
    static int BrighterPixels(const Plat::ImageData& a, const Plat::ImageData& b)
    {
        int n = 0;
        for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
            const int la = std::max({a.rgba[i], a.rgba[i + 1], a.rgba[i + 2]});
            const int lb = std::max({b.rgba[i], b.rgba[i + 1], b.rgba[i + 2]});
            n += la >= lb + 40 ? 1 : 0;
        }
        return n;
    }

    static bool AnyContains(const std::vector<std::string>& names, const std::string& part)
    {
        for (const std::string& n : names) {
            if (n.find(part) != std::string::npos) return true;
        }
        return false;
    }

    Plat::ImageData image;
    std::vector<std::string> names;
    GG::PlaneElement* plane = nullptr;
};

TEST_F(GroundGridLabelsGl, MetersAreNamedAndDrawnInBothUnitSystems)
{
    struct Case {
        bool imperial;
        const char* unit;
        const char* otherUnit;
    };
    for (const Case c : {Case{false, "kilomet", "mile"}, Case{true, "mile", "kilomet"}}) {
        SCOPED_TRACE(c.imperial ? "imperial" : "metric");
        Run(c.imperial, false);
        const Plat::ImageData without = image;
        host.scene().DestroyAll(false);
        plane = nullptr;
        Run(c.imperial, true);
        const int brighter = BrighterPixels(image, without);
        std::string all;
        for (const std::string& n : names) all += "[" + n + "] ";
        ASSERT_FALSE(names.empty());
        EXPECT_TRUE(AnyContains(names, c.unit)) << all;
        EXPECT_FALSE(AnyContains(names, c.otherUnit)) << all;
        EXPECT_GT(brighter, 40) << all;
        host.scene().DestroyAll(false);
        plane = nullptr;
    }
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
