// Orbit paths inside a running view: which points count as on screen after
// the widening, what the drawn segments look like, and when the line's mesh
// is built and uploaded again.

#include "engine/tests/ViewTestKit.h"

#include "engine/BodyComponents.h"
#include "engine/PathLine.h"
#include "engine/Protoforms.h"
#include "engine/base/Date.h"
#include "orbits/CalcElliptic.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/QualitySettings.h"

#include <vector>

namespace Caelix::Tests {
namespace {

// Passes everything to the recording device and counts mesh uploads,
// keeping the last uploaded data.
class UploadCounter final : public Plat::GfxDevice {
public:
    // SetCurrent() returns the device that was current, and the destructor puts it back. The
    // counter must exist before the first upload it should see, and must not outlive the inner
    // device, which it holds by reference.
    explicit UploadCounter(Plat::GfxDevice& inner) : inner_(inner) { previous_ = SetCurrent(this); }
    ~UploadCounter() override { SetCurrent(previous_); }

    // Creating a mesh and updating one both add one here, so a rebuilt line counts the same
    // whichever way its data reaches the device.
    int uploads = 0;
    Plat::MeshData last;

    // The inner device's handle is passed on unchanged, so later updates, draws and destruction
    // can be forwarded with it as it is.
    Plat::MeshHandle CreateMesh(const Plat::MeshData& data) override
    {
        ++uploads;
        last = data;
        return inner_.CreateMesh(data);
    }
    bool UpdateMesh(Plat::MeshHandle mesh, const Plat::MeshData& data) override
    {
        ++uploads;
        last = data;
        return inner_.UpdateMesh(mesh, data);
    }
    void DestroyMesh(Plat::MeshHandle mesh) override { inner_.DestroyMesh(mesh); }
    Plat::TextureHandle CreateTexture(const Plat::TextureDesc& d, std::span<const std::uint8_t> p) override
    {
        return inner_.CreateTexture(d, p);
    }
    bool UpdateTexture(Plat::TextureHandle t, std::span<const std::uint8_t> p) override
    {
        return inner_.UpdateTexture(t, p);
    }
    bool GetTextureSize(Plat::TextureHandle t, int& w, int& h) override { return inner_.GetTextureSize(t, w, h); }
    void DestroyTexture(Plat::TextureHandle t) override { inner_.DestroyTexture(t); }
    Plat::MaterialHandle CreateMaterial(std::string_view shader) override { return inner_.CreateMaterial(shader); }
    Plat::MaterialHandle CopyMaterial(Plat::MaterialHandle m) override { return inner_.CopyMaterial(m); }
    void SetFloat(Plat::MaterialHandle m, int id, float v) override { inner_.SetFloat(m, id, v); }
    void SetColor(Plat::MaterialHandle m, int id, const Plat::Color& v) override { inner_.SetColor(m, id, v); }
    void SetVector(Plat::MaterialHandle m, int id, const Plat::Vector4& v) override { inner_.SetVector(m, id, v); }
    void SetMatrix(Plat::MaterialHandle m, int id, const Plat::Matrix4x4& v) override { inner_.SetMatrix(m, id, v); }
    void SetTexture(Plat::MaterialHandle m, int id, Plat::TextureHandle t) override { inner_.SetTexture(m, id, t); }
    void DestroyMaterial(Plat::MaterialHandle m) override { inner_.DestroyMaterial(m); }
    void BeginFrame(int w, int h) override { inner_.BeginFrame(w, h); }
    void SetLights(std::span<const Plat::LightState> l) override { inner_.SetLights(l); }
    void BeginCamera(const Plat::CameraPass& p) override { inner_.BeginCamera(p); }
    void Draw(const Plat::DrawCall& d) override { inner_.Draw(d); }
    void EndCamera() override { inner_.EndCamera(); }
    void EndFrame() override { inner_.EndFrame(); }

private:
    Plat::GfxDevice& inner_;
    Plat::GfxDevice* previous_ = nullptr;
};

class PathLineDraw : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterBodyComponents(host.registry());
        // The level decides how many points a path gets, so it is pinned before any path is made.
        Plat::QualitySettings::SetQualityLevel(0);
        Plat::SceneObject* holder = Plat::SceneObject::Create("Protoforms");
        holder->AddComponent<Protoforms>();
        Plat::SceneObject* templ = Plat::SceneObject::Create("PathTemplate", holder);
        templ->SetActive(false);
        Protoforms::A->pathLine = templ->AddComponent<PathLine>();
        date = engine->sceneObject().AddComponent<Date>();
        engine->date = date;
    }
    void TearDown() override
    {
        Plat::QualitySettings::Reset();
        ViewTest::TearDown();
    }

