// The star field: budget, octree sectors, the per-frame cull (clipped-near
// list, nearest and furthest star, settings share, sky-box stand-in) and the
// mesh fill (sprite size and atlas cell with the field of view).

#include "engine/ViewCamera.h"
#include "sky/StarsControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

namespace Caelix::Stars {
namespace {

// n stars spread in a cube of +-100 units, absolute magnitude -5 (bright
// enough to be drawn across the whole cube).
void FillRandom(StarsData& data, int n, unsigned seed = 7)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-100.0f, 100.0f);
    for (int i = 0; i < n; ++i) {
        data.starPositions.push_back(Plat::Vector3{u(rng), u(rng), u(rng)});
        data.starAbsMags.push_back(-5.0f);
        data.starColorIndices.push_back(0.6f);
    }
}

void AddStar(StarsData& data, Plat::Vector3 p, float absMag = 0.0f)
{
    data.starPositions.push_back(p);
    data.starAbsMags.push_back(absMag);
    data.starColorIndices.push_back(0.6f);
}

struct Cam {
    View::Camera camera{nullptr};
    Cam()
    {
        camera.CheckUpdateResolution(1280.0f, 720.0f);
        camera.SetFOVAndCenterPoint(60.0f, Plat::Vector2{0.0f, 0.0f});
    }
};

StarsControl::CullInput Input(const View::Camera& camera)
{
    StarsControl::CullInput in;
    in.camera = &camera;
    return in;
}

TEST(StarsControl, QuadBudgetIsTheStarCountCappedAt16250)
{
    struct Case {
        int stars;
        int setBudget;
        int expected;
    };
    for (const Case c :
         {Case{100000, -1, 16250}, Case{5000, -1, 5000}, Case{5000, 20000, 16250}, Case{5000, 3000, 3000}}) {
        StarsControl s;
        FillRandom(s.data, c.stars);
        s.maxQuadCount = c.setBudget;
        s.Init();
        EXPECT_EQ(s.maxQuadCount, c.expected) << c.stars << " " << c.setBudget;
    }
}

TEST(StarsControl, TheWholeCatalogueNeverDrawsMoreThanTheBudget)
{
    StarsControl s;
    FillRandom(s.data, 200000);
    Cam cam;
    // Camera at the cube's centre: about a tenth of the stars are on screen.
    s.AttachToView(Input(cam.camera));
    EXPECT_EQ(s.drawnCount(), 16250);
    EXPECT_EQ(s.FinalizeView(1.0f, {}), 16250);
    EXPECT_EQ(s.meshData().vertices.size(), 16250u);
    EXPECT_EQ(s.meshData().topology, Plat::MeshTopology::Points);
    EXPECT_EQ(s.meshData().name, "StarParticlesMesh");
}

TEST(StarsControl, SectorsSplitAbove2000StarsAndHoldEachStarOnce)
{
    for (int n : {2000, 2001}) {
        StarsControl s;
        FillRandom(s.data, n);
        s.Init();
        if (n == 2000) {
            ASSERT_EQ(s.sectors.size(), 1u);
            EXPECT_EQ(s.sectors[0].name, "");
        } else {
            EXPECT_GT(s.sectors.size(), 1u);
            EXPECT_EQ(s.sectors[0].name.size(), 3u);
        }
    }
    // Stars exactly on the dividing planes (a lattice through the centre)
    // belong to one sector each.
    StarsControl s;
    s.maxStarsPerSector = 4;
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y)
            for (int z = -2; z <= 2; ++z) AddStar(s.data, Plat::Vector3{float(x), float(y), float(z)});
    s.Init();
    std::multiset<int> seen;
    for (const auto& sec : s.sectors) {
        for (int k : sec.keys) {
            seen.insert(k);
            // Half-open: the star is inside its sector's box, or on its upper
            // face only where that face is the root's own.
            const auto p = s.data.starPositions[static_cast<std::size_t>(k)];
            EXPECT_GE(p.x, sec.bounds.min().x);
            EXPECT_LE(p.x, sec.bounds.max().x);
        }
    }
    EXPECT_EQ(seen.size(), 125u);
    for (int i = 0; i < 125; ++i) EXPECT_EQ(seen.count(i), 1u) << i;
}

