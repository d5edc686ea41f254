#pragma once
// Joins the views' display switches to the parts of the Control scene that
// draw what they switch: the body labels (the solar system's `Topics`), the
// star field's figures, names and picking (the hub's `stars`) and the near
// stars' position lines. Each hook reads the hub when it runs, so a part
// missing from the scene leaves its switch without effect and a scene built
// again finds its own parts. Hooks already given (a test's stand-in, another
// join) are kept. Main thread only.

namespace Plat {
class Scene;
}

namespace CaelixControl {

// Fills the empty hooks of OptionsSceneLinks::A() and the near-stars sets'
// position-line hooks found in `scene`, and gives the night-sky sets' grids
// their look.
void JoinViewOptionsToScene(Plat::Scene& scene);

}  // namespace CaelixControl
