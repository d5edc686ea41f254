#pragma once
// Caelix::ProxyProject::ProxyProjectEngine: the minimal engine of the proxy
// edition. It shows one element (`baseElement`): its set-up always starts,
// its start puts the view and the scene into the fixed state of the edition,
// and each frame it stands the base element upright on its sphere before
// the core step (location check, clock, view update). No change gate.

#include "engine/Engine.h"

namespace Caelix::ProxyProject {

class ProxyProjectEngine : public Engine {
public:
    // The one element of the edition (set in the scene).
    Plat::Ref<Element> baseElement;

    void InitEngine(bool start) override;
    void StartEngine() override;
    // Focus on the base element (with its rotation), the camera three radii
    // out and 30 degrees up, the clock on real time, orbit paths off, deep-sky
    // objects and dwarf, comet and spacecraft bodies disabled; every add-on
    // off but the orbit interaction and the ground grid; no star particles,
    // constellations or star picking.
    void ResetDefaultOptions();
    static constexpr float GroundGridOffsetRatio = 0.15f;

    static void Describe(Plat::FieldList& fields);

protected:
    void Update() override;

private:
    bool firstFrameDone_ = false;
};

}  // namespace Caelix::ProxyProject
