#pragma once
// Caelix::DeepSpace::DSOField: the deep-sky objects of the catalogue beyond
// the Messier list (about 13,850 galaxies, clusters and nebulae), drawn as
// one points mesh in one draw the way the star field is, instead of one
// scene element each (which the view would walk every frame). An element
// beside the Sun: each object is a screen-facing sprite of the star atlas's
// widest cell at the typical distance of its kind (the catalogue publishes
// distances for the Messier objects only), in the ecliptic frame, in units
// of 1e16 m; its sprite is the object's apparent size, at least
// kMinHalfSizeArcmin across each way so the faint small galaxies still show,
// its colour follows its kind and its strength its magnitude. Dark nebulae
// are left out. The catalogue is read on a worker when the element wakes;
// the mesh is made once, when it and a device are there, and never touched
// again. Like the Messier pictures it is the sky seen from the Sun, fading
// out as the camera leaves the solar neighbourhood. `shown` switches it (the
// deep-sky enabler sets it from the deep-sky setting). Main thread only (the
// worker touches no scene object).

#include "engine/Element.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Color.h"
#include "platform/core/Ref.h"
#include "sky/DSOCatalogue.h"

#include <future>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
class MeshRenderer;
}  // namespace Plat

namespace Caelix::DeepSpace {

class DSOField : public Element {
public:
    // The smallest half-size of a sprite, arc minutes (about two pixels
    // across at a 60 degree view on a 720 pixel screen).
    static constexpr float kMinHalfSizeArcmin = 6.0f;

    // Shown (the deep-sky setting).
    bool shown = true;
    // Strength of every sprite (tint of the material), 0..1.
    float brightness = 1.0f;

    // The mesh of these records: one point per object without a Messier
    // number that is not a dark nebula (uv.x the atlas cell, uv.y the
    // half-size, colour by kind with the strength in alpha). Sets the
    // nearest and farthest distance.
    void BuildMesh(const std::vector<DSORecord>& records, Plat::MeshData& mesh);
    // Colour of a kind's sprites (alpha 1).
    static Plat::Color KindColor(DSOType kind);
    // Strength of an object of an apparent magnitude (NaN: unknown), 0..1.
    static float Strength(float appMag);

    // Objects in the mesh (0 until it is made).
    int objectCount() const { return objectCount_; }
    // Waits until the catalogue is read (tests).
    void WaitLoaded()
    {
        if (pending_.valid()) pending_.wait();
    }
    Plat::MeshRenderer* renderer() const { return renderer_.get(); }

    bool UpdateViewNearFar(View& view) override;
    void FinalizeView() override;
    void UpdateViewDistanceMax() override { _viewDistanceMax = MDist{}; }

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    void Release();

    std::future<std::vector<DSORecord>> pending_;
    bool done_ = false;
    int objectCount_ = 0;
    float nearest16_ = 0.0f;
    float farthest16_ = 0.0f;
    Plat::MeshHandle mesh_;
    Plat::MaterialHandle material_;
    Plat::TextureHandle atlas_;
    Plat::Ref<Plat::MeshRenderer> renderer_;
    float tint_ = -1.0f;
};

}  // namespace Caelix::DeepSpace
