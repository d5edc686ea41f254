#pragma once
// Caelix::VR::UI::VRUIBackground: the dimming background behind the stereo
// edition's screens and the click area beside them. Its images keep the
// alpha they had at Init, times the opacity. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <vector>

namespace Plat {
class FieldList;
class Image;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::VR::UI {

class VRUIBackground : public Plat::Behaviour {
public:
    std::function<void()> onClick;
    float opacity = 1.0f;
    Plat::Ref<Caelix::UI::UIButton> _button;
    std::vector<Plat::Ref<Plat::Image>> images;
    std::vector<float> originalImageAlphas;

    // The button on the same object (looked up on first use), or null.
    Caelix::UI::UIButton* button();
    void Init();
    // The button on or off, and whether the image on this object catches
    // pointer casts.
    void EnableButton(bool enable);
    void SetOpacity(float value);
    float GetOpacity() const { return opacity; }

    static void Describe(Plat::FieldList& fields);

private:
    bool lookedUp_ = false;
};

}  // namespace Caelix::VR::UI
