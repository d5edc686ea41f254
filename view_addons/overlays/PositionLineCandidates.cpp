/*
 * Thins the stars and the Messier objects down to a few well-spread candidates. For stars, FindIDs
 * sorts the catalogue by distance from the focus, cuts it into growing shells and lets
 * ChooseFromShell append its picks from each to one list. Its work arrays and last result are
 * static, shared by all callers, and the returned reference shows the newest search. FindMessiers
 * keeps no state and makes one pass over its input.
 */
#include "view_addons/overlays/PositionLineCandidates.h"

#include "engine/base/Metrics.h"
#include "sky/StarsData.h"

#include <algorithm>
#include <cmath>

namespace Caelix::ViewAddons::PositionLines {

using Plat::Vector3;

namespace {

float AngleDegrees(const Vector3& a, const Vector3& b)
{
    const float la = a.magnitude(), lb = b.magnitude();
    // A vector without length has no direction; the result 0 then counts as near in both searches.
    // The clamp below keeps rounding from pushing the cosine past 1, where acos gives NaN.
    if (!(la > 0.0f) || !(lb > 0.0f)) return 0.0f;
    const float c = std::clamp(Vector3::Dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

}  // namespace

void FindStarsValidForLines::Reset()
{
    sourceIDs.clear();
    sourcePositions.clear();
    sourceMagnitudes.clear();
    focusTarget.ClearElement();
    computed = false;
    ids.clear();
}

void FindStarsValidForLines::ChooseFromShell(std::span<const int> shellIDs, std::span<const float> magnitudes,
                                             std::span<const Vector3> positions, std::vector<int>& out)
{
    // Picks from earlier shells lie before start, so neither the spacing test nor the count of
    // five sees them.
    const std::size_t start = out.size();
    const std::size_t n = std::min<std::size_t>(shellIDs.size(), 10);
    for (std::size_t k = 0; k < n; ++k) {
        const int id = shellIDs[k];
        const auto i = static_cast<std::size_t>(id);
        // A larger magnitude is fainter. With five chosen, a star of 1.8 is still tried, while one
        // of 2.3 ends the shell.
        if (out.size() - start >= 5 && magnitudes[i] > 2.0f) break;
        bool near = false;
        for (std::size_t j = start; j < out.size() && !near; ++j) {
            near = AngleDegrees(positions[i], positions[static_cast<std::size_t>(out[j])]) < 10.0f;
        }
        if (!near) out.push_back(id);
    }
}

const std::vector<int>& FindStarsValidForLines::FindIDs(const Stars::StarsData& data, const Vector3& focus,
                                                        const Element::Target& target)
{
    // Only the target is compared: a changed focus vector or catalogue under the same target still
    // gets the stored list until Reset.
    if (computed && focusTarget.Equals(&target)) return ids;
    ids.clear();
    focusTarget.CopyFrom(target);
    computed = true;
    const auto n = static_cast<std::size_t>(std::min(data.starCount(), kMaxStars));
    // Magnitudes do not depend on the focus, so they are computed once and kept while the star
    // count stays the same.
    if (sourceIDs.size() != n) {
        sourceIDs.resize(n);
        sourcePositions.assign(n, Vector3::zero);
        sourceMagnitudes.resize(n);
        for (std::size_t i = 0; i < n; ++i) sourceMagnitudes[i] = data.ComputeStarAppMag(static_cast<int>(i));
    }
    if (n == 0) return ids;
    const bool shift = focus.magnitude() > 1e-4f;
    for (std::size_t i = 0; i < n; ++i) {
        sourceIDs[i] = static_cast<int>(i);
        sourcePositions[i] = shift ? data.starPositions[i] - focus : data.starPositions[i];
    }
    const auto sq = [](const Vector3& v) { return v.sqrMagnitude(); };
    std::sort(sourceIDs.begin(), sourceIDs.end(), [&](int a, int b) {
        return sq(sourcePositions[static_cast<std::size_t>(a)]) < sq(sourcePositions[static_cast<std::size_t>(b)]);
    });
    std::size_t i = 0;
    while (i < n && !(sq(sourcePositions[static_cast<std::size_t>(sourceIDs[i])]) > 0.0f)) ++i;
    if (i == n) return ids;
    // The nearest star off the focus sets the scale: at distance 3 the shells end at 5, 8.33, 13.9
    // and so on.
    float r = sourcePositions[static_cast<std::size_t>(sourceIDs[i])].magnitude();
    const float R = sourcePositions[static_cast<std::size_t>(sourceIDs[n - 1])].magnitude();
    i = 0;
    // Each pass grows the shell; the guard bounds it for any catalogue.
    for (int guard = 0; r < R && i < n && guard < 4096; ++guard) {
        r *= kShellFactor;
        shell.clear();
        while (i < n && sq(sourcePositions[static_cast<std::size_t>(sourceIDs[i])]) < r * r) {
            // A star at the focus itself is passed over, as it has no direction to draw a line in.
            if (sq(sourcePositions[static_cast<std::size_t>(sourceIDs[i])]) > 0.0f) shell.push_back(sourceIDs[i]);
            ++i;
        }
        if (shell.empty()) continue;
        std::stable_sort(shell.begin(), shell.end(), [&](int a, int b) {
            return sourceMagnitudes[static_cast<std::size_t>(a)] < sourceMagnitudes[static_cast<std::size_t>(b)];
        });
        ChooseFromShell(shell, sourceMagnitudes, sourcePositions, ids);
    }
    return ids;
}

std::vector<std::size_t> FindMessiersValidForLines::FindMessiers(std::span<const Candidate> candidates)
{
    std::vector<std::size_t> kept;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const Candidate& c = candidates[k];
        const MDist pd(c.position.vector().magnitude(), c.position.space());
        std::size_t found = kept.size();
        for (std::size_t j = 0; j < kept.size(); ++j) {
            const Candidate& q = candidates[kept[j]];
            const MDist qd(q.position.vector().magnitude(), q.position.space());
            // A quarter of a decade is a factor of about 1.78: distances 1000 and 1500 differ by
            // 0.18 and count as near, 1000 and 2000 by 0.30 and do not.
            if (std::fabs(Metrics::GetDeltaLogSize(pd, qd)) < 0.25f &&
                AngleDegrees(c.position.vector(), q.position.vector()) < 20.0f) {
                found = j;
                break;
            }
        }
        if (found == kept.size()) {
            kept.push_back(k);
        } else if (c.hasCommonName && !candidates[kept[found]].hasCommonName) {
            // The named object takes over the slot, so the order of places stays and later
            // candidates are compared with it.
            kept[found] = k;
        }
    }
    return kept;
}

}  // namespace Caelix::ViewAddons::PositionLines
