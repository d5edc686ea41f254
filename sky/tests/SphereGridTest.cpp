// The sky-sphere grids: the lines each kind builds, their materials and
// tints, their frames (horizon, equator, ecliptic, galaxy), switching kinds
// and keeping the pixel width when the view zooms.

#include "engine/Element.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/base/Deg.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "engine/EngineComponents.h"
#include "sky/ConstellationLines.h"
#include "sky/SphereGrid.h"
#include "sky/StarsGroup.h"
#include "sky/StarsData.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include "sky/SkyComponents.h"

namespace Caelix::ViewAddons::SphereGrid {
namespace {

using Type = SphereGridLines::Type;
using Plat::Vector3;

// Gives the unsigned angle, 0 to 180 degrees, whatever the lengths of the vectors. Rounding can
// push the dot product of parallel unit vectors just past 1, where acos would return NaN, hence
// the clamp.
float AngleDeg(const Vector3& a, const Vector3& b)
{
    const float c = Vector3::Dot(a.normalized(), b.normalized());
    return Deg::acos(std::fmax(-1.0f, std::fmin(1.0f, c)));
}

class SphereGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resolution is global state, so TearDown resets it for the tests that follow. The
        // zoom test relies on the height of 1080.
        Plat::Screen::SetResolution(1920, 1080);
        Plat::SceneObject* viewObject = Plat::SceneObject::Create("View");
        view = viewObject->AddComponent<View>();
        Plat::SceneObject* frameObject = Plat::SceneObject::Create("Frame");
        frame = frameObject->AddComponent<Element>();
        grid = Plat::SceneObject::Create("Grid")->AddComponent<SphereGridLines>();
        grid->rotationElement = frame;
        // Four different channels, with an alpha below 1, make a swapped channel or a wrongly
        // scaled alpha show up in the tint tests.
        grid->colorMobile = Plat::Color(0.2f, 0.4f, 0.6f, 0.8f);
    }
    void TearDown() override { Plat::Screen::Reset(); }

    // The frame element as the view placed it in this frame.
    void Attach(const Plat::Quaternion& rotation)
    {
        frame->view = view;
        // The stamp is the frame count at the time of the call, so a test that lets the frame
        // advance has to attach again for it to match.
        frame->frame_AttachToView = static_cast<int>(Plat::Time::frameCount());
        frame->_viewRotation = rotation;
    }

    // Searching backwards from position 0 can only match at the start of the name, so this counts
    // names that begin with the prefix. Null entries are skipped.
    int CountNamed(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& l : grid->lines)
            if (l && l->name().rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // Reads the colour recorded by the null graphics device. An unknown material and a missing
    // tint both give a default colour, so compare the result with a colour that differs from the
    // default.
    Plat::Color Tint(Plat::MaterialHandle m)
    {
        const auto* record = host.gfx().FindMaterial(m);
        if (!record) return {};
        const auto it = record->colors.find(Plat::Shader::PropertyToID("_TintColor"));
        return it == record->colors.end() ? Plat::Color{} : it->second;
    }

    // As a member the host exists before SetUp creates the scene objects and is still there in
    // TearDown. The raw pointers below do not own what they point to.
    Plat::Testing::TestHost host;
    View* view = nullptr;
    Element* frame = nullptr;
    SphereGridLines* grid = nullptr;
};

TEST_F(SphereGridTest, EachKindBuildsItsCirclesAndMeridianPieces)
{
    struct Case {
        Type type;
        int circles;
        int meridians;
    };
    // Full grid: the equator and 8 circles on each side make 17. The 24 meridians, 15 degrees
    // apart, have 2 long pieces each, and every third one has 2 short pieces as well: 48 + 16 =
    // 64. A hemisphere has the equator, 8 circles and half of the pieces.
    const Case cases[] = {{Type::FullSphereGrid, 17, 64},
                          {Type::NorthernHemisphereGrid, 9, 32},
                          {Type::SouthernHemisphereGrid, 9, 32},
                          {Type::EquatorialLine, 1, 0},
                          {Type::None, 0, 0}};
    Attach(Plat::Quaternion::identity);
    // One grid goes through all the kinds, so each count also shows that the lines of the kind
    // before were replaced.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        grid->type = c.type;
        grid->FinalizeAndDraw(*view);
        if (c.type == Type::None) {
            EXPECT_FALSE(grid->sceneObject().activeSelf());
            continue;
        }
        EXPECT_EQ(static_cast<int>(grid->lines.size()), c.circles + c.meridians);
        EXPECT_EQ(CountNamed("GridLine_H : angleY["), c.circles);
        EXPECT_EQ(CountNamed("GridLine_V : angleX["), c.meridians);
    }
}

