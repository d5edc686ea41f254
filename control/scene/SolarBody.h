#pragma once
// CaelixControl::SolarBody: one body of the Control scene (the Sun, a
// planet, a moon, a dwarf planet or a comet) on the object that its orbit
// calculation moves. It ties the body's parts together: it decides on every
// change of the body or its camera whether the sphere or the constant-size
// quad is drawn (the sphere from 2 px across; the quad while it is larger
// than the sphere), keeps its orbit line's colour, style and forced
// visibility in step with hover and selection, and keeps a selected body in
// the scene while a view switches it off.
//
// The per-frame path (the after-updates step) only compares the model's
// matrix with the last one seen; it allocates nothing. Main thread only.

#include <vector>

#include "control/scene/ObjectViewUpdater.h"
#include "control/widgets/observable/UI_Stats_Value.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"

namespace CaelixControl {

class CalcOrbital;
class OrbitalLineLook;
class SolarBodySphere;
class SolarBodyQuad;
class SolarBodyCometModel;

class SolarBody : public ObjectViewUpdater {
public:
    enum class Type : int { None = 0, Star = 1, Planet = 2, Moon = 3, Dwarf = 4, Comet = 5 };

    // A flag held by any number of callers: true while at least one holds it.
    class BodyBoolCaller {
    public:
        Plat::Event<> change;
        std::vector<const void*> callers;
        bool v = false;

        void Set(bool flag, const void* caller);
        void Clear();
    };

    SolarBody() = default;
    ~SolarBody() override;

    Type type = Type::None;
    Plat::Ref<Plat::Transform> Model;
    Plat::Matrix4x4 ModelMatrix = Plat::Matrix4x4::zero;
    Plat::Ref<SolarBodySphere> ModelSphere;
    Plat::Ref<SolarBodyCometModel> ModelComet;
    Plat::Ref<SolarBodyQuad> Quad;
    Plat::Ref<CalcOrbital> Calc;
    std::vector<Plat::Ref<SolarBody>> PlanetSystem;
    Plat::Ref<OrbitalLineLook> Orbit;
    UI_Stats Stats;
    int LayerOriginal = -1;
    int id = -1;
    BodyBoolCaller hideBody;
    Plat::Vector2 screenPosition;
    bool forceOrbitVisibilityFromSelection = false;
    bool active = true;

    // Records the layer, subscribes to hover and selection and applies them
    // once. Runs on creation; the scene runs it again after wiring the parts.
    void Setup();

    void SetActive(bool flag);
    void SetForceOrbitVisibilityFromSelection(bool flag);
    void UpdateStats();
    void SetQuadHideDistancePercent(float fraction);
    void SetDefaultQuadSizes();
    void SetLayer(int layer);
    void SetOriginalLayer();

    // The redraw (public for the views that force one at once).
    void UpdateOnChange() override;

protected:
    void Awake() override { Setup(); }
    void LateUpdate() override;

private:
    void UpdateActivity();
    void OnHideChange() { UpdateOnChange(); }
};

}  // namespace CaelixControl