    // A planet on a circle of 1 AU around the root, its path readied by the
    // first update, seen from above at `distanceAU`.
    Body* Planet(float distanceAU)
    {
        Body* b = Make<Body>("planet", root, 1.0f, 11, 6.371e-5f);
        b->type = Body::BodyType::Planet;
        auto* c = b->sceneObject().AddComponent<CalcElliptic>();
        c->a0 = 1.0f;
        c->smAxis = MDist::CreateAU(1.0f);
        c->orbitalPeriod = 1.0f;
        c->M1 = 360.0f / 365.25f;
        c->radius = MDist(6.371f, 6);
        c->calcMetrics = MDist::MType::AU;
        b->parentTarget().SetElement(root);
        root->radius() = MDist(6.96f, 8);
        // One AU is 1.4959787 in space 11, so a distance of 3 puts the view at about (0, 4.49,
        // -1.35). The share along z keeps it from looking straight down.
        view->target().position().SetVector(0.0f, distanceAU * 1.4959787f, -0.3f * distanceAU * 1.4959787f);
        view->target().position().space(11);
        view->target().SetRotationTowardsCenter();
        // The clock stands still so that frames can pass without moving the planet; from here the
        // day changes only through SetJDate().
        date->Pause();
        date->SetJDate(100.0);
        return b;
    }

    // A path at the camera with date points of its own, in a started view;
    // nothing refreshes them (no orbit, and the quality they were made for).
    PathLine* PathOfPoints()
    {
        Init();
        view->camera().CheckUpdateResolution(1000.0f, 1000.0f);
        PathLine* path = Make<PathLine>("path", nullptr, 0.0f, 0, 1.0f);
        path->datePoints = std::make_unique<PathLine::DatePoints_Ephemeris>(nullptr);
        path->datePoints->qualityLevel = Plat::QualitySettings::GetQualityLevel();
        return path;
    }

    Date* date = nullptr;
};

