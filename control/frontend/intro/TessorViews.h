#pragma once
// The two views of the cube-satellite scene. ViewTessor_Orbit is a
// planet-system view of the Earth whose cameras fly from the cube's close-up
// (zoom 0: the model seen from 3 cube sizes) over the whole cube with its
// orbit (0.3) out to the Earth with the orbit (1); it shows the model up to
// 0.3 and the far mark beyond, the orbit line and the marker from 0.3 on.
// ViewTessor_Nightsky is the night sky with the constellations and the
// cube's marker and edge pointer. Main thread only.

#include "control/views/ViewNightsky.h"
#include "control/views/ViewPlanetSystem.h"
#include "platform/core/Ref.h"

namespace CaelixControl {

class TessorObject;
class TessorSelMarker;
class TessorSelPointer;

class ViewTessor_Orbit : public ViewPlanetSystem {
public:
    static constexpr const char* ID = "tessorOrbit";
    // The zoom's step per wheel notch or key press.
    static constexpr float ZoomStep = 0.05f;
    // The cube's own scale in the scene (Earth radii across).
    static constexpr float CubeScale = 0.01f;

    ViewTessor_Orbit() : ViewPlanetSystem(ID) {}

    Plat::Ref<TessorObject> Tessor;
    Plat::Ref<TessorSelMarker> Marker;
    // A soft light from the observer's side on the cube's model, so that its
    // night side still shows its shape.
    Plat::Ref<Plat::Light> cubeFill;

    // The cameras of the current zoom (public for tests that step it).
    void UpdateView() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool earthPlaced_ = false;
};

class ViewTessor_Nightsky : public ViewNightsky {
public:
    static constexpr const char* ID = "tessorNightsky";
    ViewTessor_Nightsky() : ViewNightsky(ID) {}

    Plat::Ref<TessorObject> Tessor;
    Plat::Ref<TessorSelPointer> Pointer;
    Plat::Ref<TessorSelMarker> Marker;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The sky's own step, then the cube placed beside the observer's Earth
    // at the sky's scale (the Earth's radius there being the observer's
    // distance from its centre).
    void LateUpdate() override;
};

}  // namespace CaelixControl
