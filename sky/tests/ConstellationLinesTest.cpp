// Constellation figures and boundaries: polylines and segments of a figure
// list, which lines show for each enable type and highlight, the hovered,
// pressed and selected constellation through the pointer, the pointer
// lookup, the distance switch and the space figures' near and far.

#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/Line3D.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "sky/ConstellationBoundaryBuilder.h"
#include "sky/ConstellationLines.h"
#include "sky/ConstellationsControl.h"
#include "sky/StarsGroup.h"
#include "sky/tests/SkyTestKit.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Caelix::Stars {
namespace {

using Plat::Vector3;
using EnableType = ConstellationsControl::EnableType;

// Stars stand 0.1 radian apart in longitude and each lies farther out than the one before: the
// direction's length is about 1.02, so star 0 is at 2.04 and star 5 at 7.14. No position has unit
// length, which lets the tests tell raw positions from normalised ones.
std::vector<Vector3> Positions(int count)
{
    std::vector<Vector3> p;
    for (int i = 0; i < count; ++i) {
        const float a = 0.1f * static_cast<float>(i);
        p.push_back(Vector3{std::sin(a), 0.2f, std::cos(a)} * (2.0f + static_cast<float>(i)));
    }
    return p;
}

// A -1 ends a stroke. This list holds 5-7, the lone 9 and 11-12-13, so it gives two polylines or
// three segments.
const std::vector<int> kFigure{5, 7, -1, 9, -1, 11, 12, 13};

TEST(ConstellationFigures, FigureListSplitsIntoPolylinesDroppingLoneStars)
{
    const std::vector<Vector3> pos = Positions(14);
    std::vector<std::vector<Vector3>> polylines;
    SplitFigurePolylines(kFigure, pos, polylines);
    ASSERT_EQ(polylines.size(), 2u);
    ASSERT_EQ(polylines[0].size(), 2u);
    ASSERT_EQ(polylines[1].size(), 3u);
    // Polylines are laid on the unit sphere, so their points are compared with normalised
    // positions; the segments further down keep the stars' raw positions.
    EXPECT_LT((polylines[0][1] - pos[7].normalized()).magnitude(), 1e-6f);
    EXPECT_LT((polylines[1][2] - pos[13].normalized()).magnitude(), 1e-6f);
    EXPECT_NEAR(polylines[1][0].magnitude(), 1.0f, 1e-6f);

    std::vector<Vector3> segments;
    ConstellationAsterismLines3D::FigureSegments(kFigure, pos, segments);
    // Segments are stored as separate pairs of ends, so star 12, in the middle of its stroke,
    // appears twice: six points for three segments.
    const std::vector<Vector3> expected{pos[5], pos[7], pos[11], pos[12], pos[12], pos[13]};
    EXPECT_EQ(segments, expected);

    // Ids outside the catalogue are skipped, never read.
    SplitFigurePolylines({3, 999, -7, 4}, pos, polylines);
    // The two bad ids do not end the stroke: 3 and 4 are still joined into one polyline.
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0].size(), 2u);
    // Segments treat a bad id differently: both 3-999 and 999-4 have an end that cannot be read,
    // so both are dropped and 3 is not joined to 4.
    ConstellationAsterismLines3D::FigureSegments({3, 999, 4}, pos, segments);
    EXPECT_TRUE(segments.empty());
}

