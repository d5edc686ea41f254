/*
 * Keeps a body's scene objects in step with its hover, selection, hiding and view state. Setup
 * hooks the observable values to their handlers; hover and selection then run through UpdateStats,
 * which styles the orbit line and ends in UpdateActivity. LateUpdate flags a moved model for
 * refresh, and UpdateOnChange chooses between sphere and quad by their size on screen. The parts
 * are optional, and each is tested for null before use.
 */
#include "control/scene/SolarBody.h"

#include <algorithm>

#include "control/scene/OrbitalLineLook.h"
#include "control/scene/SolarBodyParts.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"

namespace CaelixControl {

namespace {

// Every descendant gets the same number, so a child that had a layer of its own does not keep it.
void SetLayerRecursive(Plat::SceneObject& object, int layer)
{
    object.layer(layer);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (Plat::SceneObject* child = object.GetChild(i)) SetLayerRecursive(*child, layer);
    }
}

void Show(Plat::Behaviour* part, bool show)
{
    // Switches the part's whole scene object, and only when its state differs, so calling this on
    // each refresh causes no needless activation changes.
    if (part != nullptr && part->gameObject().activeSelf() != show) part->gameObject().SetActive(show);
}

}  // namespace

// The flag is held as long as at least one caller holds it. If A and B both set it and A releases,
// v stays true; it drops when B releases. A caller counts once however often it sets, and its
// pointer is only compared, never dereferenced. The change event fires only when v flips, after v
// has its new value.
void SolarBody::BodyBoolCaller::Set(bool flag, const void* caller)
{
    const auto it = std::find(callers.begin(), callers.end(), caller);
    if (flag) {
        if (it != callers.end()) return;
        callers.push_back(caller);
    } else {
        if (it == callers.end()) return;
        callers.erase(it);
    }
    const bool held = !callers.empty();
    if (held != v) {
        v = held;
        change();
    }
}

// Drops every hold at once, whoever made it; a caller that releases later finds nothing to remove
// and causes no event.
void SolarBody::BodyBoolCaller::Clear()
{
    callers.clear();
    if (v) {
        v = false;
        change();
    }
}

SolarBody::~SolarBody()
{
    Stats.over.change -= {this, &SolarBody::UpdateStats};
    Stats.sel.change -= {this, &SolarBody::UpdateStats};
    hideBody.change -= {this, &SolarBody::OnHideChange};
}

void SolarBody::Setup()
{
    // -1 means no layer recorded yet. The first recorded value is kept, so running Setup again
    // after SetLayer does not take the temporary layer for the original.
    if (LayerOriginal == -1) LayerOriginal = gameObject().layer();
    // Each handler is removed before it is added, so repeated calls do not make it run twice per
    // change.
    hideBody.change -= {this, &SolarBody::OnHideChange};
    hideBody.change += {this, &SolarBody::OnHideChange};
    Stats.over.change -= {this, &SolarBody::UpdateStats};
    Stats.over.change += {this, &SolarBody::UpdateStats};
    Stats.sel.change -= {this, &SolarBody::UpdateStats};
    Stats.sel.change += {this, &SolarBody::UpdateStats};
    UpdateStats();
}

void SolarBody::UpdateActivity()
{
    // Selection outranks the flag: a selected body stays on after SetActive(false) and goes off
    // once it is deselected, because UpdateStats ends here.
    const bool on = Stats.sel.v() || active;
    if (gameObject().activeSelf() != on) gameObject().SetActive(on);
}

void SolarBody::SetActive(bool flag)
{
    if (flag == active) return;
    active = flag;
    UpdateActivity();
}

void SolarBody::SetForceOrbitVisibilityFromSelection(bool flag)
{
    if (flag == forceOrbitVisibilityFromSelection) return;
    forceOrbitVisibilityFromSelection = flag;
    UpdateStats();
}

