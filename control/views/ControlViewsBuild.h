#pragma once
// Builds the Control front end's six views into a scene that holds the hub
// (BuildControlScene): the base cameras of the camera set, one object per
// view with its orbit camera and finder, the night sky's observer frames,
// lights and sky grids, and the planet list's camera. The views start off;
// the front end's shell registers and switches them.
//
// A start view (its id, optionally ":" and a body's object name for the
// planet views) is switched to once the shell has shown its first view.

#include <string>

namespace Plat {
class Scene;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

// The ids a start view may name.
bool IsControlViewId(const std::string& id);
// Whether the view of that id (without a body) shows one body: the planet
// views, which a start view may follow with ":" and the body's name.
bool ControlViewTakesBody(const std::string& viewId);

class ControlUI_Zoombar;

// Gives the zoom bar to the four views that drive one (heliocentric, near
// stars, night sky, planet system and its structure view); the builder
// hands over the bar the scene has when it runs.
void SetControlViewsZoombar(Plat::Scene& scene, ControlUI_Zoombar* zoombar);

// Returns the object holding the views, or null when the scene has no hub.
Plat::SceneObject* BuildControlViews(Plat::Scene& scene, const std::string& startView = {});

}  // namespace CaelixControl
