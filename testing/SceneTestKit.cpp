/*
 * Turns a list of option steps into a prepared test environment. Each option method only stores a
 * closure; the constructor runs them in order and keeps the undo each one returns, and TearDown
 * runs those from the last to the first.
 */
#include "testing/SceneTestKit.h"

#include "platform/core/Log.h"
#include "platform/gfx/Screen.h"

#include <cstdio>
#include <cstdlib>

namespace Plat::Testing {

namespace {

// The accessors return references and so can't report a missing part with null; this stops the
// test program and names the option to add.
template <class T>
T& Required(const std::unique_ptr<T>& p, const char* option)
{
    if (!p) {
        std::fprintf(stderr, "SceneTestKit: %s is not among the kit's options\n", option);
        std::abort();
    }
    return *p;
}

}  // namespace

SceneTestKit::Options& SceneTestKit::Options::Host()
{
    steps_.emplace_back([](SceneTestKit& kit) -> Undo {
        kit.host_ = std::make_unique<TestHost>();
        return [&kit] { kit.host_.reset(); };
    });
    return *this;
}

SceneTestKit::Options& SceneTestKit::Options::Scene()
{
    steps_.emplace_back([](SceneTestKit& kit) -> Undo {
        kit.scene_ = std::make_unique<Plat::Scene>();
        Plat::Scene* previous = Plat::Scene::SetCurrent(kit.scene_.get());
        // The objects are destroyed while this scene is still current, so their clean-up sees it,
        // and only then does the earlier scene return.
        return [&kit, previous] {
            kit.scene_->DestroyAll(false);
            Plat::Scene::SetCurrent(previous);
        };
    });
    return *this;
}

SceneTestKit::Options& SceneTestKit::Options::CaptureLogs()
{
    steps_.emplace_back([](SceneTestKit& kit) -> Undo {
        kit.log_ = std::make_unique<LogCapture>();
        // A second sink beside the LogCapture's own, with its own mutex, fills the plain message
        // list.
        const std::uint64_t sink = Log::AddSink([&kit](LogLevel, std::string_view message) {
            std::lock_guard<std::mutex> lock(kit.logsMutex_);
            kit.logs.emplace_back(message);
        });
        return [&kit, sink] {
            Log::RemoveSink(sink);
            kit.log_.reset();
        };
    });
    return *this;
}

SceneTestKit::Options& SceneTestKit::Options::Screen(int width, int height)
{
    steps_.emplace_back([width, height](SceneTestKit&) -> Undo {
        Plat::Screen::SetResolution(width, height);
        // Goes back to the screen's defaults, not to a size set before the kit.
        return [] { Plat::Screen::Reset(); };
    });
    return *this;
}

SceneTestKit::Options& SceneTestKit::Options::Screen(int width, int height, float dpi)
{
    steps_.emplace_back([width, height, dpi](SceneTestKit&) -> Undo {
        Plat::Screen::SetResolution(width, height);
        Plat::Screen::SetDpi(dpi);
        return [] { Plat::Screen::Reset(); };
    });
    return *this;
}

SceneTestKit::SceneTestKit(Options options)
{
    for (auto& step : options.steps_) {
        // Steps such as Register return an empty undo, which is not kept.
        if (Undo undo = step(*this)) undo_.push_back(std::move(undo));
    }
}

SceneTestKit::~SceneTestKit() { TearDown(); }

void SceneTestKit::TearDown()
{
    while (!undo_.empty()) {
        // Taken off the list before it runs, so no undo can run twice.
        Undo undo = std::move(undo_.back());
        undo_.pop_back();
        undo();
    }
}

TestHost& SceneTestKit::host() { return Required(host_, "Host()"); }

// The host's scene wins when both options were given.
Plat::Scene& SceneTestKit::scene() { return host_ ? host_->scene() : Required(scene_, "Host() or Scene()"); }

LogCapture& SceneTestKit::log() { return Required(log_, "CaptureLogs()"); }

SceneObject* SceneTestKit::CreatePath(std::string_view path) { return Testing::CreatePath(scene(), path); }

}  // namespace Plat::Testing
