/*
 * Runs a program from window to shutdown: it builds the window, device, pacer and writer, installs
 * the device and input source as the current ones, loops over frames, then undoes all this in a
 * fixed order. Each pass steps the scene first and only then decides whether to draw, so skipped
 * drawing never skips an update. A window run is held back by the pacer or by waiting on events,
 * while an offscreen run goes as fast as drawing, read-back and the writer's free buffers allow.
 * Stop requests only clear a flag, and the frame in progress is finished before the loop ends.
 */
#include "platform/host/Host.h"

#include "platform/core/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Redraw.h"
#include "platform/core/Scene.h"
#include "platform/gfx/DisplayModes.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/input/Input.h"
#include "platform/host/FramePacer.h"
#include "platform/host/FrameWriter.h"
#include "platform/host/SdlInputSource.h"
#include "platform/net/WebClient.h"
#include "platform/xr/XRDisplay.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

namespace Plat {

std::string Host::FramePath(const std::string& folder, int frame)
{
    // Five digits is a minimum, not a limit: 42 gives frame_00042.png and 123456 gives
    // frame_123456.png, so sorting by name follows frame order only up to 99999.
    return (std::filesystem::path(folder) / fmt::format("frame_{:05d}.png", frame)).string();
}

namespace {

// The display's refresh rate for the window's display; 0 when unknown.
double DisplayRate(SDL_Window* window)
{
    SDL_DisplayMode mode{};
    if (!window || SDL_GetWindowDisplayMode(window, &mode) != 0) return 0.0;
    return mode.refresh_rate > 0 ? static_cast<double>(mode.refresh_rate) : 0.0;
}

// The modes of the window's display, as SDL lists them (largest first).
std::vector<DisplayModes::Mode> WindowDisplayModes(SDL_Window* window)
{
    std::vector<DisplayModes::Mode> modes;
    // Without a window, or when SDL cannot tell the display, the count is 0 and the list comes
    // back empty.
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    const int count = display >= 0 ? SDL_GetNumDisplayModes(display) : 0;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    return modes;
}

// Full screen at the display's mode nearest `width` x `height`, or back to a
// window of that size; false (logged) when the window system refused.
bool ApplyDisplayMode(SDL_Window* window, int width, int height, bool fullScreen)
{
    if (!fullScreen) {
        if (SDL_SetWindowFullscreen(window, 0) != 0) {
            Log::Error("[Host] Window mode not set: {}", SDL_GetError());
            return false;
        }
        SDL_SetWindowSize(window, width, height);
        return true;
    }
    SDL_DisplayMode want{};
    want.w = width;
    want.h = height;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    // The refresh rate in want stays 0, which states no preference. SDL finds no match when the
    // request is larger than every mode, and the window is then left as it was.
    if (display < 0 || !SDL_GetClosestDisplayMode(display, &want, &mode)) {
        Log::Error("[Host] No screen mode near {} x {}: {}", width, height, SDL_GetError());
        return false;
    }
    // The mode is chosen before full screen is entered, because SDL switches to the mode set on
    // the window at that moment.
    if (SDL_SetWindowDisplayMode(window, &mode) != 0 || SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) {
        Log::Error("[Host] Full screen {} x {} not set: {}", mode.w, mode.h, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

int Host::Run(const HostOptions& options, HostReport* report)
{
    HostReport local;
    // The loop also reads its own counters back from r, so there has to be a report even when the
    // caller passes none. Clearing it drops the results of an earlier run.
    HostReport& r = report ? *report : local;
    r = HostReport{};
    GlWindow::Options wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.title = options.title;
    wo.mode = options.mode;
    wo.vsync = options.vsync;
    std::unique_ptr<GlWindow> window = GlWindow::Open(wo);
    if (!window) {
        r.failure = "no window or offscreen context could be made";
        return 1;
    }
    // Declared after window, so on an early return the device is destroyed first, while its
    // context still exists.
    std::unique_ptr<GlDevice> device = GlDevice::Create();
    if (!device) {
        r.failure = "no graphics device could be made";
        return 1;
    }
    device->SetTargetFramebuffer(window->framebuffer());

    const bool offscreen = window->offscreen();
    // The folder is checked before the first frame, so a bad path ends the run with a reason
    // instead of losing every frame. In a window the folder is ignored and not created.
    const bool writeFrames = offscreen && !options.outputFolder.empty();
    if (writeFrames) {
        // The error_code forms report a failure here instead of throwing out of Run.
        std::error_code ec;
        if (std::filesystem::exists(options.outputFolder, ec) &&
            !std::filesystem::is_directory(options.outputFolder, ec)) {
            Log::Error("[Host] Output folder {} is not a folder", options.outputFolder);
            r.failure = "the frame folder [" + options.outputFolder + "] is not a folder";
            return 1;
        }
        std::filesystem::create_directories(options.outputFolder, ec);
        if (ec) {
            Log::Error("[Host] Output folder {} not made: {}", options.outputFolder, ec.message());
            r.failure = "the frame folder [" + options.outputFolder + "] cannot be made: " + ec.message();
            return 1;
        }
    }
    double fixedStep = options.frameSeconds;
    // NaN, infinite and negative steps all become 0. Offscreen that turns into 1/60, and in a
    // window it stays 0 and means measured time.
    if (!std::isfinite(fixedStep) || fixedStep < 0.0) fixedStep = 0.0;
    if (offscreen && fixedStep == 0.0) fixedStep = 1.0 / 60.0;
    int frames = options.frameCount > 0 ? options.frameCount : 0;
    if (offscreen && frames == 0) frames = 1;

    const int every = options.frameEvery > 1 ? options.frameEvery : 1;
    std::optional<FramePacer> pacer;
    if (!offscreen) {
        const double cap =
            options.maxFramesPerSecond > 0.0 ? options.maxFramesPerSecond : DisplayRate(window->handle());
        pacer.emplace(cap);
        r.framesPerSecondCap = pacer->framesPerSecond();
    }
    std::optional<FrameWriter> writer;
    // Constructing the writer starts its threads, so it is made only when there are files to
    // write.
    if (writeFrames) writer.emplace();

    Scene& scene = options.scene ? *options.scene : Scene::Current();
    // The previous device and input source are kept so that the end of the run can put them back.
    GfxDevice* previousDevice = GfxDevice::SetCurrent(device.get());
    SdlInputSource input(window->handle());
    InputSource* previousInput = Input::SetSource(&input);
    Screen::SetResolution(window->pixelWidth(), window->pixelHeight());
    // The display's modes and the switch between them: a window lists its
    // display's and applies a request at the start of the next frame;
    // offscreen keeps the fixed list and takes requests at once.
    struct ModeRequest {
        int width = 0;
        int height = 0;
        bool fullScreen = false;
    };
    std::optional<ModeRequest> modeRequest;
    if (!offscreen && window->handle()) {
        DisplayModes::SetModes(WindowDisplayModes(window->handle()));
        DisplayModes::SetCurrent(window->windowWidth(), window->windowHeight(), false);
        // The handler only stores the request, so a switch asked for in the middle of a frame
        // waits for the next one, and of several requests the last wins. It refers to a local
        // variable, so it must be removed before Run returns.
        DisplayModes::Handler() = [&modeRequest](int w, int h, bool fs) { modeRequest = ModeRequest{w, h, fs}; };
    } else {
        DisplayModes::SetModes({});
        DisplayModes::SetCurrent(window->pixelWidth(), window->pixelHeight(), false);
    }

    if (options.onStart) options.onStart(scene);

    double stillWait = options.stillWaitSeconds;
    if (!std::isfinite(stillWait) || stillWait < 0.0) stillWait = 0.1;
    // Bad values fall back to 0.1 and long ones are cut to one second: 0.1 gives 100 ms and 2.5
    // gives 1000 ms.
    const int stillWaitMs = static_cast<int>(std::lround(std::min(stillWait, 1.0) * 1000.0));

    ImageData pixels;
    std::string path;
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    const auto seconds = [began](Clock::time_point t) { return std::chrono::duration<double>(t - began).count(); };
    auto last = began;
    // The display's sleep setting as last given to the window system (SDL
    // keeps the screen saver off until told otherwise).
    int appliedSleep = Screen::NeverSleep;
    // The header does not advance frame, because a frame that does not count must keep its number
    // for the next one. With frames at 0 the loop ends only through the break.
    for (int frame = 0; frames == 0 || frame < frames;) {
        // The limit is tested before the callback, so once it is reached countFrame is no longer
        // called and the run can reach its frame count.
        const bool counts =
            !options.countFrame || r.framesUncounted >= options.maxUncountedFrames || options.countFrame();
        double dt = fixedStep;
        const auto now = Clock::now();
        // The first measured step is 0, as there is no earlier frame to measure from. Both
        // counters are tested because frame stays 0 throughout the uncounted frames.
        if (dt == 0.0) dt = r.frames + r.framesUncounted == 0 ? 0.0 : std::chrono::duration<double>(now - last).count();
        last = now;

        scene.BeginFrame(dt);
        Input::BeginFrame();
        // The stereo display's device load and head pose (off: nothing).
        XRDisplay::Frame(static_cast<float>(dt));
        // SDL is called only when the setting differs from the one last applied.
        if (!offscreen && Screen::sleepTimeout() != appliedSleep) {
            appliedSleep = Screen::sleepTimeout();
            if (appliedSleep == Screen::NeverSleep) {
                SDL_DisableScreenSaver();
            } else {
                SDL_EnableScreenSaver();
            }
        }
        WebClient::Poll();
        if (modeRequest) {
            const ModeRequest m = *modeRequest;
            // Cleared before it is applied, so a refused request is not tried again on every
            // frame.
            modeRequest.reset();
            if (ApplyDisplayMode(window->handle(), m.width, m.height, m.fullScreen)) {
                // The mode shown can differ from the one requested, so full screen reports what
                // SDL says is set. When the switch fails, the recorded mode and resolution stay as
                // they are.
                SDL_DisplayMode shown{};
                if (m.fullScreen && SDL_GetWindowDisplayMode(window->handle(), &shown) == 0) {
                    DisplayModes::SetCurrent(shown.w, shown.h, true);
                } else {
                    DisplayModes::SetCurrent(m.width, m.height, false);
                }
                Screen::SetResolution(window->pixelWidth(), window->pixelHeight());
            }
        }
        if (input.TakeResized()) {
            Screen::SetResolution(window->pixelWidth(), window->pixelHeight());
            // A window the user resized, or the window system's answer to a
            // mode switch.
            if (!offscreen && window->handle()) {
                const bool fs = (SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_FULLSCREEN) != 0;
                DisplayModes::SetCurrent(window->windowWidth(), window->windowHeight(), fs);
            }
        }
        // A window close goes to the application's close handler when one
        // is installed (it may ask before quitting); else it ends the run.
        bool keepGoing = !input.quitRequested();
        if (input.TakeCloseRequested() && !Application::OfferClose()) keepGoing = false;
        if (options.onFrame && !options.onFrame(scene, frame)) keepGoing = false;
        scene.RunUpdates();
        // The scene asked the program to end (the quit of the exit question).
        if (Application::quitRequested()) keepGoing = false;
        // With every at 3, frames 0, 3 and 6 are written. The counts test matters because an
        // uncounted frame carries the number of the next counted one, and both would go to the
        // same file.
        const bool write = counts && writeFrames && frame % every == 0;
        // Read (and cleared) every frame, so that a request never outlives
        // the frame it was made in.
        const bool asked = Redraw::Take();
        const bool events = input.TakeEventSeen();
        // frame is still 0 during uncounted frames before the first counted one, so those are
        // drawn too. A frame to be written is forced to draw, since its pixels are read back
        // below.
        const bool draw =
            !options.drawOnChange || asked || events || frame == 0 || write || (offscreen && options.onFramePixels);
        if (draw) {
            Graphics::RenderFrame(scene);
            ++r.framesDrawn;
            if (options.onFrameDrawn) options.onFrameDrawn(scene, frame);
        }
        if (draw && offscreen && (write || options.onFramePixels)) {
            pixels.width = Screen::width();
            pixels.height = Screen::height();
            if (device->ReadPixels(0, 0, pixels.width, pixels.height, pixels.rgba)) {
                if (write) {
                    path = FramePath(options.outputFolder, frame);
                    // write implies writeFrames, so the writer exists here. Submit copies the
                    // pixels, which leaves the buffer free for the callback below and for the next
                    // frame.
                    writer->Submit(frame, path, pixels);
                }
                if (options.onFramePixels) options.onFramePixels(frame, pixels);
            } else if (write) {
                Log::Error("[Host] Frame {} not written: its pixels could not be read back", frame);
                // This frame never reached the writer, so its loss is counted here and added to
                // the writer's own count at the end.
                ++r.framesLost;
            }
        }
        if (draw) window->Present();
        scene.EndFrame();
        if (counts) {
            ++r.frames;
            ++frame;
        } else {
            ++r.framesUncounted;
        }
        // The break comes after the counters, so the last frame is part of the report.
        if (!keepGoing) break;
        // Taken on each frame that goes on, drawn or not, and not only when the answer is used
        // below.
        const bool keepStepping = Redraw::TakeKeepStepping();
        if (pacer && !draw && !keepStepping) {
            // Nothing new on screen: sleep until an event comes, or until the
            // scene is due to be stepped again.
            SDL_WaitEventTimeout(nullptr, stillWaitMs);
        } else if (pacer) {
            // The pacer gets the frame's start and the present moment on the same scale, seconds
            // since the loop began, so the time already spent on the frame can be taken into
            // account.
            const double wait = pacer->Delay(seconds(now), seconds(Clock::now()));
            if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    if (writer) {
        // Must come before the counts are read, as workers may still be writing the last frames.
        writer->Finish();
        r.framesWritten = writer->written();
        r.framesLost += writer->lost();
        r.firstWritten = writer->firstWritten();
        r.lastWritten = writer->lastWritten();
    }

    // Runs while the device is still current, so the callback can release what it made on it.
    if (options.onStop) options.onStop(scene);
    DisplayModes::Handler() = nullptr;
    Input::SetSource(previousInput);
    // If the previous device is this very one, null is set instead, so that no pointer to the
    // device destroyed below stays current.
    GfxDevice::SetCurrent(previousDevice == device.get() ? nullptr : previousDevice);
    // The device goes before the window, because the window's destructor takes the GL context with
    // it.
    device.reset();
    window.reset();
    return 0;
}

}  // namespace Plat
