// Candidates of the position lines: the shell choice of bright stars, the
// shells growing outward from the focus with the result kept per focus, and
// the thinning of near Messier pairs.

#include "view_addons/overlays/PositionLineCandidates.h"

#include "engine/ElementTarget.h"
#include "sky/StarsData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Caelix::ViewAddons::PositionLines {
namespace {

using Plat::Vector3;

// A direction `degrees` around the focus in the ecliptic plane, at distance d.
Vector3 At(float degrees, float d)
{
    const float a = degrees * 3.14159265f / 180.0f;
    return Vector3(std::cos(a) * d, 0.0f, std::sin(a) * d);
}

TEST(PositionLineStars, ShellKeepsFiveBrightestThenStopsAtTheFirstFainterThanSecondMagnitude)
{
    const std::vector<float> mags = {0.5f, 1.0f, 1.5f, 1.8f, 1.9f, 2.0f, 2.0f, 2.1f, 2.2f, 3.0f};
    std::vector<Vector3> positions;
    std::vector<int> shell;
    for (int i = 0; i < 10; ++i) {
        positions.push_back(At(30.0f * i, 1.0f));
        shell.push_back(i);
    }
    std::vector<int> out = {99};
    FindStarsValidForLines::ChooseFromShell(shell, mags, positions, out);
    EXPECT_EQ(out, (std::vector<int>{99, 0, 1, 2, 3, 4, 5, 6}));
}

TEST(PositionLineStars, StarTooNearABrighterChoiceOfItsShellIsSkipped)
{
    const std::vector<float> mags = {1.0f, 1.5f, 2.5f};
    const std::vector<Vector3> positions = {At(0.0f, 1.0f), At(5.0f, 1.2f), At(40.0f, 1.1f)};
    std::vector<int> out;
    FindStarsValidForLines::ChooseFromShell(std::vector<int>{0, 1, 2}, mags, positions, out);
    EXPECT_EQ(out, (std::vector<int>{0, 2}));
}

TEST(PositionLineStars, ShellsGrowFromTheNearestStarAndTheResultIsKeptForTheSameFocus)
{
    FindStarsValidForLines::Reset();
    Stars::StarsData data;
    // The Sun at the origin, then stars at 1, 1.5, 4 and 10 (x 10^16 m).
    data.starPositions = {Vector3::zero, At(0.0f, 1.0f), At(90.0f, 1.5f), At(180.0f, 4.0f), At(270.0f, 10.0f)};
    data.starAbsMags = {4.83f, 1.0f, 1.0f, 1.0f, 1.0f};
    Element::Target focus;
    const std::vector<int> first = FindStarsValidForLines::FindIDs(data, Vector3::zero, focus);
    // The Sun stands at the focus: never a candidate; the others nearest
    // shell first.
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3, 4}));
    // Same focus: the stored result, even though the catalogue changed.
    data.starPositions[4] = At(270.0f, 1.2f);
    EXPECT_EQ(FindStarsValidForLines::FindIDs(data, Vector3::zero, focus), first);
    FindStarsValidForLines::Reset();
    EXPECT_TRUE(FindStarsValidForLines::FindIDs(Stars::StarsData{}, Vector3::zero, focus).empty());
    FindStarsValidForLines::Reset();
}

TEST(PositionLineMessiers, NearPairKeepsTheFirstUnlessOnlyTheSecondHasAName)
{
    using Candidate = FindMessiersValidForLines::Candidate;
    const auto make = [](float degrees, float d, bool named) {
        Candidate c;
        const Vector3 v = At(degrees, d);
        c.position.SetVector(v.x, v.y, v.z);
        c.position.space(16);
        c.hasCommonName = named;
        return c;
    };
    const std::vector<Candidate> plain = {make(0.0f, 1000.0f, false), make(15.0f, 1200.0f, false),
                                          make(90.0f, 1000.0f, false)};
    EXPECT_EQ(FindMessiersValidForLines::FindMessiers(plain), (std::vector<std::size_t>{0, 2}));
    const std::vector<Candidate> named = {make(0.0f, 1000.0f, false), make(15.0f, 1200.0f, true)};
    EXPECT_EQ(FindMessiersValidForLines::FindMessiers(named), (std::vector<std::size_t>{1}));
    // Far apart in distance (a factor of 3): both kept.
    const std::vector<Candidate> deep = {make(0.0f, 1000.0f, false), make(5.0f, 3000.0f, false)};
    EXPECT_EQ(FindMessiersValidForLines::FindMessiers(deep), (std::vector<std::size_t>{0, 1}));
}

}  // namespace
}  // namespace Caelix::ViewAddons::PositionLines
