#pragma once
// Plat::XRDisplay: the head-mounted stereo display layer, as far as the
// desktop has one. A device is loaded by name and the stereo display is then
// switched on or off; while it is on the scene is drawn once per eye and the
// eye texture has its own size. The desktop host has no stereo device: the
// display is off unless a test or a later host switches it on.
//
// Sizes are pixels. The centre-eye rotation is the tracked head rotation
// (identity without tracking). Main thread only.

#include "platform/math/Quaternion.h"

#include <string>
#include <string_view>

namespace Plat {

class XRDisplay {
public:
    // Whether the stereo display is on.
    static bool enabled() { return enabled_; }
    // Switching on without a loaded device is refused (stays off, false).
    static bool SetEnabled(bool on);
    // Name of the loaded device; empty when none is loaded.
    static const std::string& loadedDeviceName() { return loadedDeviceName_; }
    // Loads a device by name; an empty name unloads (and switches off).
    static void LoadDevice(std::string_view name);
    static bool positionalTracking() { return positionalTracking_; }
    static void positionalTracking(bool on) { positionalTracking_ = on; }
    static const Quaternion& centerEyeRotation() { return centerEyeRotation_; }
    static void centerEyeRotation(const Quaternion& rotation) { centerEyeRotation_ = rotation; }
    // Size of one eye's image; 0 x 0 without a device.
    static int eyeTextureWidth() { return eyeTextureWidth_; }
    static int eyeTextureHeight() { return eyeTextureHeight_; }
    // Negative sizes are stored as 0.
    static void SetEyeTextureSize(int width, int height);
    // Off, no device, identity rotation, tracking on, zero eye size.
    static void Reset();

private:
    static inline bool enabled_ = false;
    static inline bool positionalTracking_ = true;
    static inline std::string loadedDeviceName_;
    static inline Quaternion centerEyeRotation_ = Quaternion::identity;
    static inline int eyeTextureWidth_ = 0;
    static inline int eyeTextureHeight_ = 0;
};

}  // namespace Plat
