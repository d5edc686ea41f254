// The sky over the ground in the night-sky view, rendered offscreen through
// OpenGL at a place near the equator: at midday the sky is bright and shows
// no stars or figures, at night it is dark and full of stars. The Sun's
// altitude is the one the program works out from its own clock and place.
// The ground below the horizon is lit by day and dark at night.
// The pictures are written as PNG files (the path is printed) to be looked
// at. Skipped only when no GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/shell/SKV3Options.h"
#include "app/shell/ViewPresets.h"
#include "engine/Body.h"
#include "engine/base/Date.h"
#include "engine/location/Geo.h"
#include "render/ModelPlanetSphere.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "sky/StarsGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

double Level(const Plat::ImageData& image, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
}

// The mean level of the rows [y0, y1), from the bottom-left.
double MeanRows(const Plat::ImageData& image, int y0, int y1)
{
    double sum = 0.0;
    long n = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = 0; x < image.width; ++x, ++n) sum += Level(image, x, y);
    return n > 0 ? sum / static_cast<double>(n) : 0.0;
}

// The spread (standard deviation) and the brightest level of the rows
// [y0, y1).
void SpreadRows(const Plat::ImageData& image, int y0, int y1, double& spread, double& brightest)
{
    const double mean = MeanRows(image, y0, y1);
    double sum = 0.0;
    long n = 0;
    brightest = 0.0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
        for (int x = 0; x < image.width; ++x, ++n) {
            const double l = Level(image, x, y);
            sum += (l - mean) * (l - mean);
            brightest = std::max(brightest, l);
        }
    }
    spread = n > 0 ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// Pixels that stand out as stars: brighter than the ring around them.
int StarsIn(const Plat::ImageData& image, int y0, int y1)
{
    int stars = 0;
    for (int y = std::max(3, y0); y < std::min(image.height - 3, y1); ++y) {
        for (int x = 3; x < image.width - 3; ++x) {
            const double c = Level(image, x, y);
            const double ring =
                (Level(image, x - 3, y) + Level(image, x + 3, y) + Level(image, x, y - 3) + Level(image, x, y + 3)) /
                4.0;
            if (c > ring + 40.0) ++stars;
        }
    }
    return stars;
}

void Save(const Plat::ImageData& image, const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "caelix_day_sky";
    std::filesystem::create_directories(dir);
    Plat::ImageFile::WritePng((dir / name).string(), image.width, image.height, image.rgba);
    std::printf("day sky picture: %s\n", (dir / name).string().c_str());
}

class DaySkyGl : public MainSceneGl {
protected:
    void SetUp() override
    {
        MainSceneGl::SetUp();
        if (IsSkipped()) return;
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    }
    void TearDown() override
    {
        Stars::StarsGroup::CatalogueFile().clear();
        MainSceneGl::TearDown();
    }

    struct Sky {
        Plat::ImageData image;
        // The Sun's altitude over the observer's horizon (degrees), from the
        // Earth's and the Sun's places in the view.
        float sunAltitude = std::nanf("");
        float daylight = std::nanf("");
        bool nightsky = false;
        // A schematic belt's object still on in the night sky.
        bool beltShown = false;
        // The Earth's colour maps had arrived.
        bool maps = false;
    };

    // The night-sky view near Nairobi at each of `utcs` in turn, in one run,
    // the camera raised 30 degrees above the horizon; the pictures are
    // saved as `pictures`.
    std::vector<Sky> Look(const std::vector<Plat::DateTime>& utcs, const std::vector<std::string>& pictures)
    {
        std::vector<Sky> skies;
        Sky current;
        bool loaded = false;
        constexpr int kPlaced = 3;
        // The Earth's maps load from its packages while the view is set; the
        // first picture is taken a few frames after the detailed ones
        // arrived (the limit is generous: a loaded machine reads the packages
        // slowly); each later one once the view has settled at its hour.
        constexpr int kAfterMaps = 10;
        constexpr int kAfterHour = 90;
        constexpr int kDetailedMaps = 1024;
        int mapsFrame = -1;
        int hourFrame = -1;
        Plat::HostOptions o = Offscreen(1500);
        o.onStart = [&](Plat::Scene&) { loaded = Load(); };
        o.onFrame = [&](Plat::Scene&, int frame) {
            if (!loaded) return false;
            if (frame == kPlaced) {
                engine->geo->SetLocation(-1.29f, 36.82f, false);
                engine->date->Pause();
                engine->date->SetDate(utcs.front());
                engine->viewPresets->SetPreset(SKV3::ViewPresets::Type::Nightsky, nullptr);
            }
            if (mapsFrame < 0 && frame > kPlaced) {
                auto* model =
                    dynamic_cast<ModelPlanetSphere*>(view->elementsAll.bodyIDDict.at("earth")->modelPlanet.get());
                const auto* maps = model ? model->Tex6(ModelPlanetSphere::Tex6Type::Diffuse) : nullptr;
                bool complete = maps != nullptr;
                for (std::size_t i = 0; complete && i < maps->size(); ++i)
                    complete = (*maps)[i] && (*maps)[i]->complete();
                // The low-resolution maps of the start come first; the
                // pictures wait for the detailed ones.
                if (complete && (*maps)[0]->width() >= kDetailedMaps) mapsFrame = frame;
            }
            current.maps = mapsFrame >= 0;
            if (mapsFrame < 0) return true;
            const bool settled = skies.empty() ? frame >= mapsFrame + kAfterMaps : frame >= hourFrame + kAfterHour;
            if (!settled) return true;
            // The picture of the frame before stands for this hour.
            skies.push_back(current);
            if (skies.size() == utcs.size()) return false;
            engine->date->SetDate(utcs[skies.size()]);
            hourFrame = frame;
            return true;
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            current.image = pixels;
            SKV3::SKV3Options* options = engine->options.get();
            current.nightsky = options && options->preset == SKV3::ViewPresets::Type::Nightsky;
            current.daylight = options ? options->daylightShare : std::nanf("");
            const auto& bodies = view->elementsAll.bodyIDDict;
            const Body* earth = bodies.at("earth");
            const Body* sun = bodies.at("sun");
            const Plat::Vector3 up = -earth->viewPosition().vector();
            const Plat::Vector3 toSun = sun->viewPosition().vector();
            const float sine = -Plat::Vector3::Dot(-up, toSun) / (up.magnitude() * toSun.magnitude());
            current.sunAltitude = std::asin(std::clamp(sine, -1.0f, 1.0f)) * 57.29578f;
            current.beltShown = false;
            for (const char* belt : {"Main/Elements/asteroidBelt", "Main/Elements/kuiperBelt"}) {
                const Plat::SceneObject* b = host.scene().Find(belt);
                current.beltShown = current.beltShown || (b && b->activeInHierarchy());
            }
        };
        EXPECT_EQ(Plat::Host::Run(o), 0);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(skies.size(), utcs.size()) << "the run ended before every hour was seen";
        skies.resize(utcs.size());
        for (std::size_t i = 0; i < skies.size(); ++i) Save(skies[i].image, pictures[i]);
        return skies;
    }
};