// Builds a small sky of three constellations, ids 0 to 2, with a sphere figure set and a boundary
// set that share one star group. Tests set the pointer's elements and pointerConstellationID by
// hand, call Stats, then read the control's ids and the state of the lines.
class ConstellationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::SceneObject* viewObject = Plat::SceneObject::Create("View");
        view = viewObject->AddComponent<View>();
        pointer = viewObject->AddComponent<PointerEvents>();
        view->pointerEvents = pointer;
        group = Plat::SceneObject::Create("Stars")->AddComponent<StarsGroup>();
        // The figures use star ids up to 13, so 14 positions are the fewest that cover them.
        group->stars.data.starPositions = Positions(14);
        control().starsGroup = group;
        ConstellationsData& data = control().data;
        data.constellations.resize(3);
        data.constellations[0].latinName = "Orion";
        data.constellations[0].lineStarPositionKeys = kFigure;
        data.constellations[1].latinName = "Taurus";
        data.constellations[1].lineStarPositionKeys = {1, 2};
        data.constellations[2].latinName = "Lepus";
        data.constellations[2].lineStarPositionKeys = {3, 4, -1, 6};
        data.Link();
        // The last two numbers of a record are the constellations on its two sides. Each pair of
        // the three shares one record, so highlighting one constellation must light exactly two
        // boundaries.
        data.boundaryLines = {{"Ori-Tau", {{0, 0, 1}, {0.1f, 0, 1}}, 0, 1},
                              {"Ori-Lep", {{0, 0, 1}, {0, 0.1f, 1}}, 0, 2},
                              {"Tau-Lep", {{0, 0, 1}, {0.1f, 0.1f, 1}}, 1, 2}};
        figures = Plat::SceneObject::Create("Figures")->AddComponent<ConstellationAsterismLinesSphere>();
        figures->starsGroup = group;
        figures->colorSel = Plat::Color(1.0f, 0.5f, 0.0f, 1.0f);
        boundaries = Plat::SceneObject::Create("Boundaries")->AddComponent<ConstellationBoundaryLines>();
        boundaries->starsGroup = group;
    }

    ConstellationsControl& control() { return group->constellations; }

    // Kept out of SetUp so that a test can also run with a group that has no view. Hover, press
    // and selection tests need this call, because without a view the control's ids fall back to
    // -1.
    void Attach() { group->view = view; }

    // The next frame's statistics of both sphere line sets.
    void Stats()
    {
        // The step has to come first: statistics run once per frame, so pointer changes made by a
        // test would be ignored if the frame number had not moved on.
        host.Step(1);
        figures->FinalizeStats();
        boundaries->FinalizeStats();
    }

    // Gives one flag per constellation, in id order. A figure counts as shown when at least one of
    // its polylines is active, so Orion's two lines give a single flag.
    std::vector<bool> FigureActive()
    {
        std::vector<bool> out;
        for (const auto& entry : figures->linesID) {
            bool any = false;
            for (const auto& l : entry.lines) any = any || l->sceneObject().activeSelf();
            out.push_back(any);
        }
        return out;
    }
    // Flags follow the order of the records in SetUp: Ori-Tau, Ori-Lep, Tau-Lep.
    std::vector<bool> BoundaryActive()
    {
        std::vector<bool> out;
        for (const auto& l : boundaries->lines) out.push_back(l->sceneObject().activeSelf());
        return out;
    }

    Plat::Testing::TestHost host;
    View* view = nullptr;
    PointerEvents* pointer = nullptr;
    StarsGroup* group = nullptr;
    ConstellationAsterismLinesSphere* figures = nullptr;
    ConstellationBoundaryLines* boundaries = nullptr;
};

// Runs without Attach, so it also shows that the lines are built while the group has no view.
TEST_F(ConstellationsTest, SphereFiguresAreNamedPerPolylineAndBoundariesPerRecord)
{
    Stats();
    ASSERT_EQ(figures->linesID.size(), 3u);
    ASSERT_EQ(figures->linesID[0].lines.size(), 2u);
    EXPECT_EQ(figures->linesID[0].lines[0]->name(), "Con_Line_Orion[0]");
    EXPECT_EQ(figures->linesID[0].lines[1]->name(), "Con_Line_Orion[1]");
    EXPECT_EQ(figures->linesID[0].lines[1]->points.size(), 3u);
    EXPECT_FALSE(figures->linesID[0].lines[0]->continuous);
    EXPECT_EQ(figures->linesID[2].lines.size(), 1u);  // the lone 6 is dropped
    // Orion gives two lines, Taurus one and Lepus one, 2 + 1 + 1 = 4.
    EXPECT_EQ(figures->lines.size(), 4u);
    ASSERT_EQ(boundaries->lines.size(), 3u);
    EXPECT_EQ(boundaries->lines[1]->name(), "Ori-Lep");
    // Built once, pending their width.
    EXPECT_TRUE(figures->lineWidthPending);
    Stats();
    // A second frame must reuse the lines. The child count is checked as well as the list, since a
    // rebuild could refill the list with four entries and still leave the old objects in the
    // scene.
    EXPECT_EQ(figures->lines.size(), 4u);
    EXPECT_EQ(figures->sceneObject().childCount(), 4u);
}