TEST_F(SphereGridTest, FullGridCirclesAndMeridiansLieWhereTheirNamesSay)
{
    Attach(Plat::Quaternion::identity);
    grid->type = Type::FullSphereGrid;
    grid->FinalizeAndDraw(*view);
    // The checks below index into the list, so the test must stop here if the count of 17 + 64 is
    // wrong.
    ASSERT_EQ(grid->lines.size(), 81u);
    EXPECT_EQ(grid->lines[0]->name(), "GridLine_H : angleY[0]");
    EXPECT_EQ(grid->lines[1]->name(), "GridLine_H : angleY[10]");
    // Circles are stored from the equator outwards, north before south: 0, 10, -10 and so on.
    EXPECT_EQ(grid->lines[2]->name(), "GridLine_H : angleY[-10]");
    float maxLatitude = 0.0f;
    for (const auto& line : grid->lines) {
        const bool circle = line->name().rfind("GridLine_H", 0) == 0;
        EXPECT_EQ(line->continuous, circle);
        if (circle) {
            EXPECT_EQ(line->points.size(), 48u);
        }
        for (const Vector3& p : line->points) {
            // The arcsine of y is the latitude only because the points lie on the unit sphere.
            EXPECT_NEAR(p.magnitude(), 1.0f, 1e-5f);
            maxLatitude = std::fmax(maxLatitude, Deg::asin(std::fabs(p.y)));
        }
    }
    EXPECT_NEAR(maxLatitude, 80.0f, 1e-3f);  // no meridian reaches a pole
    // A 0-to-70 piece has 9 steps, a 70-to-80 piece one.
    const auto& longPiece = grid->lines[17];
    EXPECT_EQ(longPiece->name(), "GridLine_V : angleX[0]");
    EXPECT_EQ(longPiece->points.size(), 10u);
    // Nine equal steps over 70 degrees put the second point at latitude 7.78.
    EXPECT_NEAR(Deg::asin(longPiece->points[1].y), 70.0f / 9.0f, 1e-3f);
    EXPECT_EQ(grid->lines[18]->points.size(), 10u);  // southern
    EXPECT_NEAR(grid->lines[18]->points.back().y, -Deg::sin(70.0f), 1e-5f);
    EXPECT_EQ(grid->lines[19]->points.size(), 2u);  // 70 to 80, north
    // The meridian at 0 has four pieces, at indexes 17 to 20, so the next one starts at 21. A
    // change in the build order would shift these indexes.
    EXPECT_EQ(grid->lines[21]->name(), "GridLine_V : angleX[15]");
    // Meridian at 90 degrees lies in the yz plane on the -z side (a left-handed
    // turn about +y takes +x to -z).
    for (const auto& line : grid->lines) {
        // Several pieces share this name. Only the long ones start on the equator, where the first
        // point shows the longitude directly; the short ones start at latitude 70 north or south.
        if (line->name() != "GridLine_V : angleX[90]" || line->points[0].y != 0.0f) continue;
        EXPECT_NEAR(line->points[0].x, 0.0f, 1e-5f);
        EXPECT_NEAR(line->points[0].z, -1.0f, 1e-5f);
    }
}

