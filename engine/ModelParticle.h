#pragma once
// Caelix::ModelParticle: the camera-facing quad that stands for a distant
// body or a star. The body places it (local position, rotation facing the
// group camera, which turns the quad towards the viewer) and sets `scale`;
// FinalizeTransform then sizes it so that its angular size stays fixed:
// `quadSizeDef` of the view height under a 60-degree field of view, times
// `scale` and the display density, never below `quadSizeMin` (same units,
// when above 0) nor below `minSizePX` pixels of the current view.
//
// Star-like quads are sized and brightened by their magnitude companion
// instead: the apparent magnitude at the distance chooses the brightness
// step (`cell`, 0 brightest .. 15 faintest, of the 4 x 4 brightness atlas)
// and makes bright quads larger in a wide view.
//
// The quad mesh itself is drawn by a renderer deriving from this class (see
// render/), which OnQuadFinalized tells after each sizing. A NaN, infinite or
// zero distance leaves the scale as it was.

#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <cmath>

namespace Plat {
class FieldList;
}

namespace Caelix {

class View;

class ModelParticle : public Plat::Behaviour {
public:
    enum class TextureType : int { Single = 0, Grid4x4 = 1 };

    // Height of a quad of scale 1 as a fraction of the view height under a
    // 60-degree field of view, before the display density.
    static constexpr float quadSizeDef = 0.014f;

    // Brightness of a star-like quad from its absolute magnitude.
    class ModelParticleMagnitude {
    public:
        static constexpr float AppMagMinScale = 0.3f;
        static constexpr float AppMagDefScale = 1.0f;
        static constexpr float AppMagDelScale = 0.7f;
        static constexpr float AppMagInvMin = -7.0f;
        static constexpr float AppMagInvDel = 8.0f;

        // Absolute magnitude; NaN: no magnitude (the quad is sized plainly).
        float absMag = std::nanf("");
        // Least brightness step shown, 0..1 (stored back clamped).
        float minBrightness = 0.0f;

        // Apparent magnitude at the distance (metres x 10^exponent); -inf at
        // distance 0, NaN for NaN input.
        static float ApparentMagnitude(float absMag, const MDist& distance);
        // Chooses the brightness step and sizes the quad; `distance` is the
        // quad's distance from the viewer (its view position), `space` the
        // exponent of the view group it is drawn in.
        void FinalizeTransform(ModelParticle& particle, View& view, const MSpace& distance, int space);
    };

    TextureType textureType = TextureType::Single;
    float scale = 1.0f;
    // Lower bound of the size in units of quadSizeDef; used when above 0.
    float quadSizeMin = 0.0f;
    // Least height in pixels of the current view; used when above 0.
    float minSizePX = 2.0f;

    // Brightness step shown: 0 (brightest) .. 15 (faintest); a plain quad
    // shows step 0.
    int cell = 0;

    ModelParticleMagnitude& magnitude() { return magnitude_; }

    // Sizes a quad without magnitude from its world distance to the camera
    // of its group (the group's origin) and shows brightness step 0.
    virtual void FinalizeTransform(View& view);

    // The step of a brightness: floor(clamp01(1 - brightness) x 15); 1 or
    // more gives 0, 0 or less (and NaN) gives 15.
    static int CellFromBrightness(float brightness);
    // The brightness a step stands for (1 at step 0 down to 0 at step 15).
    static float BrightnessOfCell(int cell);

    static void Describe(Plat::FieldList& fields);

protected:
    // After each sizing (scale and cell set); the renderer updates its draw.
    virtual void OnQuadFinalized() {}

private:
    // Applies a size (world units) with the pixel floor; false when the size
    // is not a finite positive number (then nothing changes).
    bool ApplySize(View& view, float size, float distance);

    ModelParticleMagnitude magnitude_;
};

}  // namespace Caelix
