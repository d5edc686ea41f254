#pragma once
// Caelix::VR::VRRotation: in the stereo mode the head turns the view. Each
// frame it reads the display layer's centre-eye rotation and writes it into
// the view target's rotation, in the way the stereo engine chooses
// (rotationMode): Override replaces the view rotation by the head rotation;
// OverrideWithCompass replaces it by the head rotation turned about the up
// axis so that the phone's compass north and the sky's north agree;
// Append adds each frame's change of head rotation to the view rotation;
// None leaves it. With the display off nothing is written.
//
// The north offset is the running circular mean (AverageAngle) of
// normalize180(compass yaw - head yaw) over up to 1000 samples, one per
// stereo frame until full, then only at the compass-aligned viewpoint.
// Angles are degrees (Euler angles of the left-handed, y-up frame). Lives on
// the scene object of the device-orientation driver. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"

#include <functional>
#include <memory>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix {
class CameraDeviceOrientation;
}

namespace Caelix::VR {

class VRRotation : public Plat::Behaviour {
public:
    enum class RotationMode : int { None = 0, Override = 1, OverrideWithCompass = 2, Append = 3 };

    // A running mean of angles on the circle.
    class AverageAngle {
    public:
        static constexpr int CountMax = 1000;
        // The current mean, degrees in [-180, 180].
        float angle = 0.0f;
        // The samples, oldest first.
        std::vector<float> angles;

        // Adds a sample (dropping the oldest when CountMax are held) and
        // recomputes the mean: the first sample, then each further sample i
        // (its index in the list) pulls the mean by normalize180(sample -
        // mean) / (i + 1), so samples on both sides of +-180 average along
        // the shorter way; the result is folded into [-180, 180].
        void Frame(float sample);
        bool IsCountMax() const { return static_cast<int>(angles.size()) >= CountMax; }
        // Adds the delta to every sample and recomputes; nothing when empty.
        void AppendAngle(float delta);

    private:
        void Recompute();
    };

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<CameraDeviceOrientation> _cameraOrientation;
    RotationMode rotationMode = RotationMode::None;
    // The centre-eye rotation read in the latest frame.
    Plat::Quaternion vrRotation = Plat::Quaternion::identity;
    // The next stereo frame takes its own head rotation as the previous one.
    bool resetRotation = true;
    std::unique_ptr<AverageAngle> vrToCompassAngleAverage;
    // A yaw (degrees) put on top of the head rotation in the override modes.
    float appendViewRotationYToVRRotation = 0.0f;
    // Installed by the viewpoints; nothing here raises it.
    std::function<void()> onRecenter;
    bool initDone = false;

    VRRotation();
    ~VRRotation() override;

    // The device-orientation driver on the same object, looked up on first
    // use (its input's smoothing is then switched off); null when none.
    CameraDeviceOrientation* cameraOrientation();

    // Once per frame, by the stereo engine: may overwrite viewRotation.
    void Frame(Plat::Quaternion& viewRotation);
    // The yaw of the rotation becomes the extra yaw of the override modes.
    void SetCurrentViewRotationYAsDefault(const Plat::Quaternion& rotation);
    void ClearDefaultViewRotationY() { appendViewRotationYToVRRotation = 0.0f; }

    static void Describe(Plat::FieldList& fields);

private:
    void Init();
    void AddCompassSample();
    bool lookedUp_ = false;
};

}  // namespace Caelix::VR
