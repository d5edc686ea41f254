#pragma once
// The look of a body's orbit line that the body itself drives: the drawing
// styles, the colour sets by body kind (default, hovered, selected), and the
// interface through which a body sets colour, style and the forced
// visibility of hover and selection on its line.

#include "control/scene/ObjectViewUpdater.h"
#include "platform/math/Color.h"

namespace CaelixControl {

enum class OrbitalLineGraphicsType : int { Orbital = 0, OrbitalSelected = 1, Trajectory = 2 };

struct OrbitalLineColorSet {
    Plat::Color def;
    Plat::Color over;
    Plat::Color sel;

    // Hover wins over selection.
    const Plat::Color& Get(bool isOver, bool isSel) const { return isOver ? over : (isSel ? sel : def); }

    static const OrbitalLineColorSet LineColorPlanets;
    static const OrbitalLineColorSet LineColorDwarfs;
    static const OrbitalLineColorSet LineColorComets;
};

// Implemented by the orbit line on the body's object (a change-driven
// scene object).
class OrbitalLineLook : public ObjectViewUpdater {
public:
    ~OrbitalLineLook() override = default;

    virtual OrbitalLineGraphicsType GetGraphicsType() const = 0;
    virtual void SetGraphicsType(OrbitalLineGraphicsType type) = 0;
    virtual void SetColor(const Plat::Color& color) = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetActiveForceFromSelected(bool force) = 0;
};

}  // namespace CaelixControl