// Takes one hover through the enable types: StatsOnly shows just the highlighted lines, All shows
// every line and changes only the material of the highlighted ones, and None hides even those.
TEST_F(ConstellationsTest, LinesShowByEnableTypeAndHighlight)
{
    Attach();
    control().enableType = EnableType::StatsOnly;
    Stats();
    EXPECT_EQ(FigureActive(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(BoundaryActive(), (std::vector<bool>{false, false, false}));

    // Hovering Orion shows its figure and both boundaries that name it.
    pointer->elementOver.SetElement(group);
    // Stands in for the pointer lookup, which FinalizeView would do. The id counts only while the
    // star group is the element under the pointer, hence the line before it.
    control().pointerConstellationID = 0;
    Stats();
    EXPECT_EQ(control().constellationIDOver, 0);
    EXPECT_EQ(FigureActive(), (std::vector<bool>{true, false, false}));
    // Orion is id 0, which the first two records name; Tau-Lep joins 1 and 2 and stays hidden.
    EXPECT_EQ(BoundaryActive(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(figures->linesID[0].lines[0]->material(), figures->materials.materialSel);
    EXPECT_EQ(boundaries->lines[0]->material(), boundaries->materials.materialSel);

    control().enableType = EnableType::All;
    Stats();
    EXPECT_EQ(FigureActive(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(figures->linesID[1].lines[0]->material(), figures->materials.materialDef);
    EXPECT_EQ(figures->linesID[0].lines[0]->material(), figures->materials.materialSel);
    EXPECT_EQ(boundaries->lines[2]->material(), boundaries->materials.materialDef);

    // The hover on Orion is still set here, so this shows that None wins over a highlight.
    control().enableType = EnableType::None;
    Stats();
    EXPECT_EQ(FigureActive(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(BoundaryActive(), (std::vector<bool>{false, false, false}));
}

TEST_F(ConstellationsTest, MaterialsAreTintedCopiesWithOpacityInAlpha)
{
    figures->colorMobile = Plat::Color(0.2f, 0.3f, 0.4f, 1.0f);
    figures->opacity = 0.5f;
    Stats();
    const int tint = Plat::Shader::PropertyToID("_TintColor");
    const auto* def = host.gfx().FindMaterial(figures->materials.materialDef);
    const auto* sel = host.gfx().FindMaterial(figures->materials.materialSel);
    // Stops the test before a material that was not found would be dereferenced below.
    ASSERT_TRUE(def && sel);
    // Red, green and blue come through unchanged, while the alpha of 1 becomes the opacity of 0.5;
    // the selected material follows the same rule with colorSel.
    EXPECT_EQ(def->colors.at(tint), Plat::Color(0.2f, 0.3f, 0.4f, 0.5f));
    EXPECT_EQ(sel->colors.at(tint), Plat::Color(1.0f, 0.5f, 0.0f, 0.5f));
}

// Follows a drag from constellation 0 to 1. The press fixes the constellation, and the release
// selects the pressed one, not the one then under the pointer.
TEST_F(ConstellationsTest, PressOnOneMoveToAnotherAndReleaseSelectsTheFirst)
{
    Attach();
    // Over A (0), pressed.
    pointer->elementOver.SetElement(group);
    pointer->elementDown.SetElement(group);
    control().pointerConstellationID = 0;
    Stats();
    EXPECT_EQ(control().constellationIDDown, 0);
    EXPECT_EQ(control().constellationIDOver, 0);
    // Still pressed, the pointer now over B (1): the press and the hover stick to A.
    control().pointerConstellationID = 1;
    Stats();
    EXPECT_EQ(control().constellationIDDown, 0);
    EXPECT_EQ(control().constellationIDOver, 0);
    // A press alone selects nothing; that waits for the click.
    EXPECT_EQ(control().constellationIDSel, -1);
    // Released with a click on the star group: A is selected.
    pointer->elementDown.ClearElement();
    pointer->elementSel.SetElement(group);
    pointer->elementClick.SetElement(group);
    Stats();
    // Selection and release fall in the same frame, so the pressed id must be used for the
    // selection before it is cleared to -1. The hover is free again at once and moves to 1.
    EXPECT_EQ(control().constellationIDSel, 0);
    EXPECT_EQ(control().constellationIDDown, -1);
    EXPECT_EQ(control().constellationIDOver, 1);
    // Selection stays while the star group stays selected, without clicks.
    pointer->elementClick.ClearElement();
    Stats();
    EXPECT_EQ(control().constellationIDSel, 0);
    // Another element selected: no constellation.
    pointer->elementSel.ClearElement();
    Stats();
    EXPECT_EQ(control().constellationIDSel, -1);
}

// Covers the once-per-frame guard from both sides: a second call in one frame must keep the old
// hover, and a call in a new frame must take up the change, here the lost view.
TEST_F(ConstellationsTest, StatisticsRunOncePerFrameAndClearWithoutView)
{
    Attach();
    pointer->elementOver.SetElement(group);
    control().pointerConstellationID = 2;
    host.Step(1);
    control().FinalizeStats();
    EXPECT_EQ(control().constellationIDOver, 2);
    control().pointerConstellationID = 1;
    control().FinalizeStats();  // same frame: nothing changes
    EXPECT_EQ(control().constellationIDOver, 2);
    group->view = nullptr;
    // Without this step the guard would skip the call, and the hover would stay at 2 although the
    // view is gone.
    host.Step(1);
    control().FinalizeStats();
    EXPECT_EQ(control().constellationIDOver, -1);
}

// A press needs the star group both as the element held down and as the element under the pointer.
// With only the first set, the id 1 offered by the lookup is used for neither the press nor the
// hover.
TEST_F(ConstellationsTest, PressOutsideTheStarGroupPressesNothing)
{
    Attach();
    pointer->elementDown.SetElement(group);  // pressed, but not over
    control().pointerConstellationID = 1;
    Stats();
    EXPECT_EQ(control().constellationIDDown, -1);
    EXPECT_EQ(control().constellationIDOver, -1);
}

// The component has no star group and so no way to reach a control. CreateLines must report this
// and return with an empty list.
TEST_F(ConstellationsTest, MissingControlIsLogged)
{
    Plat::Testing::LogCapture log;
    auto* orphan = Plat::SceneObject::Create("Orphan")->AddComponent<ConstellationBoundaryLines>();
    orphan->CreateLines();
    EXPECT_TRUE(log.Contains("ConstellationsControl class missing!"));
    EXPECT_TRUE(orphan->lines.empty());
}

TEST_F(ConstellationsTest, PointerRayFindsTheConstellationAndReportsTheStarGroup)
{
    // The constellations made in SetUp have figures but no zones, and the lookup needs zones, so
    // the full table is loaded first.
    ASSERT_TRUE(control().data.LoadConstellationData(Tests::ReadText(CAELIX_CONSTELLATIONS)));
    Attach();
    pointer->listeningElements = true;
    // Betelgeuse's direction (J2000 5h 55m 10s, +7 deg 24'), the group unturned.
    pointer->positionRay = StarsData::ConvertRaDeToPosition3D(5.9194f, 7.407f);
    control().FinalizeView(true);
    // In the loaded table Orion has id 59, not the 0 it has in SetUp's short list.
    EXPECT_EQ(control().pointerConstellationID, 59);
    EXPECT_TRUE(pointer->hitElement.Equals(static_cast<const Element*>(group)));
    EXPECT_FLOAT_EQ(pointer->hitElementPercent, 0.5f);

    // The group turned by a quarter about y: the same sky direction comes
    // from the turned ray.
    const Plat::Quaternion turn = Plat::Quaternion::AngleAxis(90.0f, Vector3::up);
    group->_viewRotation = turn;
    // Group and ray are turned together, so the lookup has to undo the group's rotation to reach
    // 59 again. Used as it stands, the ray would point to another part of the sky.
    pointer->positionRay = turn * StarsData::ConvertRaDeToPosition3D(5.9194f, 7.407f);
    control().FinalizeView(true);
    EXPECT_EQ(control().pointerConstellationID, 59);

    // Not in constellation mode: no lookup.
    control().FinalizeView(false);
    // The id was 59 from the call before, so this also checks that leaving the mode clears the old
    // result instead of keeping it.
    EXPECT_EQ(control().pointerConstellationID, -1);
}

// Finding a constellation and hitting the star group are separate results: the ray still counts as
// a hit on the sky when no zone contains it.
TEST_F(ConstellationsTest, RayInNoZoneGivesNoneButStillReportsTheHit)
{
    Attach();
    pointer->listeningElements = true;
    pointer->positionRay = Vector3{0.0f, 0.0f, 1.0f};
    control().FinalizeView(true);  // no zones loaded
    EXPECT_EQ(control().pointerConstellationID, -1);
    EXPECT_TRUE(pointer->hitElement.Equals(static_cast<const Element*>(group)));
}

// The second number of a distance acts as a power of ten, so values must be compared across
// scales: 30 at 15 equals 3 at 16 and passes, 2.9 at 15 is too small, and 1 at 30 passes despite
// its smaller first number.
TEST(ConstellationSwitch, DistanceAtTheSwitchCountsAsSpace)
{
    const MDist at(3.0f, 16);
    EXPECT_FALSE(DistanceAtLeast(MDist(2.999f, 16), at));
    EXPECT_TRUE(DistanceAtLeast(MDist(3.0f, 16), at));
    EXPECT_TRUE(DistanceAtLeast(MDist(30.0f, 15), at));
    EXPECT_FALSE(DistanceAtLeast(MDist(2.9f, 15), at));
    EXPECT_TRUE(DistanceAtLeast(MDist(1.0f, 30), at));
    EXPECT_FALSE(DistanceAtLeast(MDist(1.0f, 3), at));
}

TEST(ConstellationSpaceFigures, NearAndFarOfTheFigureShell)
{
    const MDist nearest(1.0f, 16);
    const MDist furthest(10.0f, 16);
    struct Case {
        float viewDistance16;
        float near16;
        float far16;
    };
    // The shell reaches from 1 to 10. Far is the view distance plus 10. Near is the gap to the
    // shell: 1 - 0.25 = 0.75 from inside its hollow, 30 - 10 = 20 from outside. At 5 the view is
    // within the shell and the gap is zero, so near is 0.015, a thousandth of far's 15.
    const Case cases[] = {{0.25f, 0.75f, 10.25f}, {5.0f, 0.015f, 15.0f}, {30.0f, 20.0f, 40.0f}};
    for (const Case& c : cases) {
        MDist n, f;
        ConstellationAsterismLines3D::ShellNearFar(MDist(c.viewDistance16, 16), nearest, furthest, n, f);
        SCOPED_TRACE(c.viewDistance16);
        EXPECT_NEAR(f.GetSize(16), c.far16, 1e-4f * c.far16);
        // The tolerance is scaled by far, not near: for the view at 5 it is 0.0015 against a near
        // of 0.015.
        EXPECT_NEAR(n.GetSize(16), c.near16, 1e-4f * c.far16);
        // Near and far must come back in the same space, so that their plain numbers can be used
        // as a pair.
        EXPECT_EQ(n.space(), f.space());
    }
}

}  // namespace
}  // namespace Caelix::Stars

namespace Caelix::Stars {
namespace {

TEST(ConstellationBoundaries, TwoHemispheresMeetOnOneParallel)
{
    // The last number is a zone's lower declination. Zone 1 covers everything above +10 and zone 2
    // the rest down to the pole, so the only shared edge is the full parallel at +10. The lower
    // limit at -90 has no neighbour and gives no line.
    const std::vector<BoundaryPoint> zones{{1, 0.0f, 24.0f, 10.0f}, {2, 0.0f, 24.0f, -90.0f}};
    const std::vector<BoundaryLine> lines = BuildBoundaryLines(zones);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].majorConstellationID, 1);
    EXPECT_EQ(lines[0].minorConstellationID, 2);
    EXPECT_EQ(lines[0].name, "ant-aps");
    // A point at least every degree of the small circle at +10 (B1875).
    EXPECT_GE(lines[0].points.size(), 356u);
    for (const Plat::Vector3& p : lines[0].points) EXPECT_NEAR(p.magnitude(), 1.0f, 1e-5f);
}

TEST(ConstellationBoundaries, ZoneTableGivesEdgesBetweenNeighboursOnly)
{
    ConstellationsData data;
    ASSERT_TRUE(data.LoadConstellationData(Tests::ReadText(CAELIX_CONSTELLATIONS)));
    EnsureBoundaryLines(data);
    ASSERT_FALSE(data.boundaryLines.empty());
    // An abbreviation that is not in the table gives -1. No record may carry -1, as the loop below
    // checks, so a misspelt neighbour fails the search instead of matching by chance.
    auto id = [](std::string_view abr) {
        for (int i = 0; i < Constellation::Count; ++i)
            if (Constellation::Abrs[static_cast<std::size_t>(i)] == abr) return i;
        return -1;
    };
    std::vector<int> orionNeighbours;
    for (const BoundaryLine& b : data.boundaryLines) {
        EXPECT_NE(b.majorConstellationID, b.minorConstellationID);
        EXPECT_NE(b.majorConstellationID, -1);
        EXPECT_NE(b.minorConstellationID, -1);
        EXPECT_GE(b.points.size(), 2u);
        // Orion may stand on either side of a record, so both sides are tested and the opposite id
        // is collected.
        if (b.majorConstellationID == 59) orionNeighbours.push_back(b.minorConstellationID);
        if (b.minorConstellationID == 59) orionNeighbours.push_back(b.majorConstellationID);
    }
    for (std::string_view n : {"tau", "gem", "mon", "lep", "eri"})
        EXPECT_NE(std::find(orionNeighbours.begin(), orionNeighbours.end(), id(n)), orionNeighbours.end()) << n;
    // Ursa Major does not touch Orion. This catches a builder that joins zones that are not
    // adjacent, which the neighbour checks above would let through.
    EXPECT_EQ(std::find(orionNeighbours.begin(), orionNeighbours.end(), id("uma")), orionNeighbours.end());
}

}  // namespace
}  // namespace Caelix::Stars

namespace Caelix::Stars {
namespace {

// In space a constellation is one line object made of loose segments, where the sphere set makes
// one object per polyline. Orion's two strokes therefore share one line here.
TEST_F(ConstellationsTest, SpaceFiguresAreSegmentLinesShownByEnableTypeAndRebuiltAfterNone)
{
    Attach();
    auto* space = Plat::SceneObject::Create("SpaceFigures")->AddComponent<ConstellationAsterismLines3D>();
    space->starsGroup = group;
    space->view = view;
    host.Step(1);
    space->FinalizeStats();
    ASSERT_EQ(space->lines.size(), 3u);
    EXPECT_EQ(space->lines[0]->name(), "Con_Line_Orion");
    EXPECT_EQ(space->lines[0]->lineType(), Plat::Line3D::LineType::Discrete);
    EXPECT_EQ(space->lines[0]->segmentCount(), 3u);  // 5-7, 11-12, 12-13
    EXPECT_EQ(space->lines[2]->segmentCount(), 1u);  // 3-4; the lone 6 makes none
    // No enable type has been set yet, so this also fixes the control's starting state as one that
    // shows all figures.
    for (const auto& l : space->lines) EXPECT_TRUE(l->active);

    // Only the hovered constellation, highlighted.
    control().enableType = EnableType::StatsOnly;
    pointer->elementOver.SetElement(group);
    control().pointerConstellationID = 1;
    host.Step(1);
    space->FinalizeStats();
    EXPECT_FALSE(space->lines[0]->active);
    EXPECT_TRUE(space->lines[1]->active);
    EXPECT_FALSE(space->lines[2]->active);
    EXPECT_EQ(space->lines[1]->material, space->materials.materialSel);

    // None removes the space lines altogether, while the sphere sets only switch theirs off.
    // linesCreated must fall back to false with them, or the return to All would not build them
    // again.
    control().enableType = EnableType::None;
    host.Step(1);
    space->FinalizeStats();
    EXPECT_TRUE(space->lines.empty());
    EXPECT_FALSE(space->linesCreated);
    control().enableType = EnableType::All;
    host.Step(1);
    space->FinalizeStats();
    EXPECT_EQ(space->lines.size(), 3u);
    EXPECT_EQ(space->lines[0]->material, space->materials.materialDef);
    // These are newly built lines, so the highlight has to be applied again after the rebuild; the
    // pointer has not left Taurus in the meantime.
    EXPECT_EQ(space->lines[1]->material, space->materials.materialSel);  // still hovered
}

}  // namespace
}  // namespace Caelix::Stars
