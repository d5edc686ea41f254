#pragma once
// Caelix::VR::UI::VRPointerGraphics: the gaze pointer at the centre of the
// eye view: a dot that grows into a ring while a world-space button is
// under the pointer (eased, 0.25 s each way), with progress fills showing
// the gaze dwell (each fill shows its share of the progress). The dot shows
// while the shape is at or below 0.1, the ring above it. Shown and hidden
// through the opener on the same object. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Texture2D.h"
#include "platform/math/Vector3.h"
#include "ui/base/EaseOne.h"

#include <vector>

namespace Plat {
class Image;
class Transform;
}  // namespace Plat
namespace Caelix::UI {
class UITweenOpener;
}

namespace Caelix::VR::UI {

class VRPointerGraphics : public Plat::Behaviour {
public:
    Plat::Ref<Plat::Image> imageDot;
    Plat::Ref<Plat::Transform> imageCircHolder;
    Plat::Ref<Plat::Image> imageCirc;
    std::vector<Plat::Ref<Plat::Image>> imagesCircProgress;
    Plat::Vector3 imageScale_onDot{1.0f, 1.0f, 1.0f};
    Plat::Vector3 imageScale_onCirc{1.0f, 1.0f, 1.0f};
    float circPercent = 0.0f;
    float circProgress = 0.0f;
    ::EaseOne::Ease easeToCirc = ::EaseOne::Ease::OutSine;
    ::EaseOne::Ease easeFromCirc = ::EaseOne::Ease::InSine;
    float durationToCirc = 0.25f;
    float durationFromCirc = 0.25f;
    Plat::Ref<Caelix::UI::UITweenOpener> tweenOpener;
    bool initDone = false;
    // Textures made for the images above; given back to the device when
    // the pointer is destroyed.
    std::vector<Plat::Texture2DRef> ownedTextures;

    void Show();
    void Hide();
    void HideImmediate();
    void SetCircPercent(float value);
    void SetCircProgress(float value);

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Init();
    void Clear();
    void RedrawShape();
    void RedrawProgress();
};

}  // namespace Caelix::VR::UI