TEST_F(DaySkyGl, AtMiddayTheSkyIsBrightWithoutStarsAndAtNightDarkWithStars)
{
    struct Case {
        const char* name;
        Plat::DateTime utc;
        bool day;
    };
    // Nairobi keeps UTC+3: 13:20 and 23:20 local time.
    const Case cases[] = {
        {"midday", Plat::DateTime(2026, 3, 12, 10, 20, 0, Plat::DateTimeKind::Utc), true},
        {"night", Plat::DateTime(2026, 3, 12, 20, 20, 0, Plat::DateTimeKind::Utc), false},
    };
    std::vector<Plat::DateTime> utcs;
    std::vector<std::string> pictures;
    for (const Case& c : cases) {
        utcs.push_back(c.utc);
        pictures.push_back(std::string("nairobi_") + c.name + ".png");
    }
    const std::vector<Sky> skies = Look(utcs, pictures);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sky& sky = skies[static_cast<std::size_t>(&c - cases)];
        ASSERT_TRUE(sky.nightsky);
        // The schematic belts of the start's solar-system view are gone.
        EXPECT_FALSE(sky.beltShown);
        const int h = sky.image.height;
        const double upper = MeanRows(sky.image, h * 2 / 3, h);
        const int stars = StarsIn(sky.image, h * 2 / 3, h);
        // The lowest tenth of the picture: the ground some 40 degrees below
        // the horizon, near the viewer.
        const double ground = MeanRows(sky.image, 0, h / 10);
        // The lower third: the ground from the viewer's feet to some 10
        // degrees below the horizon.
        double groundSpread = 0.0, groundBrightest = 0.0;
        SpreadRows(sky.image, 0, h / 3, groundSpread, groundBrightest);
        std::printf(
            "%s: sun altitude %.1f, daylight %.2f, sky level %.1f, stars %d, ground level %.1f "
            "(spread %.1f, brightest %.0f)\n",
            c.name, sky.sunAltitude, sky.daylight, upper, stars, ground, groundSpread, groundBrightest);
        // The ground shows the Earth's own map at the place.
        EXPECT_TRUE(sky.maps) << "the Earth's maps never arrived";
        if (c.day) {
            // Ten past noon in March near the equator: the Sun stands high.
            EXPECT_GT(sky.sunAltitude, 50.0f);
            EXPECT_GT(sky.daylight, 0.99f);
            EXPECT_GT(upper, 90.0) << "the day sky is dark";
            EXPECT_LE(stars, 2) << "stars show in the day sky";
            EXPECT_GT(ground, 60.0) << "the ground is dark by day";
            // Lit, not burnt out: below white, with the land's grain.
            EXPECT_LT(groundBrightest, 245.0) << "the ground burns to white by day";
            EXPECT_LT(ground, upper) << "the ground is brighter than the sky";
            EXPECT_GT(groundSpread, 4.0) << "the ground is one flat colour";
        } else {
            EXPECT_LT(sky.sunAltitude, -18.0f);
            EXPECT_LT(sky.daylight, 0.01f);
            EXPECT_LT(upper, 40.0) << "the night sky is bright";
            EXPECT_GT(stars, 20) << "no stars in the night sky";
            EXPECT_LT(ground, 25.0) << "the ground is lit at night";
            // The map's city lights belong to the view from orbit: standing
            // in the city the ground stays dark.
            EXPECT_LT(groundBrightest, 60.0) << "the ground glows at night";
        }
    }
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
