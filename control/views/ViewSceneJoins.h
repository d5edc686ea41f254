#pragma once
// Joins the views to the parts of the shared Control scene that other
// libraries draw: the solar system's drawing (belts, sun flare, body
// selection), the orbit lines, the ground grid, the interior cut-away and
// the views' own display switches (each view's option set beside it,
// attached by the view itself while it is enabled). Run once by
// BuildControlViews after the views exist. Main thread only.

namespace Plat {
class Scene;
}

namespace CaelixControl {

// The scene units per AU of the views' solar system, which the belts are
// scaled by (they are made in AU).
inline constexpr float kViewBeltsScale = 10.0f;

void JoinControlViewsToScene(Plat::Scene& scene);

}  // namespace CaelixControl
