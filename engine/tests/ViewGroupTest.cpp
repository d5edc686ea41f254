// The view group's per-element arithmetic against the Metrics operations it
// stands for: the normalised exponent, and which elements a group takes with
// the bounds it is left with.

#include "engine/Element.h"
#include "engine/ViewGroup.h"
#include "engine/base/MDist.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "testing/BitCompare.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Caelix::Tests {
namespace {

// The float `steps` representable values above (below, when negative) v > 0.
float Neighbour(float v, int steps)
{
    return std::bit_cast<float>(
        static_cast<std::uint32_t>(static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(v)) + steps));
}

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

TEST(MetricsNormalizedSpace, EqualsTheDecimalLoopForEveryPositiveFiniteFloat)
{
    std::vector<float> values;
    // Binade edges, where the binary exponent's estimate changes.
    for (int e = -149; e <= 127; ++e) {
        for (int k = -3; k <= 3; ++k) values.push_back(Neighbour(std::ldexp(1.0f, e), k));
    }
    // Powers of ten: the loop's own products lie within two steps of these.
    for (int n = -45; n <= 38; ++n) {
        for (int k = -4; k <= 4; ++k) values.push_back(Neighbour(Metrics::Pow10(n), k));
    }
    values.push_back(std::numeric_limits<float>::max());
    values.push_back(std::numeric_limits<float>::min());
    // A sweep through every binade.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 4093u) values.push_back(std::bit_cast<float>(bits));

    int failures = 0;
    for (const float v : values) {
        // Sizes about zero are invalid for the loop; they are checked with their logs below.
        if (!(v > 0.0f) || !std::isfinite(v) || Metrics::IsAboutZero(v)) continue;
        const int want = Metrics::Log10ToIntStepping(v);
        const int got = Metrics::GetNormalizedSpace(v, 0);
        if (got != want || Metrics::GetNormalizedSpace(v, -7) != Metrics::AddSpaces(-7, want)) {
            ADD_FAILURE() << "size " << v << " (bits " << std::hex << Bits(v) << std::dec << "): " << got
                          << ", the loop gives " << want;
            if (++failures >= 10) break;
        }
    }
}

TEST(MetricsNormalizedSpace, EdgeSizesAndExponentsGiveTheGeneralAnswerAndLogs)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float size;
        int space;
    } cases[] = {
        {0.0f, 7},
        {-0.0f, 7},
        {-3.0f, 7},
        {nan, 4},
        {inf, 4},
        {-inf, 4},
        {1e-45f, 2},
        {8e-45f, 2},
        {1.2e-44f, 2},
        {1e-40f, 2},
        {5.0f, INT_MAX},
        {5.0f, INT_MIN},
        {1e30f, INT_MAX - 3},
        {1e-30f, INT_MIN + 2},
        {1e-30f, INT_MAX},
        {1e30f, INT_MIN},
        {9.999999f, 3},
        {10.0f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << "|" << c.space);
        // The answer of the plain decimal loop.
        Plat::Testing::LogCapture wantLog;
        const int want = c.size <= 0.0f ? 0
                         : (c.size >= 1.0f && c.size < 10.0f)
                             ? c.space
                             : Metrics::AddSpaces(c.space, Metrics::Log10ToIntStepping(c.size));
        const auto wantLines = wantLog.Lines();
        Plat::Testing::LogCapture gotLog;
        EXPECT_EQ(Metrics::GetNormalizedSpace(c.size, c.space), want);
        EXPECT_EQ(gotLog.Lines(), wantLines);
    }
}

// The group rule written with the Metrics operators: a near bound too close
// to the far one (or missing) becomes a thousandth of it, and a group takes
// an element unless exactly one of its bounds would move and the range would
// then reach 3000 or more.
struct ReferenceGroup {
    MDist nearDist;
    MDist farDist;
    bool empty = true;

    bool Take(const MDist& elementNear, const MDist& elementFar)
    {
        MDist checkFar(elementFar.size(), elementFar.space());
        MDist checkNear(elementNear.size(), elementNear.space());
        if (!std::isfinite(checkFar.size())) {
            Plat::Log::Error("error: element far is infinity");
            return false;
        }
        const int nearExponent = checkNear.GetNormalizedSpace();
        const int farExponent = checkFar.GetNormalizedSpace();
        if (!(checkNear.size() > 0.0f) || std::abs(nearExponent - farExponent) >= 5) {
            checkNear = MDist(checkFar.size() * 0.001f, checkFar.space());
        }
        if (empty) {
            nearDist = checkNear;
            farDist = checkFar;
            empty = false;
            return true;
        }
        const bool nearWidens = checkNear < nearDist;
        const bool farWidens = checkFar > farDist;
        if (nearWidens != farWidens) {
            const MDist& nearNew = nearWidens ? checkNear : nearDist;
            const MDist& farNew = farWidens ? checkFar : farDist;
            const int s = std::max(nearNew.space(), farNew.space());
            if (!(farNew.GetSize(s) < nearNew.GetSize(s) * 3000.0f)) return false;
        }
        if (nearWidens) nearDist = checkNear;
        if (farWidens) farDist = checkFar;
        return true;
    }
};

bool SameBits(const MDist& a, const MDist& b)
{
    return Plat::Testing::SameBits(a.size(), b.size()) && a.space() == b.space();
}

