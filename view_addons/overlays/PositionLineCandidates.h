#pragma once
// The candidates of the position lines: the bright stars around the focus,
// chosen shell by shell outward, and the Messier objects thinned so that
// near pairs do not both appear.
//
// Stars: positions are the catalogue's (units of 10^16 m, ecliptic frame,
// relative to the Sun); `focus` is the focus's place in that frame. Only the
// first kMaxStars catalogue stars are candidates. The finder keeps its last
// result with the focus target it was computed for, and answers a later call
// for the same target without searching again. Shells grow by the factor
// 0.5 / 0.3 from the nearest star; of each shell's ten brightest stars (as
// seen from the Sun) at most those are chosen that lie 10 degrees or more,
// seen from the focus, from a brighter choice of the same shell, and once
// five are chosen the first one fainter than magnitude 2 ends the shell.
//
// Messier objects: an object is dropped when an earlier kept one lies within
// 0.25 in decimal logarithm of its distance and 20 degrees in direction,
// unless it has a common name and the kept one has none, in which case it
// takes that one's place. Main thread only.

#include "engine/ElementTarget.h"
#include "engine/base/MSpace.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Caelix::Stars {
class StarsData;
}

namespace Caelix::ViewAddons::PositionLines {

class FindStarsValidForLines {
public:
    static constexpr int kMaxStars = 20000;
    // lerp(0.3, 1.3, 0.2) / 0.3.
    static constexpr float kShellFactor = 0.5f / 0.3f;

    // The chosen star ids, nearest shell first. The list is shared: copy
    // what is needed at once.
    static const std::vector<int>& FindIDs(const Stars::StarsData& data, const Plat::Vector3& focus,
                                           const Element::Target& focusTarget);
    // The choice of one shell: `shell` sorted brightest first, `magnitudes`
    // and `positions` (relative to the focus) indexed by star id. Appends to
    // `out`.
    static void ChooseFromShell(std::span<const int> shell, std::span<const float> magnitudes,
                                std::span<const Plat::Vector3> positions, std::vector<int>& out);
    // Forgets the stored result (a new catalogue).
    static void Reset();

private:
    static inline std::vector<int> sourceIDs;
    static inline std::vector<Plat::Vector3> sourcePositions;
    static inline std::vector<float> sourceMagnitudes;
    static inline std::vector<int> shell;
    static inline Element::Target focusTarget;
    static inline bool computed = false;
    static inline std::vector<int> ids;
};

class FindMessiersValidForLines {
public:
    struct Candidate {
        MSpace position;
        bool hasCommonName = false;
    };
    // Indices of the kept candidates, in list order of their places.
    static std::vector<std::size_t> FindMessiers(std::span<const Candidate> candidates);
};

}  // namespace Caelix::ViewAddons::PositionLines
