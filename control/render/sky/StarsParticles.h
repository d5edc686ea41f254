#pragma once
// CaelixControl::StarsParticles: the Control front end's star field, one
// sprite per star of the star list (StarsList) up to its star count limit,
// drawn as one points mesh in one batch (shader Caelix/StarSprite with the
// main front end's star atlas).
//
// The sprites stay at their stars' star-frame positions (parsecs) in the
// object's own space; what a redraw recomputes is their sizes: a star's
// size eases from its brightness factor (times a camera distance term) up
// to 14 screen pixels for near stars, and never drops below one pixel. A
// redraw runs only when the camera, the object, the limit or the Sun switch
// changed (ObjectViewUpdater); with the camera at the Sun (the origin) sizes
// do not depend on where it looks, so turning the camera redraws nothing
// but the first time. The Sun's sprite (key 0) is hidden unless ShowSun.
//
// Colours follow each star's B-V index (the main front end's star colours).
// The arrays are resized in place when the limit changes; a redraw
// allocates nothing. Main thread only.

#include "control/scene/ObjectViewUpdater.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"

namespace Plat {
class MeshRenderer;
}

namespace CaelixControl {

class StarsParticles : public ObjectViewUpdater {
public:
    // The largest size of a star in screen pixels.
    static constexpr float kMaxPixels = 14.0f;

    StarsParticles() = default;
    ~StarsParticles() override = default;

    bool updateSizes = false;
    bool showSun = false;

    void ShowSun(bool show);
    float opacity() const { return _opacity; }
    // The tint alpha becomes the material's first alpha times `value`.
    void opacity(float value);

    // Resizes the sprites to the current star count limit, keeping the
    // existing ones; the next redraw sizes them all.
    void CreateParticles();

    // The sprites: one per drawn star.
    int particleCount() const { return static_cast<int>(data_.vertices.size()); }
    // The full size (world units of the object's space) of sprite i.
    float startSize(int i) const { return 2.0f * data_.uv[static_cast<std::size_t>(i)].y; }
    const Plat::MeshData& meshData() const { return data_; }
    // Mesh uploads done (creation and refills).
    long long uploadCount() const { return uploads_; }

    // The redraw now, whatever changed (benchmarks and tests).
    void Redraw() { UpdateOnChange(); }

protected:
    void LateUpdate() override;
    void UpdateOnChange() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Upload();
    void ApplyTint();

    float _opacityOriginal = -1.0f;
    float _opacity = 1.0f;
    Plat::MeshData data_;
    Plat::MeshHandle mesh_;
    Plat::MaterialHandle material_;
    Plat::TextureHandle atlas_;
    Plat::Ref<Plat::MeshRenderer> renderer_;
    long long uploads_ = 0;
    bool created_ = false;
};

}  // namespace CaelixControl
