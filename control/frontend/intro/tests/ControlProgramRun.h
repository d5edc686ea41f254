#pragma once
// Runs the Control front end offscreen as the program builds it
// (BuildControlMain, the start path's assembly), for the tests that drive
// the whole front end through its own frames.

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/scene/ScreenTopicList.h"
#include "platform/core/Scene.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"

#include <chrono>
#include <functional>
#include <string>

namespace CaelixControl::Testing {

struct ControlProgramRunOptions {
    int width = 640;
    int height = 360;
    int frameCount = 20000;
    // Wall time after which the run ends with `timedOut` set.
    std::chrono::steady_clock::duration limit = std::chrono::seconds(60);
    // The view the program is started in (its --view), none: the first.
    std::string startView;
};

// `step` is called each frame once the front end runs, until it returns
// false or the limit has gone by; `controller` holds the front end from its
// build on (null when none was built), `image` each frame's pixels. Returns
// the host's exit code.
inline int RunControlProgram(Plat::Scene& scene, const ControlProgramRunOptions& options, ControlSKV3*& controller,
                             Plat::ImageData& image, bool& timedOut,
                             const std::function<bool(ControlSKV3&, int)>& step)
{
    Plat::HostOptions o;
    o.width = options.width;
    o.height = options.height;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = options.frameCount;
    o.scene = &scene;
    o.onStart = [&](Plat::Scene& s) {
        // As the start path does on each load of the main scene: the
        // interface scale published by the scene before is gone.
        ScreenTopicList::ScreenScale() = nullptr;
        controller = BuildControlMain(s, options.startView);
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
    const auto began = std::chrono::steady_clock::now();
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!controller) return false;
        if (std::chrono::steady_clock::now() - began > options.limit) {
            timedOut = true;
            return false;
        }
        if (controller->status != ControlSKV3::Status::Running || !controller->ui) return true;
        return step(*controller, frame);
    };
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    const int result = Plat::Host::Run(o);
    ScreenTopicList::ScreenScale() = nullptr;
    return result;
}

}  // namespace CaelixControl::Testing
