#pragma once
// Plat::Host: the desktop program's frame loop. Run opens a GL window (or
// runs offscreen, see GlWindow), makes the OpenGL device current, reads
// input from SDL, and steps the scene frame by frame:
//
//   clock (Scene::BeginFrame), Input::BeginFrame, onFrame, the scene's
//   updates (Scene::RunUpdates), Graphics::RenderFrame, read-back (offscreen:
//   PNG and onFramePixels), Present, the end-of-frame step (Scene::EndFrame).
//
// It stops after frameCount frames (when above 0), when the window is closed,
// or when onFrame asks. Offscreen runs write each frame into outputFolder as
// "frame_00000.png", "frame_00001.png", ... when a folder is given (made if
// missing); frame times are then fixed (frameSeconds, 1/60 s by default),
// and frameCount 0 means one frame. Screen::SetResolution follows the
// drawable size.
//
// Run returns 0 after a normal end and 1 when no window, context or device
// could be made (logged). onStop runs before the device goes, so resources
// made on it can be released. Main thread only; one Run at a time.

#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/GlWindow.h"

#include <functional>
#include <string>

namespace Plat {

class Scene;

struct HostOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Caelix";
    HostMode mode = HostMode::Auto;
    bool vsync = true;
    // Frames to run; 0: until the window closes (offscreen: one frame).
    int frameCount = 0;
    // Fixed frame time in seconds; 0: measured in a window, 1/60 offscreen.
    double frameSeconds = 0.0;
    // Offscreen only: folder for the PNG frames; "" writes none.
    std::string outputFolder;
    // The scene stepped; null: Scene::Current().
    Scene* scene = nullptr;

    // Once the device is current, before the first frame.
    std::function<void(Scene&)> onStart;
    // Every frame after input, before the updates; false ends the run after
    // this frame.
    std::function<bool(Scene&, int frame)> onFrame;
    // Offscreen only: the rendered frame, rows bottom to top.
    std::function<void(int frame, const ImageData& pixels)> onFramePixels;
    // After the last frame, while the device is still current.
    std::function<void(Scene&)> onStop;
};

class Host {
public:
    static int Run(const HostOptions& options);
    // The path of an offscreen frame: "<folder>/frame_00042.png".
    static std::string FramePath(const std::string& folder, int frame);
};

}  // namespace Plat