// Feeds sequences of element bounds to a group and to the reference and
// reports where the decision, the bounds or the log lines differ.
class ViewGroupTakeElement : public ::testing::Test {
protected:
    void SetUp() override
    {
        group = Plat::SceneObject::Create("Group")->AddComponent<ViewGroup>();
        for (int i = 0; i < 40; ++i) {
            pool.push_back(Plat::SceneObject::Create("e" + std::to_string(i))->AddComponent<Element>());
        }
    }

    void Restart()
    {
        group->ClearForReuse();
        reference = ReferenceGroup();
        step = 0;
    }

    void Take(const MDist& nearValue, const MDist& farValue)
    {
        if (failures >= 10) return;
        Element* e = pool[step++ % pool.size()];
        e->viewNear = nearValue;
        e->viewFar = farValue;
        Plat::Testing::LogCapture wantLog;
        const bool want = reference.Take(nearValue, farValue);
        const auto wantLines = wantLog.Lines();
        Plat::Testing::LogCapture gotLog;
        const bool got = group->AddElement(e);
        const auto gotLines = gotLog.Lines();
        if (got != want || !SameBits(group->nearDist, reference.nearDist) ||
            !SameBits(group->farDist, reference.farDist) || gotLines != wantLines) {
            ADD_FAILURE() << "step " << step << ": near " << nearValue.ToString() << " far " << farValue.ToString()
                          << " taken " << got << " (want " << want << "), group " << group->nearDist.ToString()
                          << " .. " << group->farDist.ToString() << " (want " << reference.nearDist.ToString() << " .. "
                          << reference.farDist.ToString() << ")";
            ++failures;
        }
    }

    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Mantissas around the normalised range [1, 10) and the 3000 ratio.
    static constexpr float kSizes[] = {0.0f,       -1.0f,      1e-45f,     1e-30f,     0.001f, 0.5f,
                                       0.995f,     0.9999999f, 1.0f,       1.0000001f, 1.005f, 2.5f,
                                       9.95f,      9.999999f,  10.0f,      10.05f,     999.9f, 1000.0f,
                                       2999.9998f, 3000.0f,    3000.0002f, 1e20f,      3e38f,  kNaN};

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture quiet;
    ViewGroup* group = nullptr;
    std::vector<Element*> pool;
    ReferenceGroup reference;
    std::size_t step = 0;
    int failures = 0;
};

TEST_F(ViewGroupTakeElement, SecondElementAtAndNextToTheGroupsExponents)
{
    // Where normalised mantissas at neighbouring exponents meet.
    for (const float groupSize : kSizes) {
        for (const float size : kSizes) {
            for (int shift = -1; shift <= 1; ++shift) {
                Restart();
                Take(MDist(groupSize, 0), MDist(5.0f, 2));
                Take(MDist(size, shift), MDist(5.0f, 2));
                Restart();
                Take(MDist(1.0f, 0), MDist(groupSize, 2));
                Take(MDist(1.0f, 0), MDist(size, 2 + shift));
            }
        }
    }
}

TEST_F(ViewGroupTakeElement, RandomSequences)
{
    const int spaces[] = {-60, -45, -40, -3, 0, 1, 3, 4, 5, 8, 16, 38, 40, 60};
    std::mt19937 random(20240611u);
    auto pick = [&](auto& table) { return table[random() % std::size(table)]; };
    auto offset = [&](int range) { return static_cast<int>(random() % (2 * range + 1)) - range; };
    for (int sequence = 0; sequence < 1000 && failures < 10; ++sequence) {
        Restart();
        for (int k = 0; k < 30; ++k) {
            // Near and far either drawn apart or one derived from the other
            // (same exponent and scaled, or the group's own bounds nudged),
            // so the tolerance and the 3000 ratio are met on both sides.
            const ReferenceGroup& g = reference;
            const int kind = static_cast<int>(random() % 6);
            MDist nearValue;
            MDist farValue;
            if (kind == 0 || g.empty) {
                nearValue = MDist(pick(kSizes), pick(spaces));
                farValue = MDist(pick(kSizes), pick(spaces));
            } else if (kind == 1) {
                const float n = pick(kSizes);
                const int s = pick(spaces);
                nearValue = MDist(n, s);
                farValue = MDist(n * pick(kSizes), s + offset(1));
            } else if (kind == 2) {
                nearValue = MDist(Neighbour(g.nearDist.size(), offset(4)), g.nearDist.space());
                farValue = MDist(Neighbour(g.nearDist.size() * 3000.0f, offset(2)), g.nearDist.space());
            } else if (kind == 3) {
                nearValue = MDist(g.farDist.size() / 3000.0f, g.farDist.space());
                farValue = MDist(Neighbour(g.farDist.size(), offset(4)), g.farDist.space());
            } else if (kind == 4) {
                // The same value written at a neighbouring exponent.
                const int shift = offset(2);
                nearValue = MDist(g.nearDist.size() * Metrics::Pow10(-shift), g.nearDist.space() + shift);
                farValue = MDist(g.farDist.size() * Metrics::Pow10(shift), g.farDist.space() - shift);
            } else {
                nearValue = MDist(pick(kSizes), g.nearDist.space() + offset(1));
                farValue = MDist(pick(kSizes), g.farDist.space() + offset(1));
            }
            Take(nearValue, farValue);
        }
    }
}

}  // namespace
}  // namespace Caelix::Tests
