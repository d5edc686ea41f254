#pragma once
// Joins the parts of the Control scene that its libraries build apart, once
// the views are in the scene: the sky's labels drawn through the scene's
// label lists (star names, constellation names, the compass points), the
// views' star camera drawing the sky, the selection hub reading the star
// pickers, the name search reading the star lists, and the views' reset and
// scene hooks served by the selection hub, the body labels and the sky.
// Hooks of parts that are not in the scene stay empty.

namespace Plat {
class Scene;
}

namespace CaelixControl {

class SkyTopicScreenList;

// The sky's three label lists (null members while the sky is not built).
struct ControlSkyLabels {
    SkyTopicScreenList* stars = nullptr;
    SkyTopicScreenList* constellations = nullptr;
    SkyTopicScreenList* compass = nullptr;
};

// Runs the joins on the scene's hub (nothing without one); returns the sky's
// label lists.
ControlSkyLabels JoinControlSceneParts(Plat::Scene& scene);

}  // namespace CaelixControl