TEST_F(SphereGridTest, MainMajorAndMinorLinesShareThreeTintedMaterials)
{
    Attach(Plat::Quaternion::identity);
    grid->type = Type::FullSphereGrid;
    grid->FinalizeAndDraw(*view);
    const Plat::Color k = grid->colorMobile;
    EXPECT_EQ(Tint(grid->material0), k);
    // Only the alpha is scaled: 0.8 for the main line, 0.4 for major and 0.16 for minor lines.
    EXPECT_EQ(Tint(grid->material1), Plat::Color(k.r, k.g, k.b, k.a * 0.5f));
    EXPECT_EQ(Tint(grid->material2), Plat::Color(k.r, k.g, k.b, k.a * 0.2f));
    // The expected counts, 1 + 38 + 42, add up to all 81 lines, so no line is left with another
    // material.
    int main = 0, major = 0, minor = 0;
    for (const auto& line : grid->lines) {
        if (line->material() == grid->material0) ++main;
        if (line->material() == grid->material1) ++major;
        if (line->material() == grid->material2) ++minor;
    }
    // Major: circles at +-30, +-60, +-80 and the meridians every 45 degrees
    // (8 x 2 long and 8 x 2 short pieces).
    EXPECT_EQ(main, 1);
    EXPECT_EQ(major, 6 + 32);
    // Minor circles are those at 10, 20, 40, 50 and 70 degrees on both sides. The 16 meridians
    // that are no multiple of 45 add two long pieces each.
    EXPECT_EQ(minor, 10 + 32);
    for (const auto& line : grid->lines) {
        // 80 is no multiple of 30 but still counts as major; the short meridian pieces end on this
        // circle.
        if (line->name() == "GridLine_H : angleY[30]" || line->name() == "GridLine_H : angleY[80]") {
            EXPECT_EQ(line->material(), grid->material1);
        }
        if (line->name() == "GridLine_H : angleY[40]") {
            EXPECT_EQ(line->material(), grid->material2);
        }
    }
}

TEST_F(SphereGridTest, EquatorialLineIsOneClosedCircleInTheFullColour)
{
    Attach(Plat::Quaternion::identity);
    grid->type = Type::EquatorialLine;
    grid->FinalizeAndDraw(*view);
    ASSERT_EQ(grid->lines.size(), 1u);
    EXPECT_TRUE(grid->lines[0]->continuous);
    EXPECT_EQ(grid->lines[0]->points.size(), 48u);
    // A closed ring of 48 points has 48 segments, with four vertices for each. Without the closing
    // segment there would be 47.
    EXPECT_EQ(grid->lines[0]->meshData().vertices.size(), 4u * 48u);
    EXPECT_EQ(grid->lines[0]->material(), grid->material0);
    EXPECT_EQ(Tint(grid->material0), grid->colorMobile);
}

TEST_F(SphereGridTest, SwitchingToNoneHidesAtOnceAndBackRebuilds)
{
    Attach(Plat::Quaternion::identity);
    grid->type = Type::FullSphereGrid;
    grid->FinalizeAndDraw(*view);
    grid->type = Type::None;
    grid->FinalizeAndDraw(*view);
    // The new kind takes effect in the same FinalizeAndDraw call that first sees it; no separate
    // rebuild is requested.
    EXPECT_FALSE(grid->sceneObject().activeSelf());
    grid->type = Type::FullSphereGrid;
    grid->FinalizeAndDraw(*view);
    EXPECT_TRUE(grid->sceneObject().activeSelf());
    EXPECT_EQ(grid->lines.size(), 81u);
    grid->type = Type::EquatorialLine;
    grid->FinalizeAndDraw(*view);
    EXPECT_EQ(grid->lines.size(), 1u);
    // Going from 81 lines to one must also remove the old line objects from the grid's children,
    // not just from the list.
    EXPECT_EQ(grid->sceneObject().childCount(), 1u);
}

TEST_F(SphereGridTest, GridWithoutRotationElementIsHidden)
{
    // Without this element the grid has no orientation, so it hides itself and builds no lines,
    // although the type asks for a full grid.
    grid->rotationElement = nullptr;
    grid->type = Type::FullSphereGrid;
    grid->FinalizeAndDraw(*view);
    EXPECT_FALSE(grid->sceneObject().activeSelf());
    EXPECT_TRUE(grid->lines.empty());
}

