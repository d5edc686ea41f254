#pragma once
// Plat::XRDisplay: the head-mounted stereo display layer, as far as the
// desktop has one. One device is offered, "cardboard": a viewer that draws
// both eyes side by side on the screen (in a window and offscreen). A device
// is loaded by name, which completes on a later frame (LoadDeviceByName);
// the stereo display is then switched on or off. While it is on:
//   - every screen camera draws twice, once per eye, into the two halves of
//     the screen, each eye moved by half the eye separation along the
//     camera's x axis (Graphics::stereo);
//   - the eye texture is one half of the screen (eyeTextureWidth/Height);
//   - the head pose (centre-eye rotation) comes from the scripted pose
//     source when one is set (tests), else from the mouse dragged with the
//     right button held and the arrow keys (a window); Frame writes it into
//     the local rotation of every screen camera, as a tracked head would, and
//     gives the cameras their own rotations back when the display goes off.
// Positional tracking is a flag only: a rotation-only viewer has no
// position to track.
//
// Test switches: testUnsupported (the device list is empty: "cardboard" is
// not supported and never loads) and testNeverLoads (loads are accepted but
// never complete).
//
// Angles are degrees; sizes are pixels. Frame is called once per frame by
// the host after the input step. Main thread only.

#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Plat {

class Camera;

class XRDisplay {
public:
    // The name of the side-by-side viewer.
    static constexpr const char* Cardboard = "cardboard";
    // Head turn per pixel of a right-button mouse drag, and per second of a
    // held arrow key; the pitch stays within +-89.
    static constexpr float DragDegreesPerPixel = 0.25f;
    static constexpr float KeyDegreesPerSecond = 90.0f;
    static constexpr float MaxPitch = 89.0f;

    // Whether the stereo display is on.
    static bool enabled() { return enabled_; }
    // Switching on without a loaded device is refused (stays off, false).
    static bool SetEnabled(bool on);
    // Names of the devices this platform can load: "cardboard", none with
    // testUnsupported.
    static const std::vector<std::string>& supportedDevices();
    static bool IsSupported(std::string_view name);
    // Name of the loaded device; empty when none is loaded. A load asked for
    // in an earlier frame completes when this is read.
    static const std::string& loadedDeviceName();
    // Asks for the device of that name; it is loaded from the next frame on
    // (a supported name, and testNeverLoads off). An unsupported name is
    // logged and loads nothing; the device loaded before stays loaded until
    // the new one arrives. An empty name unloads at once (and switches off).
    static void LoadDeviceByName(std::string_view name);
    // Loads a device at once (tests); an empty name unloads (and switches off).
    static void LoadDevice(std::string_view name);
    // A load asked for has not completed yet.
    static bool loadPending() { return pending_; }
    static bool positionalTracking() { return positionalTracking_; }
    static void positionalTracking(bool on) { positionalTracking_ = on; }
    static const Quaternion& centerEyeRotation() { return centerEyeRotation_; }
    static void centerEyeRotation(const Quaternion& rotation) { centerEyeRotation_ = rotation; }
    // Size of one eye's image: half the screen while on, 0 x 0 without a
    // device.
    static int eyeTextureWidth() { return eyeTextureWidth_; }
    static int eyeTextureHeight() { return eyeTextureHeight_; }
    // Negative sizes are stored as 0 (Frame sets the size while on).
    static void SetEyeTextureSize(int width, int height);
    // Distance between the eyes in camera-local units (0.064 by default).
    static float eyeSeparation();
    static void eyeSeparation(float value);

    // The head pose read by Frame instead of the mouse and keys while set
    // (tests script the head with it); an empty function clears it.
    static void SetPoseSource(std::function<Quaternion()> source) { poseSource_ = std::move(source); }
    // The head's yaw and pitch from the mouse and keys (degrees).
    static float inputYaw() { return yaw_; }
    static float inputPitch() { return pitch_; }

    // Once per frame (the host, after input): completes a load, and while on
    // reads the head pose, sets the eye size and turns the screen cameras.
    static void Frame(float deltaSeconds);

    static inline bool testUnsupported = false;
    static inline bool testNeverLoads = false;

    // Off, no device, identity rotation, tracking on, zero eye size, no pose
    // source, test switches off.
    static void Reset();

private:
    static void CompletePendingLoad();
    static void ReadInputPose(float deltaSeconds);
    static void TurnCameras();
    static void RestoreCameras();

    static inline bool enabled_ = false;
    static inline bool positionalTracking_ = true;
    static inline std::string loadedDeviceName_;
    static inline std::string pendingName_;
    static inline bool pending_ = false;
    static inline long long pendingFrame_ = -1;
    static inline Quaternion centerEyeRotation_ = Quaternion::identity;
    static inline int eyeTextureWidth_ = 0;
    static inline int eyeTextureHeight_ = 0;
    static inline float yaw_ = 0.0f;
    static inline float pitch_ = 0.0f;
    static inline std::function<Quaternion()> poseSource_;
    // The screen cameras turned by the head and their own local rotations.
    static inline std::vector<std::pair<Ref<Camera>, Quaternion>> turned_;
};

}  // namespace Plat
