#pragma once
// Plat::Host: the desktop program's frame loop. Run opens a GL window (or
// runs offscreen, see GlWindow), makes the OpenGL device current, reads
// input from SDL, and steps the scene frame by frame:
//
//   clock (Scene::BeginFrame), Input::BeginFrame, the stereo display's step
//   (XRDisplay::Frame), the web client's poll
//   (WebClient::Poll: requests advance, their callbacks run), onFrame, the
//   scene's updates (Scene::RunUpdates), Graphics::RenderFrame, read-back
//   (offscreen: PNG and onFramePixels), Present, the end-of-frame step
//   (Scene::EndFrame), then in a window the wait that holds the frame rate.
//
// It stops after frameCount frames (when above 0), when the window is closed
// (unless the application installed a close handler: Plat::Application),
// on a quit signal, when the scene asks (Application::Quit), or when
// onFrame asks. Offscreen runs write every `frameEvery`-th frame
// (0, N, 2N, ...) into outputFolder as "frame_00000.png", ... when a folder
// is given (made if missing); the files are encoded on worker threads
// (FrameWriter) and all are on disk when Run returns. A frame that could not
// be read back or written is logged with the reason and counted as lost in
// the report. Frame times are then fixed (frameSeconds, 1/60 s by default),
// and frameCount 0 means one frame. Screen::SetResolution follows the
// drawable size.
//
// In a window the loop runs at most at `maxFramesPerSecond`; 0 takes the
// display's refresh rate, or 60 when the display does not say. Where the
// swap waits for the display this costs nothing; where it does not (no
// vsync, virtual displays) the loop sleeps out the rest of each frame.
//
// With `drawOnChange` a frame is drawn (rendered, read back, presented) only
// when it shows something new: the first frame, a frame with input or
// window events (a resize, an expose, focus), or one for which the scene
// asked (Plat::Redraw: while a component such as the application's frame
// gate holds the decision, it and the things that change the picture ask;
// while none does, every frame is drawn). A window then waits on its events
// between such frames, up to `stillWaitSeconds`, instead of drawing at the
// frame rate, so a still window costs almost nothing. The frames not drawn
// still step the scene. Offscreen, frames that are written or handed to
// onFramePixels are always drawn.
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
    // Offscreen only: writes frames 0, N, 2N, ...; below 1 reads as 1.
    int frameEvery = 1;
    // Window only: the frame-rate cap; 0: the display's rate (60 unknown).
    double maxFramesPerSecond = 0.0;
    // Draws only the frames that show something new (see above).
    bool drawOnChange = false;
    // With drawOnChange, in a window: the longest wait on events between two
    // frames that draw nothing (the scene is stepped at least this often).
    double stillWaitSeconds = 0.1;
    // Whether the coming frame counts (asked at its start); null: all do.
    // A frame that does not count is stepped and drawn like the others but
    // is neither counted among frameCount nor written, and the frame number
    // the callbacks get counts only the frames that count (a program's
    // start-up scene, for example, before the scene its frames are of).
    // At most maxUncountedFrames such frames run; then every frame counts.
    std::function<bool()> countFrame;
    int maxUncountedFrames = 20000;
    // The scene stepped; null: Scene::Current().
    Scene* scene = nullptr;

    // Once the device is current, before the first frame.
    std::function<void(Scene&)> onStart;
    // Every frame after input, before the updates; false ends the run after
    // this frame.
    std::function<bool(Scene&, int frame)> onFrame;
    // Offscreen only: the rendered frame, rows bottom to top.
    std::function<void(int frame, const ImageData& pixels)> onFramePixels;
    // After a frame was drawn, before it is presented.
    std::function<void(Scene&, int frame)> onFrameDrawn;
    // After the last frame, while the device is still current.
    std::function<void(Scene&)> onStop;
};

// What a run did, filled by Run when asked for.
struct HostReport {
    int frames = 0;                   // frames stepped (those that count)
    int framesUncounted = 0;          // frames stepped that did not count
    int framesDrawn = 0;              // frames rendered (all of them without drawOnChange)
    int framesWritten = 0;            // PNG files written
    int framesLost = 0;               // frames to write that could not be read or written
    int firstWritten = -1;            // frame numbers of the first and last file
    int lastWritten = -1;             // written; -1 when none
    double framesPerSecondCap = 0.0;  // the window's cap; 0 offscreen
    std::string failure;              // why Run returned non-zero; empty otherwise
};

class Host {
public:
    static int Run(const HostOptions& options, HostReport* report = nullptr);
    // The path of an offscreen frame: "<folder>/frame_00042.png".
    static std::string FramePath(const std::string& folder, int frame);
};

}  // namespace Plat