TEST_F(SphereGridTest, ZoomingKeepsThePixelWidthOfTheLines)
{
    Attach(Plat::Quaternion::identity);
    grid->type = Type::EquatorialLine;
    for (float fov : {60.0f, 10.0f, 1.0f}) {
        view->camera().fov = fov;
        // The tangent is stored apart from the field of view, so both are set together here;
        // otherwise the camera would keep the tangent of the previous angle.
        view->camera().tan = Deg::tan(fov * 0.5f);
        grid->FinalizeAndDraw(*view);
        const auto& v = grid->lines[0]->meshData().vertices;
        // The first two vertices span the line's width. At distance 1 the view is 2 * tan(fov / 2)
        // high, so the width's share of that times 1080 gives pixels. From 60 degrees to 1 degree
        // this height falls from 1.155 to 0.0175, and the mesh has to become about 66 times
        // thinner.
        const float pixels = (v[0] - v[1]).magnitude() / (2.0f * view->camera().tan) * 1080.0f;
        EXPECT_NEAR(pixels, grid->lineWidth, 1e-3f) << "fov " << fov;
    }
}

TEST_F(SphereGridTest, GridTakesTheViewRotationOfItsFrameElement)
{
    const Plat::Quaternion turn = Plat::Quaternion::Euler(10.0f, 20.0f, 30.0f);
    Attach(turn);
    grid->type = Type::EquatorialLine;
    grid->FinalizeAndDraw(*view);
    const Plat::Quaternion r = grid->transform().rotation();
    // Two axes are needed to fix a rotation: comparing only the up axis would miss a turn about
    // it. Comparing turned axes also avoids the sign of the quaternion, since q and -q are the
    // same rotation.
    EXPECT_LT(AngleDeg(r * Vector3::up, turn * Vector3::up), 1e-3f);
    EXPECT_LT(AngleDeg(r * Vector3::right, turn * Vector3::right), 1e-3f);
}

TEST(SkyFrames, EclipticGridIsTiltedByTheObliquityFromTheEquatorialGrid)
{
    // Each frame turns the local up axis to its pole and the right axis to its longitude 0. The
    // angle between two poles equals the angle between their planes.
    const Vector3 eclipticPole = Stars::SkyFrames::Ecliptic() * Vector3::up;
    const Vector3 equatorPole = Stars::SkyFrames::Equatorial() * Vector3::up;
    EXPECT_NEAR(AngleDeg(eclipticPole, equatorPole), 23.4392911f, 1e-3f);
    // The equatorial pole is at declination 90; both grids' longitude 0 is
    // the vernal equinox, where the two main circles cross.
    EXPECT_NEAR(Stars::StarsData::ConvertPosition3DToRaDe(equatorPole).y, 90.0f, 1e-3f);
    const Vector3 equinox = Stars::SkyFrames::Equatorial() * Vector3::right;
    EXPECT_LT(AngleDeg(equinox, Stars::SkyFrames::Ecliptic() * Vector3::right), 1e-3f);
    const Plat::Vector2 raDe = Stars::StarsData::ConvertPosition3DToRaDe(equinox);
    EXPECT_NEAR(raDe.y, 0.0f, 1e-3f);
    // Right ascension wraps at 24 hours, so a tiny error may give 23.99999. Adding 12, taking the
    // remainder and subtracting 12 turns that into -0.00001, which is close to 0 as intended.
    EXPECT_NEAR(std::fmod(raDe.x + 12.0f, 24.0f) - 12.0f, 0.0f, 1e-4f);
}