void SolarBody::UpdateStats()
{
    if (OrbitalLineLook* line = Orbit.get()) {
        // Any type other than Dwarf or Comet takes the planet colours.
        const OrbitalLineColorSet& set = type == Type::Dwarf   ? OrbitalLineColorSet::LineColorDwarfs
                                         : type == Type::Comet ? OrbitalLineColorSet::LineColorComets
                                                               : OrbitalLineColorSet::LineColorPlanets;
        const bool over = Stats.over.v();
        const bool sel = Stats.sel.v();
        line->SetColor(set.Get(over, sel));
        const OrbitalLineGraphicsType style = line->GetGraphicsType();
        // Only the two orbital styles are swapped for each other; a line drawn in another style
        // keeps it through hover and selection.
        if (style == OrbitalLineGraphicsType::Orbital || style == OrbitalLineGraphicsType::OrbitalSelected) {
            line->SetGraphicsType((over || sel) ? OrbitalLineGraphicsType::OrbitalSelected
                                                : OrbitalLineGraphicsType::Orbital);
        }
        line->SetActiveForceFromSelected(forceOrbitVisibilityFromSelection && (over || sel));
    }
    UpdateActivity();
}

void SolarBody::SetQuadHideDistancePercent(float fraction)
{
    if (SolarBodyQuad* quad = Quad.get()) {
        // The argument is a fraction despite the method's name: 0.25 gives a multiplier of 0.75.
        // The comet model is used only when there is no quad.
        quad->SetScreenSizeMult(1.0f - fraction);
    } else if (SolarBodyCometModel* comet = ModelComet.get()) {
        comet->SetScreenSizeMult(1.0f - fraction);
    }
}

void SolarBody::SetDefaultQuadSizes()
{
    if (SolarBodyQuad* quad = Quad.get()) {
        quad->SetDefaultScreenSizes();
    } else if (SolarBodyCometModel* comet = ModelComet.get()) {
        comet->SetDefaultScreenSizes();
    }
}

void SolarBody::SetLayer(int layer)
{
    // Recorded before the layer is changed, since afterwards the original could no longer be read
    // back.
    if (LayerOriginal == -1) LayerOriginal = gameObject().layer();
    if (gameObject().layer() != layer) SetLayerRecursive(gameObject(), layer);
    // Measured through the camera that draws the layer (its screen size,
    // place and label follow that camera), also when the scene pinned the
    // body to another one.
    RepinToLayer();
}

void SolarBody::SetOriginalLayer()
{
    if (LayerOriginal == -1) {
        LayerOriginal = gameObject().layer();
        return;
    }
    // Reached only with a recorded layer; otherwise the current one is simply recorded above and
    // nothing moves.
    SetLayer(LayerOriginal);
}

void SolarBody::LateUpdate()
{
    if (const Plat::Transform* model = Model.get()) {
        // The world matrix also reflects movement of the model's parents. The flag is raised
        // before the base LateUpdate runs, so the base step sees it in the same frame.
        const Plat::Matrix4x4& m = model->localToWorldMatrix();
        if (m != ModelMatrix) {
            ModelMatrix = m;
            updatePending = true;
        }
    }
    ObjectViewUpdater::LateUpdate();
}

void SolarBody::UpdateOnChange()
{
    const Plat::Camera* cam = camera();
    // Without a camera, visibility and screenPosition keep their last values.
    if (cam == nullptr) return;
    const bool hidden = hideBody.v;
    if (SolarBodySphere* sphere = ModelSphere.get()) {
        // Must come before ScreenSizePX is read, or the choice would rest on the previous size.
        sphere->UpdateScreenSize(*cam);
        const float diameter = sphere->ScreenSizePX;
        Show(sphere, !hidden && diameter >= 2.0f);
        // The quad shows only while it is larger than the sphere. With a quad of 24 px, a sphere
        // of 1.5 px leaves the quad alone, one of 10 px shows both, and one of 40 px shows only
        // the sphere.
        if (SolarBodyQuad* quad = Quad.get()) Show(quad, !hidden && quad->ScreenSizePX > diameter);
    } else if (SolarBodyQuad* quad = Quad.get()) {
        Show(quad, !hidden);
    }
    // Runs for hidden bodies too, so screenPosition stays current while nothing is drawn.
    const Plat::Vector3 p = cam->WorldToScreenPoint(transform().position());
    screenPosition = Plat::Vector2(p.x, p.y);
}

}  // namespace CaelixControl
