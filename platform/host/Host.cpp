#include "platform/host/Host.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/input/Input.h"
#include "platform/host/SdlInputSource.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace Plat {

std::string Host::FramePath(const std::string& folder, int frame)
{
    return (std::filesystem::path(folder) / fmt::format("frame_{:05d}.png", frame)).string();
}

int Host::Run(const HostOptions& options)
{
    GlWindow::Options wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.title = options.title;
    wo.mode = options.mode;
    wo.vsync = options.vsync;
    std::unique_ptr<GlWindow> window = GlWindow::Open(wo);
    if (!window) return 1;
    std::unique_ptr<GlDevice> device = GlDevice::Create();
    if (!device) return 1;
    device->SetTargetFramebuffer(window->framebuffer());

    const bool offscreen = window->offscreen();
    const bool writeFrames = offscreen && !options.outputFolder.empty();
    if (writeFrames) {
        std::error_code ec;
        std::filesystem::create_directories(options.outputFolder, ec);
        if (ec) {
            Log::Error("[Host] Output folder {} not made: {}", options.outputFolder, ec.message());
            return 1;
        }
    }
    double fixedStep = options.frameSeconds;
    if (!std::isfinite(fixedStep) || fixedStep < 0.0) fixedStep = 0.0;
    if (offscreen && fixedStep == 0.0) fixedStep = 1.0 / 60.0;
    int frames = options.frameCount > 0 ? options.frameCount : 0;
    if (offscreen && frames == 0) frames = 1;

    Scene& scene = options.scene ? *options.scene : Scene::Current();
    GfxDevice* previousDevice = GfxDevice::SetCurrent(device.get());
    SdlInputSource input(window->handle());
    InputSource* previousInput = Input::SetSource(&input);
    Screen::SetResolution(window->pixelWidth(), window->pixelHeight());

    if (options.onStart) options.onStart(scene);

    ImageData pixels;
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; frames == 0 || frame < frames; ++frame) {
        double dt = fixedStep;
        const auto now = std::chrono::steady_clock::now();
        if (dt == 0.0) dt = frame == 0 ? 0.0 : std::chrono::duration<double>(now - last).count();
        last = now;

        scene.BeginFrame(dt);
        Input::BeginFrame();
        if (input.TakeResized()) Screen::SetResolution(window->pixelWidth(), window->pixelHeight());
        bool keepGoing = !input.quitRequested();
        if (options.onFrame && !options.onFrame(scene, frame)) keepGoing = false;
        scene.RunUpdates();
        Graphics::RenderFrame(scene);
        if (offscreen && (writeFrames || options.onFramePixels)) {
            pixels.width = Screen::width();
            pixels.height = Screen::height();
            if (device->ReadPixels(0, 0, pixels.width, pixels.height, pixels.rgba)) {
                if (writeFrames)
                    ImageFile::WritePng(FramePath(options.outputFolder, frame), pixels.width, pixels.height,
                                        pixels.rgba);
                if (options.onFramePixels) options.onFramePixels(frame, pixels);
            }
        }
        window->Present();
        scene.EndFrame();
        if (!keepGoing) break;
    }

    if (options.onStop) options.onStop(scene);
    Input::SetSource(previousInput);
    GfxDevice::SetCurrent(previousDevice == device.get() ? nullptr : previousDevice);
    device.reset();
    window.reset();
    return 0;
}

}  // namespace Plat