TEST(SkyFrames, GalacticPoleAndCentreLieWhereTheyBelong)
{
    const Plat::Quaternion g = Stars::SkyFrames::Galactic();
    const Plat::Vector2 pole = Stars::StarsData::ConvertPosition3DToRaDe(g * Vector3::up);
    // Right ascension is in hours: 12h 51m 26.28s is 12.8573. Declination is in degrees.
    EXPECT_NEAR(pole.x, 12.0f + 51.0f / 60.0f + 26.28f / 3600.0f, 1e-3f);
    EXPECT_NEAR(pole.y, 27.128f, 1e-3f);
    const Plat::Vector2 centre = Stars::StarsData::ConvertPosition3DToRaDe(g * Vector3::right);
    // The centre as given is 0.0006 deg off the plane; it is projected into it.
    EXPECT_NEAR(centre.x, 17.760f, 2e-3f);
    EXPECT_NEAR(centre.y, -28.936f, 2e-2f);
    // The galactic pole is about 62.9 degrees from the celestial pole.
    EXPECT_NEAR(AngleDeg(g * Vector3::up, Stars::SkyFrames::Equatorial() * Vector3::up), 62.872f, 1e-2f);
}

}  // namespace
}  // namespace Caelix::ViewAddons::SphereGrid

namespace Caelix::Stars {
namespace {

TEST(SkyLineComponents, ScenesSetTheGridsAndConstellationLines)
{
    Plat::Testing::TestHost host;
    // Both sets of components must be registered before the load, because the scene text names its
    // components by type.
    RegisterEngineComponents(host.registry());
    RegisterSkyComponents(host.registry());
    // References are written as object names, such as "Equator", and not as the "id" fields. Each
    // one must resolve to the component of the matching type on that object.
    ASSERT_TRUE(host.LoadSceneText(R"({ "objects": [
        { "name": "Equator", "components": [ { "type": "Caelix.Element", "fields": { "id": "equator" } } ] },
        { "name": "Stars", "components": [ { "type": "Caelix.Stars.StarsGroup", "fields": { "id": "stars" } } ] },
        { "name": "Grid", "components": [ { "type": "Caelix.ViewAddons.SphereGrid.SphereGridLines", "fields": {
            "rotationElement": "Equator", "type": "FullSphereGrid", "lineWidth": 1.5,
            "colorMobile": [0.5, 0.5, 1, 0.75], "opacity": 0.5 } } ] },
        { "name": "Grids", "components": [ { "type": "Caelix.ViewAddons.SphereGrid.SphereGridElement", "fields": {
            "id": "grids", "linesEquatorial": "Grid" } } ] },
        { "name": "Figures", "components": [ { "type": "Caelix.Stars.ConstellationAsterismLinesSphere", "fields": {
            "id": "figures", "starsGroup": "Stars", "colorSel": [1, 0.5, 0, 1], "lineWidth": 2 } } ] } ] })"));
    auto* grid = host.scene().Find("Grid")->GetComponent<ViewAddons::SphereGrid::SphereGridLines>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->type, ViewAddons::SphereGrid::SphereGridLines::Type::FullSphereGrid);
    // Values such as 1.5 and 0.75 are exact in binary, so they survive the reading of the text and
    // can be compared without a tolerance.
    EXPECT_EQ(grid->lineWidth, 1.5f);
    EXPECT_EQ(grid->colorMobile, Plat::Color(0.5f, 0.5f, 1.0f, 0.75f));
    EXPECT_EQ(grid->rotationElement.get(), host.scene().Find("Equator")->GetComponent<Element>());
    auto* grids = host.scene().Find("Grids")->GetComponent<ViewAddons::SphereGrid::SphereGridElement>();
    ASSERT_NE(grids, nullptr);
    EXPECT_EQ(grids->linesEquatorial.get(), grid);
    // The scene does not mention this field, so the reference stays empty; code that uses the
    // grids must allow for that.
    EXPECT_FALSE(grids->linesGalactic);
    auto* figures = host.scene().Find("Figures")->GetComponent<ConstellationAsterismLinesSphere>();
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->starsGroup.get(), host.scene().Find("Stars")->GetComponent<StarsGroup>());
    // The scene writes this width as the integer 2, so whole numbers must be accepted for float
    // fields, as in the colour below.
    EXPECT_EQ(figures->lineWidth, 2.0f);
    EXPECT_EQ(figures->colorSel, Plat::Color(1.0f, 0.5f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace Caelix::Stars