TEST_F(PathLineDraw, WideningAddsOnePointAtEachEndOfARunAndNoMoreOnOpenPaths)
{
    PathLine* path = PathOfPoints();
    PathLine::DatePoints& dp = *path->datePoints;
    const Plat::Vector3 on(0.0f, 0.0f, 10.0f);
    // 1000 to the side at a depth of 10 is 89.4 degrees off the view axis, outside an ordinary
    // field of view.
    const Plat::Vector3 off(1000.0f, 0.0f, 10.0f);
    struct Case {
        const char* name;
        std::vector<bool> onScreen;
        std::vector<bool> visible;
        std::size_t segments;
    };
    // Each case gives the on-screen points, the flags after widening and the segments drawn. In
    // the two runs case, point 0 adds 7 and 1 while point 3 adds 2 and 4. Points 0 to 4 give four
    // segments; point 7 gives none, because its only visible neighbour is 0, across the open end.
    const Case cases[] = {
        // The run at the start of an open path: its last point (wrapping
        // round) and the point after it join, the one before the last not.
        {"run at the start", {1, 1, 1, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 1}, 3},
        {"run at the end", {0, 0, 0, 0, 0, 1, 1, 1}, {1, 0, 0, 0, 1, 1, 1, 1}, 3},
        {"run inside", {0, 0, 1, 1, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 0, 0, 0}, 3},
        {"two runs", {1, 0, 0, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0, 1}, 4},
        {"single point", {0, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 1, 0, 0}, 2},
        {"all on screen", {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dp.points.clear();
        for (bool b : c.onScreen)
            dp.points.push_back(b ? on + Plat::Vector3(0.0f, 0.0f, static_cast<float>(dp.points.size())) : off);
        // Both lists run parallel to the points and need the same length. The flags start false so
        // that nothing carries over from the case before.
        dp.pointsVisible.assign(dp.points.size(), false);
        dp.pointsDateOff.assign(dp.points.size(), 0.0f);
        ASSERT_TRUE(path->UpdateViewNearFar(*view));
        EXPECT_EQ(std::vector<bool>(dp.pointsVisible.begin(), dp.pointsVisible.end()), c.visible);
        dp.AttachPointsToLine(1.0f);
        // Each segment is stored as its own pair of end points, so three segments give six points
        // and the inner ones appear twice.
        EXPECT_EQ(dp.linePoints.size(), 2 * c.segments);
    }
}

TEST_F(PathLineDraw, NearAndFarSpanTheOnScreenPointsOnlyAndNoneMeansNotDrawn)
{
    PathLine* path = PathOfPoints();
    PathLine::DatePoints& dp = *path->datePoints;
    dp._space = 3;
    // Behind the camera, off to the side, then two on screen at 20 and 50.
    dp.points = {Plat::Vector3(0.0f, 0.0f, -5.0f), Plat::Vector3(900.0f, 0.0f, 30.0f), Plat::Vector3(0.0f, 0.0f, 20.0f),
                 Plat::Vector3(1.0f, 0.0f, 50.0f)};
    dp.pointsVisible.assign(4, false);
    dp.pointsDateOff.assign(4, 0.0f);
    // Widening also marks the neighbours of the two on-screen points, at depths 30 and -5 (the
    // latter by wrapping round), but they must not enter the range: near stays 20 rather than -5.
    ASSERT_TRUE(path->UpdateViewNearFar(*view));
    EXPECT_FLOAT_EQ(path->viewNear.size(), 20.0f);
    // The value is the depth along the view axis. The straight distance to (1, 0, 50) would be
    // 50.01 and fail the comparison.
    EXPECT_FLOAT_EQ(path->viewFar.size(), 50.0f);
    EXPECT_EQ(path->viewNear.space(), 3);
    EXPECT_EQ(path->viewFar.space(), 3);
    dp.points = {Plat::Vector3(0.0f, 0.0f, -5.0f), Plat::Vector3(900.0f, 0.0f, 30.0f)};
    dp.pointsVisible.assign(2, false);
    dp.pointsDateOff.assign(2, 0.0f);
    EXPECT_FALSE(path->UpdateViewNearFar(*view));
}

TEST_F(PathLineDraw, SegmentOpacityFollowsTheGraphicsType)
{
    PathLine* path = Make<PathLine>("path", nullptr, 0.0f, 0, 1.0f);
    path->datePoints = std::make_unique<PathLine::DatePoints_Ephemeris>(nullptr);
    PathLine::DatePoints& dp = *path->datePoints;
    path->opacity = 0.5f;

    // Directional: 1 - clamp01(1.2 d)^1.5, gone from d = 1/1.2 on.
    path->graphicsType = PathLine::GraphicsType::Directional;
    dp.linePoints.assign(8, Plat::Vector3(1.0f, 0.0f, 0.0f));
    // There is one offset per segment, four for the eight points. The positions can all be alike
    // because this type fades by date offset.
    dp.linePointsDateOff = {0.0f, 0.25f, 0.5f, 0.9f};
    path->UpdateSegmentColors();
    ASSERT_EQ(path->colors.size(), 4u);
    // With opacity 0.5, d = 0.25 gives 0.5 x (1 - 0.3^1.5) = 0.418 and d = 0.5 gives 0.268. For d
    // = 0.9 the product 1.08 is clamped to 1, which leaves 0. The tolerance below is one step of
    // an 8-bit alpha.
    const float want[] = {0.5f, 0.5f * (1.0f - std::pow(0.3f, 1.5f)), 0.5f * (1.0f - std::pow(0.6f, 1.5f)), 0.0f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(path->colors[i].a / 255.0f, want[i], 1.0f / 255.0f) << i;

    // Continuous, seen face-on: 0.8 x 0.6 x opacity everywhere.
    path->graphicsType = PathLine::GraphicsType::Continuous;
    path->viewPosition().SetVector(0.0f, 0.0f, -10.0f);
    // The three points span the plane z = 10, parallel to the path's own plane z = 0, so no
    // segment is nearer than the other and both get 0.8 x 0.6 x 0.5 = 0.24.
    path->viewPlane.Set3Points(Plat::Vector3(0.0f, 0.0f, 10.0f), Plat::Vector3(1.0f, 0.0f, 10.0f),
                               Plat::Vector3(0.0f, 1.0f, 10.0f));
    dp.linePoints = {Plat::Vector3(1.0f, 0.0f, 0.0f), Plat::Vector3(0.0f, 1.0f, 0.0f), Plat::Vector3(-1.0f, 0.0f, 0.0f),
                     Plat::Vector3(0.0f, -1.0f, 0.0f)};
    path->UpdateSegmentColors();
    ASSERT_EQ(path->colors.size(), 2u);
    for (const Plat::Color32& c : path->colors) EXPECT_NEAR(c.a / 255.0f, 0.8f * 0.6f * 0.5f, 1.0f / 255.0f);

    // Seen edge-on: the near half bright, the far half at 0.2.
    path->viewPosition().SetVector(0.0f, 0.0f, -10.0f);
    // Now the plane is y = 0, in which the path itself lies. The segments have their middles at z
    // = -0.5 and z = 0.5, so from z = -10 the first is the nearer: 0.4 against 0.08.
    path->viewPlane.Set3Points(Plat::Vector3(0.0f, 0.0f, 10.0f), Plat::Vector3(1.0f, 0.0f, 10.0f),
                               Plat::Vector3(0.0f, 0.0f, 11.0f));
    dp.linePoints = {Plat::Vector3(0.0f, 0.0f, -1.0f), Plat::Vector3(1.0f, 0.0f, 0.0f), Plat::Vector3(0.0f, 0.0f, 1.0f),
                     Plat::Vector3(-1.0f, 0.0f, 0.0f)};
    path->UpdateSegmentColors();
    ASSERT_EQ(path->colors.size(), 2u);
    EXPECT_NEAR(path->colors[0].a / 255.0f, 0.8f * 0.5f, 1.0f / 255.0f);
    EXPECT_NEAR(path->colors[1].a / 255.0f, 0.8f * 0.2f * 0.5f, 1.0f / 255.0f);
}

TEST_F(PathLineDraw, MeshIsUploadedAgainOnlyWhenPointsColoursOrWidthChange)
{
    Body* planet = Planet(3.0f);
    // The counter is current before Init() so that the line's first upload passes through it.
    // Being local, it has put the earlier device back by the time TearDown() runs.
    UploadCounter counter(host.gfx());
    Init();
    Frame();
    PathLine* path = planet->pathLine.get();
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(path->line) << "the path was not drawn";
    const int first = counter.uploads;
    EXPECT_EQ(first, 1);
    // The width in pixels is the path's width at the view's line density.
    ASSERT_FALSE(counter.last.uv.empty());
    EXPECT_FLOAT_EQ(counter.last.uv[0].y, path->width * view->lineDPIScreenScale);

    // A still camera and a paused clock: nothing is built again.
    Frame();
    Frame();
    EXPECT_EQ(counter.uploads, first);

    // Twice the line density: twice the width, built once.
    view->scaleDPILine = 2.0f;
    // The frame has to run before lineDPIScreenScale is read again, so that the expected width is
    // worked out from the new density.
    Frame();
    EXPECT_EQ(counter.uploads, first + 1);
    EXPECT_FLOAT_EQ(counter.last.uv[0].y, path->width * view->lineDPIScreenScale);
    Frame();
    EXPECT_EQ(counter.uploads, first + 1);

    // Another day moves the points.
    date->SetJDate(130.0);
    // With samples 365.25 / 30 = 12.175 days apart, day 100 lies at step 8.2 and day 130 at step
    // 10.7. Two new samples and the planet's own new position arrive together in one upload.
    Frame();
    EXPECT_EQ(counter.uploads, first + 2);
    Frame();
    EXPECT_EQ(counter.uploads, first + 2);
}

}  // namespace
}  // namespace Caelix::Tests