TEST(StarsControl, ALevel12ListIsALeafWhateverItsSize)
{
    StarsControl s;
    s.maxStarsPerSector = 1;
    s.maxSectorLevel = -1;  // the root is already past the last level
    FillRandom(s.data, 50);
    s.Init();
    ASSERT_EQ(s.sectors.size(), 1u);
    EXPECT_EQ(s.sectors[0].starsCount, 50);
}

TEST(StarsControl, NearStarsAreClippedNotDrawnAndBehindStarsAreNeither)
{
    StarsControl s;
    AddStar(s.data, Plat::Vector3{0.0f, 0.0f, 0.5f});   // 0: clipped near
    AddStar(s.data, Plat::Vector3{0.0f, 0.0f, 1.5f});   // 1: drawn
    AddStar(s.data, Plat::Vector3{0.0f, 0.0f, -3.0f});  // 2: behind
    AddStar(s.data, Plat::Vector3{0.0f, 0.1f, 40.0f});  // 3: drawn, furthest
    Cam cam;
    s.AttachToView(Input(cam.camera));
    EXPECT_EQ(s.starIDsClippedNear, std::vector<int>{0});
    EXPECT_EQ(s.drawnCount(), 2);
    EXPECT_EQ(s.nearestVisibleStarDistanceZID, 1);
    EXPECT_FLOAT_EQ(s.nearestVisibleStarDistanceZSpace16, 1.5f);
    EXPECT_EQ(s.furthestVisibleStarDistanceZID, 3);
    EXPECT_FLOAT_EQ(s.furthestVisibleStarDistanceZSpace16, 40.0f);

    // Looking the other way (turned half a turn about y): only the star
    // behind is in front, and it is drawn.
    auto in = Input(cam.camera);
    in.viewSpace16 = Plat::Matrix4x4::Rotate(Plat::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    s.AttachToView(in);
    EXPECT_TRUE(s.starIDsClippedNear.empty());
    EXPECT_EQ(s.drawnCount(), 1);
    EXPECT_EQ(s.nearestVisibleStarDistanceZID, 2);
}

TEST(StarsControl, FaintStarsBeyondTheirMaximumDistanceAreNotDrawn)
{
    StarsControl s;
    // Absolute magnitude 10: apparent magnitude 7 at about 7.7 units, so
    // the maximum distance is about 77 units.
    AddStar(s.data, Plat::Vector3{0.0f, 0.0f, 5.0f}, 10.0f);
    AddStar(s.data, Plat::Vector3{0.0f, 0.0f, 100.0f}, 10.0f);
    Cam cam;
    s.AttachToView(Input(cam.camera));
    EXPECT_EQ(s.drawnCount(), 1);
    EXPECT_EQ(s.nearestVisibleStarDistanceZID, 0);
    MDist max;
    s.CalculateViewDistanceMax(0, max);
    EXPECT_NEAR(max.size(), 10.0f * StarsData::ComputeDistanceSpace16FromApparentMagnitude(10.0f, 7.0f), 1e-3f);
    EXPECT_EQ(max.space(), 16);
}

TEST(StarsControl, TheSettingsShareLimitsEachSectorButKeepsItsFigureStars)
{
    for (int figureStars : {0, 30}) {
        StarsControl s;
        // 100,000 stars, all in front of the camera in one 2,000-star
        // sector near the view axis and the rest far to the side.
        for (int i = 0; i < 2000; ++i)
            AddStar(s.data, Plat::Vector3{0.001f * float(i % 40), 0.001f * float(i / 40), 10.0f}, -5.0f);
        for (int i = 2000; i < 100000; ++i)
            AddStar(s.data, Plat::Vector3{-5000.0f, -5000.0f, -5000.0f + 0.01f * float(i)}, -5.0f);
        for (int i = 0; i < figureStars; ++i) s.figureStarIDs.push_back(100 + i);
        s.limitCount = 1000;
        Cam cam;
        s.AttachToView(Input(cam.camera));
        EXPECT_EQ(s.drawnCount(), figureStars == 0 ? 20 : 31) << figureStars;
    }
}

TEST(StarsControl, AValidSkyBoxStandsInForTheStarsUnlessThePointerLooksForThem)
{
    StarsControl s;
    FillRandom(s.data, 3000);
    Cam cam;
    auto in = Input(cam.camera);
    in.skyboxEnabledAndValid = true;
    s.AttachToView(in);
    for (const auto& sec : s.sectors) EXPECT_FALSE(sec.visible);
    EXPECT_EQ(s.FinalizeView(0.0f, {}), 0);
    in.pointerListening = true;
    s.AttachToView(in);
    EXPECT_GT(s.drawnCount(), 0);
    EXPECT_EQ(s.FinalizeView(0.0f, {}), 0);  // culled for the pointer, not shown
}

TEST(StarsControl, SpriteSizeFollowsMagnitudeOnlyAtWideFieldsOfView)
{
    StarsControl s;
    AddStar(s.data, Plat::Vector3{0.0f, 0.0f, 10.0f}, -10.0f);  // very bright
    AddStar(s.data, Plat::Vector3{0.0f, 0.1f, 10.0f}, 10.0f);   // fainter than magnitude 7 there
    Cam cam;
    const float sizeFactor = 2.0f * 0.014f * View::Camera::tan60;
    s.AttachToView(Input(cam.camera));
    StarsControl::FillInput wide;
    wide.fieldOfView = 60.0f;
    ASSERT_EQ(s.FinalizeView(1.0f, wide), 2);
    const auto& uv = s.meshData().uv;
    const float appMag = StarsData::ComputeApparentMagnitudeFromDistanceSpace16(-10.0f, 10.0f);
    const float k = (7.0f - appMag) * 0.125f;
    EXPECT_NEAR(uv[0].y, (k * 0.7f + 0.3f) * 10.0f * sizeFactor, 1e-4f);
    EXPECT_FLOAT_EQ(uv[0].x, 0.0f);  // brightest cell
    EXPECT_NEAR(uv[1].y, 0.3f * s.data.starPositions[1].magnitude() * sizeFactor, 1e-5f);
    EXPECT_FLOAT_EQ(uv[1].x, 15.0f);  // faintest cell

    StarsControl::FillInput narrow;
    narrow.fieldOfView = 10.0f;
    s.FinalizeView(1.0f, narrow);
    EXPECT_NEAR(s.meshData().uv[0].y, 0.3f * 10.0f * sizeFactor, 1e-5f);
}

TEST(StarsControl, AtlasCellsRunFromBrightestToFaintestWithTheBoost)
{
    EXPECT_EQ(StarsControl::AtlasCell(1.0f, 1.0f), 0);
    EXPECT_EQ(StarsControl::AtlasCell(1.0f, 0.0f), 15);
    EXPECT_EQ(StarsControl::AtlasCell(1.0f, 0.5f), 7);
    EXPECT_EQ(StarsControl::AtlasCell(4.0f, 0.25f), 0);  // 4 x boost at narrow fields
    StarsControl s;
    s.Init();
    // Cell 5: column 1, row 1.
    EXPECT_EQ(s.uvsTexture[20].x, 0.25f);
    EXPECT_EQ(s.uvsTexture[20].y, 0.5f);
    EXPECT_EQ(s.uvsTexture[23].x, 0.5f);
    EXPECT_EQ(s.uvsTexture[23].y, 0.25f);
}

TEST(StarsControl, StarColoursRunFromBlueToRedWithTheColourIndex)
{
    const Plat::Color hot = StarsControl::ColorFromColorIndex(-0.3f);
    const Plat::Color cool = StarsControl::ColorFromColorIndex(1.85f);
    EXPECT_GT(hot.b, hot.r);
    EXPECT_GT(cool.r, cool.b);
    const Plat::Color none = StarsControl::ColorFromColorIndex(std::nanf(""));
    EXPECT_EQ(none.r, 1.0f);
    EXPECT_EQ(none.b, 1.0f);
}

TEST(StarsControl, PointerStarIsTheNearestDrawnOrListedStarWithinTheHitDistance)
{
    // Star 0 straight ahead, star 1 a little to the right, star 2 near
    // (clipped, not drawn) and only found when listed.
    StarsControl field;
    AddStar(field.data, {0.0f, 0.0f, 10.0f});
    AddStar(field.data, {1.0f, 0.0f, 10.0f});
    AddStar(field.data, {0.0f, -0.1f, 0.5f});
    Cam cam;
    field.AttachToView(Input(cam.camera));
    StarsControl::FillInput in;
    in.camera = &cam.camera;
    in.hitScreenPercent = 0.05f;
    // Screen centre: star 0, a full hit.
    in.pointerPosition = {640.0f, 360.0f};
    field.FinalizeView(1.0f, in);
    EXPECT_EQ(field.pointerStarID, -1);  // the pointer does not listen for stars
    in.pointerListening = true;
    field.FinalizeView(1.0f, in);
    EXPECT_EQ(field.pointerStarID, 0);
    EXPECT_NEAR(field.pointerStarHitPercent, 1.0f, 1e-4f);
    // Nearer to star 1's pixel, within 5 % of the screen height.
    Plat::Vector2 px;
    ASSERT_TRUE(StarsControl::ProjectToScreen(cam.camera, {1.0f, 0.0f, 10.0f}, px));
    EXPECT_GT(px.x, 640.0f);
    in.pointerPosition = {px.x - 10.0f, px.y};
    field.FinalizeView(1.0f, in);
    EXPECT_EQ(field.pointerStarID, 1);
    EXPECT_NEAR(field.pointerStarHitPercent, 1.0f - (10.0f / 720.0f) / 0.05f, 1e-3f);
    // Too far from every star: none.
    in.pointerPosition = {50.0f, 50.0f};
    field.FinalizeView(1.0f, in);
    EXPECT_EQ(field.pointerStarID, -1);
    EXPECT_EQ(field.pointerStarHitPercent, 0.0f);
    // The listed near star is tested even with the pointer not listening.
    in.pointerListening = false;
    ASSERT_TRUE(StarsControl::ProjectToScreen(cam.camera, {0.0f, -0.1f, 0.5f}, px));
    in.pointerPosition = px;
    field.manuallyEnableFindingOfStarIDs = {2};
    field.FinalizeView(1.0f, in);
    EXPECT_EQ(field.pointerStarID, 2);
}

// The cull and fill against a plain computation over every star of every
// sector in walk order: the same stars drawn in the same order, with the
// same clipped-near list, atlas cells, sizes and colours, for views inside
// and outside the catalogue, turned and scaled, with and without a budget
// that runs out.
TEST(StarsControl, CullAndFillMatchAPlainWalkOfEveryStar)
{
    const auto makeField = [](StarsControl& field) {
        std::mt19937 rng(5);
        std::normal_distribution<float> g(0.0f, 1.0f);
        std::exponential_distribution<float> r(1.0f / 60.0f);
        std::uniform_real_distribution<float> mag(-5.0f, 12.0f);
        std::uniform_real_distribution<float> bv(-0.4f, 2.0f);
        for (int i = 0; i < 30000; ++i) {
            Plat::Vector3 d{g(rng), g(rng), g(rng)};
            AddStar(field.data, d.normalized() * r(rng), mag(rng));
            field.data.starColorIndices.back() = bv(rng);
        }
        field.maxStarsPerSector = 500;
    };
    Cam cam;
    struct Pose {
        Plat::Vector3 camera;
        Plat::Vector3 euler;
        float scale;
        int budget;
    };
    const Pose views[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.0f, 16250},
        {{0.5f, -0.3f, 2.0f}, {20.0f, 75.0f, 10.0f}, 1.0f, 16250},
        {{40.0f, 10.0f, -30.0f}, {-35.0f, 200.0f, 0.0f}, 1.0f, 16250},
        {{-400.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, 1.0f, 16250},   // outside, looking in
        {{-400.0f, 0.0f, 0.0f}, {0.0f, -90.0f, 0.0f}, 1.0f, 16250},  // outside, looking away
        {{3.0f, 3.0f, 3.0f}, {10.0f, 140.0f, 0.0f}, 0.5f, 16250},
        {{0.0f, 0.0f, 0.0f}, {5.0f, 33.0f, 0.0f}, 1.0f, 700},  // the budget runs out
    };
    int viewsWithStars = 0;
    for (const Pose& v : views) {
        StarsControl field;
        makeField(field);
        field.maxQuadCount = v.budget;
        field.Init();
        const Plat::Matrix4x4 view = Plat::Matrix4x4::TRS(Plat::Vector3{0.0f, 0.0f, 0.0f},
                                                          Plat::Quaternion::Euler(v.euler.x, v.euler.y, v.euler.z),
                                                          Plat::Vector3{v.scale, v.scale, v.scale}) *
                                     Plat::Matrix4x4::Translate(-v.camera);
        StarsControl::CullInput in = Input(cam.camera);
        in.viewSpace16 = view;
        field.AttachToView(in);
        StarsControl::FillInput fill;
        fill.fieldOfView = 30.0f;
        const int drawn = field.FinalizeView(1.0f, fill);

        // The plain walk.
        const float t = 0.6f;
        const float u = std::exp(1.3862944f * t);
        const float sizeFactor = 2.0f * field.quadSizeDef * View::Camera::tan60;
        std::vector<int> ids;
        std::vector<int> clipped;
        std::vector<float> cells;
        std::vector<float> sizes;
        int budget = field.maxQuadCount;
        for (const StarsControl::Sector& sec : field.sectors) {
            const int end = std::min(budget, sec.starsCount);
            if (end <= 0) break;
            for (int i = 0; i < end; ++i) {
                const Plat::Vector3 p = view.MultiplyPoint3x4(sec.positions[static_cast<std::size_t>(i)]);
                bool on = p.z >= 0.0f && p.sqrMagnitude() <= sec.maxDistancesSqr[static_cast<std::size_t>(i)];
                for (const Plat::Plane& plane : cam.camera.frustumPlanes) on = on && plane.GetSide(p);
                if (on && p.z <= 1.0f) clipped.push_back(sec.keys[static_cast<std::size_t>(i)]);
                if (!on || p.z <= 1.0f) continue;
                --budget;
                const float d = p.magnitude();
                const float m =
                    StarsData::ComputeApparentMagnitudeFromDistanceSpace16(sec.absMags[static_cast<std::size_t>(i)], d);
                const float k = std::max(0.0f, (7.0f - m) / 8.0f);
                ids.push_back(sec.keys[static_cast<std::size_t>(i)]);
                cells.push_back(15.0f * std::clamp(1.0f - std::clamp(u * k, 0.0f, 1.0f), 0.0f, 1.0f));
                sizes.push_back(((1.0f - t) * k * 0.7f + 0.3f) * d * sizeFactor);
            }
        }
        SCOPED_TRACE(testing::Message() << "camera " << v.camera.x << "," << v.camera.y << "," << v.camera.z);
        viewsWithStars += ids.empty() ? 0 : 1;
        ASSERT_EQ(drawn, static_cast<int>(ids.size()));
        EXPECT_EQ(field.starIDsClippedNear, clipped);
        const Plat::MeshData& mesh = field.meshData();
        for (std::size_t n = 0; n < ids.size(); ++n) {
            const auto id = static_cast<std::size_t>(ids[n]);
            ASSERT_EQ(mesh.vertices[n], field.data.starPositions[id]) << n;
            // A cell may differ only for a star on a cell's edge.
            const float cell = std::floor(cells[n]);
            if (std::fabs(cells[n] - std::round(cells[n])) > 1e-3f) {
                EXPECT_EQ(mesh.uv[n].x, cell) << n;
            }
            EXPECT_NEAR(mesh.uv[n].y, sizes[n], 1e-5f * sizes[n]) << n;
            const Plat::Color c = StarsControl::ColorFromColorIndex(field.data.starColorIndices[id]);
            EXPECT_EQ(mesh.colors[n].r, c.r);
            EXPECT_EQ(mesh.colors[n].b, c.b);
        }
    }
    EXPECT_GE(viewsWithStars, 6);  // all but the view away from the catalogue
}

}  // namespace
}  // namespace Caelix::Stars
