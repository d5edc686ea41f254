#pragma once
// Caelix::ModelParticle: the camera-facing quad that stands for a distant
// body or a star. The body places it (local position, rotation facing the
// group camera) and sets `scale`; FinalizeTransform then sizes it from its
// distance to the camera, the display density and `scale`, never below
// `minSizePX` pixels tall. Stars size it through their magnitude companion
// instead (apparent magnitude from `absMag` at the distance).
//
// The quad mesh itself is drawn by a renderer on the same object (see
// render/). A NaN or infinite distance leaves the scale as it was.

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

    // Brightness of a star-like particle: absolute magnitude, and the atlas
    // cell and size chosen from the apparent magnitude.
    class ModelParticleMagnitude {
    public:
        float absMag = std::nanf("");
        // Atlas cell (0..15, brightest first) chosen by the last
        // FinalizeTransform; -1 before.
        int cell = -1;
        // Apparent magnitude at the distance (distance in metres x 10^space).
        static float ApparentMagnitude(float absMag, const MDist& distance);
        void FinalizeTransform(ModelParticle& particle, View& view, const MSpace& distance, int space);
    };

    TextureType textureType = TextureType::Single;
    float scale = 1.0f;
    // Height in pixels of a quad with scale 1, and the least height drawn.
    float sizePX = 6.0f;
    float minSizePX = 2.0f;

    ModelParticleMagnitude& magnitude() { return magnitude_; }

    // Sizes the quad for its distance to the view's camera (scene origin).
    virtual void FinalizeTransform(View& view);
    // Sets the quad's local scale so that it is `pixels` tall at distance d
    // (scene units) under the view's camera.
    void ApplyPixelSize(View& view, float distance, float pixels);

    static void Describe(Plat::FieldList& fields);

private:
    ModelParticleMagnitude magnitude_;
};

}  // namespace Caelix
