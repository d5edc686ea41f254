#pragma once
// The preset records of the capture tool that films the editions: where a
// shot looks from, how fast its animations run and at which date, and the
// holders that keep a list of them with the engine and a screenshot
// capture. They hold data only; nothing of the running edition reads them.

#include "engine/ElementTarget.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "vr/content/VRPoints.h"

#include <functional>
#include <string>
#include <vector>

namespace Plat {
class Transform;
}

namespace Caelix {
class Engine;
}

namespace Caelix::VideoMaker {

struct Preset {
    std::string name;
    Element::Target focus;
    // The centre's offset from the focus (mantissa vector and exponent),
    // measured in the frame of a reference element and transform.
    Plat::Vector3 centerOffset;
    int centerOffsetSpace = 0;
    Element::Target centerOffsetReference;
    Plat::Ref<Plat::Transform> centerOffsetTransform;
    Plat::Vector3 viewPosition;
    int viewPositionSpace = 0;
    Plat::Quaternion viewRotation = Plat::Quaternion::identity;
    float orbitSpeed = 0.0f;
    float lookSpeed = 0.0f;
    float moveSpeed = 0.0f;
    int moveSpace = 0;
    float animationSpeed = 1.0f;
    // The shot's date as the clock's text form.
    std::string date;
    Plat::Ref<Engine> engine;
};

// A preset list with its engine and a screenshot capture.
template <class P>
struct ControlGeneric {
    std::vector<P> presets;
    Plat::Ref<Engine> engine;
    // Writes the current picture to the file; false when it could not.
    std::function<bool(const std::string& path)> screenshot;
};

struct ControlBase : ControlGeneric<Preset> {};
struct VideoMaker : ControlBase {};

}  // namespace Caelix::VideoMaker

namespace Caelix::VR {

// A capture preset of the stereo edition: a shot at one of its viewpoints.
struct VRPreset : VideoMaker::Preset {
    VRPoints::VRPointType pointType = VRPoints::VRPointType::None;
};

struct VRControlBase : VideoMaker::ControlGeneric<VRPreset> {};
struct VRVideoMaker : VRControlBase {};

}  // namespace Caelix::VR
