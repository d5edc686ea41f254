#pragma once
// The Control front end's sky in its main scene: the star list made from the
// build's star catalogue, a star camera at the Sun that turns with the view
// camera and draws first, the star field and the constellation figures on
// their own layer ("ControlStars"), all reached through the hub's `stars`.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Camera.h"

#include <string>

namespace Plat {
class Scene;
}

namespace CaelixControl {

class SCStars;

// The layer of the star objects and the star camera's only layer.
int ControlStarsLayer();

// The star camera's follower: each frame it takes the rotation and the field
// of view of `target` (a view's camera), staying at the origin of the star
// frame. The views that drive the star camera themselves leave it unset.
class StarsCameraFollow : public Plat::Behaviour {
public:
    Plat::Ref<Plat::Camera> target;

protected:
    void Update() override;
};

// Builds the sky under the hub (Control::A, which must exist): loads the star
// list from `cataloguePath` (the main front end's catalogue when empty),
// makes the star camera (the hub's Camera_Stars) and turns `viewCamera` into
// one that draws over it (depth clear, without the star layer), then the
// star field and the constellation figures. A catalogue that does not read
// is logged by its loader; the sky then stays empty. Returns the holder.
SCStars* AddControlSky(Plat::Scene& scene, Plat::Camera& viewCamera, const std::string& cataloguePath = {});

}  // namespace CaelixControl
