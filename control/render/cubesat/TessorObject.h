#pragma once
// CaelixControl::TessorObject: places the cube satellite's model, its far
// mark and its orbit line, and carries the states the cube-satellite screen
// switches: which form shows (the model close up, the quad far away),
// opened and the information shown. Redraw takes the clock's day number and
// the Earth's world position. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Plat {
class SceneObject;
class Transform;
}

namespace CaelixControl {

class TessorCalc;

class TessorObject : public Plat::Behaviour {
public:
    Plat::Ref<Plat::SceneObject> mesh;
    Plat::Ref<Plat::SceneObject> quad;
    Plat::Ref<TessorCalc> calc;
    // The orbit line's object (it stands at the Earth).
    Plat::Ref<Plat::SceneObject> orbit;
    Plat::Event<> OnCubeMesh;
    bool isMesh = true;
    bool isQuad = false;
    Plat::Event<> OnOpenCube;
    bool opened = false;
    Plat::Event<> OnShowInfo;
    bool infoShown = false;

    // The model when on, the quad when off; OnCubeMesh when the form changed.
    void SetActiveMesh(bool flag);
    void OpenCube(bool flag);
    void ShowInfo(bool flag);
    // Places the cube at the day number beside the Earth: the model takes
    // the cube's previous turn, then the cube turns to (90 - Lon) about up
    // times (180 - Lat - 60) about right.
    void Redraw(double dayNumber, const Plat::Vector3& earthWorld);
    // The cube's turn for an orbit position.
    static Plat::Quaternion TurnAt(float latDegrees, float lonDegrees);

    // The Earth's object the cube circles (its world position each redraw).
    Plat::Ref<Plat::Transform> earth;
    // A redraw at the hub clock's day number beside `earth` (nothing
    // without either); subscribed to the clock's date event while enabled.
    void UpdateDate();
    // Redraws counted (for tests and the still-frame check).
    int redraws = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace CaelixControl
