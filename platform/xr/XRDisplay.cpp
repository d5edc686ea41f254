/*
 * Loads a stereo viewer by name, switches the stereo display on or off and, while it is on, turns
 * the screen cameras with the head. A load request stores a name and a frame number, and completes
 * in a later frame when Frame runs or the loaded name is read. Switching on needs a loaded device.
 * Each camera's own rotation is saved before its first turn and put back on switching off or on a
 * reset.
 */
#include "platform/xr/XRDisplay.h"

#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace Plat {

namespace {
// The cameras enabled right now (reused, so the steady frame does not allocate).
std::vector<Camera*>& CameraList()
{
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

const std::vector<std::string>& XRDisplay::supportedDevices()
{
    // Both lists are static because a reference is returned; the test switch may change between
    // calls.
    static const std::vector<std::string> cardboard{Cardboard};
    static const std::vector<std::string> none;
    return testUnsupported ? none : cardboard;
}

bool XRDisplay::IsSupported(std::string_view name)
{
    for (const std::string& device : supportedDevices()) {
        if (device == name) return true;
    }
    return false;
}

void XRDisplay::CompletePendingLoad()
{
    // A request made in frame 10 stays pending for all of frame 10 and can complete from frame 11.
    if (!pending_ || testNeverLoads || Time::frameCount() <= pendingFrame_) return;
    // Cleared before the support check, so a name no longer supported is dropped once and the
    // earlier device stays loaded.
    pending_ = false;
    if (!IsSupported(pendingName_)) return;
    loadedDeviceName_ = pendingName_;
    Log::Info("[XR] Device [{}] loaded", loadedDeviceName_);
}

const std::string& XRDisplay::loadedDeviceName()
{
    CompletePendingLoad();
    return loadedDeviceName_;
}

void XRDisplay::LoadDeviceByName(std::string_view name)
{
    if (name.empty()) {
        LoadDevice(name);
        return;
    }
    if (!IsSupported(name)) {
        Log::Error("[XR] Device [{}] is not supported: nothing loaded", name);
        // A refused name also cancels an earlier request still waiting.
        pending_ = false;
        return;
    }
    pendingName_.assign(name);
    pending_ = true;
    pendingFrame_ = Time::frameCount();
}

void XRDisplay::LoadDevice(std::string_view name)
{
    // Without this, an older request could complete later and replace the device set here.
    pending_ = false;
    loadedDeviceName_.assign(name);
    if (loadedDeviceName_.empty()) SetEnabled(false);
}

bool XRDisplay::SetEnabled(bool on)
{
    // Reading through the accessor completes a load that is due, so switching on need not wait for
    // Frame.
    if (on && loadedDeviceName().empty()) return false;
    if (on == enabled_) return true;
    enabled_ = on;
    Graphics::stereo().on = on;
    if (on) {
        SetEyeTextureSize(std::max(1, Screen::width() / 2), Screen::height());
        // Applies the last known head rotation at once, before the next Frame.
        TurnCameras();
    } else {
        RestoreCameras();
    }
    Redraw::Request();
    return true;
}

void XRDisplay::SetEyeTextureSize(int width, int height)
{
    eyeTextureWidth_ = width > 0 ? width : 0;
    eyeTextureHeight_ = height > 0 ? height : 0;
}

float XRDisplay::eyeSeparation() { return Graphics::stereo().eyeSeparation; }

void XRDisplay::eyeSeparation(float value)
{
    if (!std::isfinite(value) || value < 0.0f) {
        Log::Error("[XR] Eye separation [{}] must be a finite distance of 0 or more; ignored", value);
        return;
    }
    Graphics::stereo().eyeSeparation = value;
}

void XRDisplay::ReadInputPose(float deltaSeconds)
{
    float yaw = yaw_;
    float pitch = pitch_;
    static Vector2 lastMouse;
    const Vector2 mouse = Input::mousePosition();
    // The frame of the press is skipped, so mouse movement from before it adds no turn.
    if (Input::GetMouseButton(1) && !Input::GetMouseButtonDown(1)) {
        // Screen y grows upwards: dragging up looks up (a smaller pitch).
        yaw += (mouse.x - lastMouse.x) * DragDegreesPerPixel;
        pitch -= (mouse.y - lastMouse.y) * DragDegreesPerPixel;
    }
    lastMouse = mouse;
    // A negative or non-finite time step counts as 0; 1/60 s gives 1.5 degrees.
    const float step = KeyDegreesPerSecond * (std::isfinite(deltaSeconds) ? std::max(0.0f, deltaSeconds) : 0.0f);
    if (Input::GetKey(KeyCode::LeftArrow)) yaw -= step;
    if (Input::GetKey(KeyCode::RightArrow)) yaw += step;
    if (Input::GetKey(KeyCode::UpArrow)) pitch -= step;
    if (Input::GetKey(KeyCode::DownArrow)) pitch += step;
    if (!std::isfinite(yaw) || !std::isfinite(pitch)) return;
    // Wraps the yaw into -180 to 180, so 190 becomes -170.
    yaw = std::remainder(yaw, 360.0f);
    pitch = std::clamp(pitch, -MaxPitch, MaxPitch);
    // An unchanged pose asks for no redraw and leaves a rotation set through centerEyeRotation in
    // place.
    if (yaw == yaw_ && pitch == pitch_) return;
    yaw_ = yaw;
    pitch_ = pitch;
    centerEyeRotation_ = Quaternion::Euler(pitch_, yaw_, 0.0f);
    Redraw::Request();
}

void XRDisplay::TurnCameras()
{
    std::vector<Camera*>& cameras = CameraList();
    Camera::GetAllCameras(cameras);
    for (Camera* camera : cameras) {
        if (camera->targetTexture) continue;
        bool known = false;
        // The rotation is saved only on the first turn; saving it again would store the head's
        // rotation as the camera's own.
        for (const auto& entry : turned_) known = known || entry.first.get() == camera;
        if (!known) turned_.emplace_back(Ref<Camera>(camera), camera->transform().localRotation());
        camera->transform().localRotation(centerEyeRotation_);
    }
}

void XRDisplay::RestoreCameras()
{
    for (auto& [ref, rotation] : turned_) {
        // A reference that no longer yields a camera is skipped.
        if (Camera* camera = ref.get()) camera->transform().localRotation(rotation);
    }
    turned_.clear();
}

void XRDisplay::Frame(float deltaSeconds)
{
    CompletePendingLoad();
    // Loads complete even while the display is off, since switching on depends on them.
    if (!enabled_) return;
    if (poseSource_) {
        centerEyeRotation_ = poseSource_();
    } else {
        ReadInputPose(deltaSeconds);
    }
    // Set again each frame to follow the screen: a change to 1000 x 500 gives an eye of 500 x 500.
    SetEyeTextureSize(std::max(1, Screen::width() / 2), Screen::height());
    // Repeated each frame so that cameras enabled since the last one are saved and turned too.
    TurnCameras();
}

void XRDisplay::Reset()
{
    // The flags below are written directly, without SetEnabled, so the cameras must be given their
    // rotations back here. The eye separation keeps its value.
    RestoreCameras();
    enabled_ = false;
    Graphics::stereo().on = false;
    positionalTracking_ = true;
    loadedDeviceName_.clear();
    pendingName_.clear();
    pending_ = false;
    pendingFrame_ = -1;
    centerEyeRotation_ = Quaternion::identity;
    eyeTextureWidth_ = 0;
    eyeTextureHeight_ = 0;
    yaw_ = 0.0f;
    pitch_ = 0.0f;
    poseSource_ = nullptr;
    testUnsupported = false;
    testNeverLoads = false;
}

}  // namespace Plat
