#pragma once
// Plat::Testing::TestHost: a fresh world for one test. While alive it owns
// the current scene and steps whole frames of exactly 1/60 s.
//
// On construction: a new Scene is made current; the frame clock is reset
// (frame 0, time 0, scale 1, realtimeSinceStartup stepped with the frames);
// the component and template registries, singletons, routines and the
// scene manager are cleared; the wall clock is frozen at 2000-01-01 12:00 UTC
// and the device time zone fixed to UTC. Each Step advances the frozen wall
// clock by the frame time as well. On destruction everything is torn down
// (OnDisable/OnDestroy run) and the same state is cleared again, so tests
// do not see each other.
//
// The device services are replaced as well: an in-memory preference store,
// a fake web responder (web(): replies by URL, polled at the start of every
// frame), a temporary data folder, the desktop location service, permission
// rules and a reachable local network, an empty localisation, the
// recording graphics device with default layers, screen and quality, and
// scripted input.
//
//   Plat::Testing::TestHost host;
//   Caelix::RegisterEngineComponents(host.registry());
//   host.LoadSceneText(R"({"objects":[...]})");
//   host.Step(10);

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/FakeWebResponder.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeZone.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace Plat::Testing {

// Creates the objects of a path that are missing ("A/B/C") in `scene` and
// returns the last one (null for a path without names); all are active.
SceneObject* CreatePath(Scene& scene, std::string_view path);

class TestHost {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    Scene& scene() { return *scene_; }
    ComponentRegistry& registry() { return ComponentRegistry::Global(); }
    TemplateRegistry& templates() { return TemplateRegistry::Global(); }
    // The web backend of this test: add replies before stepping frames.
    FakeWebResponder& web() { return *web_; }
    // The recording graphics device, current while the host lives.
    NullGfxDevice& gfx() { return *gfx_; }
    // Scripted input, the input source while the host lives: queue events,
    // then Step (each frame begins by reading the next queued frame).
    ScriptedInput& input() { return *input_; }
    // The data folder of this test (removed when the host ends).
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // Whole frames of 1/60 s each.
    void Step(int frames = 1);
    // As many whole frames as cover `seconds` (at least one for seconds > 0).
    void StepSeconds(double seconds);

    // The frozen wall clock (UTC). Step moves it on with the frames.
    void SetUtcNow(const DateTime& utc);
    void AdvanceUtc(double seconds);
    DateTime utcNow() const;
    // The device time zone seen by the code under test.
    void SetTimeZone(const TimeZone& zone);

    // Creates the objects of a path that are missing ("A/B/C") and returns
    // the last one; all are active.
    SceneObject* CreatePath(std::string_view path);
    // Loads scene-file text into the scene; false on a parse error.
    bool LoadSceneText(std::string_view json, SceneLoadResult* result = nullptr);

private:
    static void ResetGlobals();
    void ApplyClock();

    void ResetServices();
    void EndServices();

    std::unique_ptr<Scene> scene_;
    std::shared_ptr<FakeWebResponder> web_;
    std::unique_ptr<NullGfxDevice> gfx_;
    GfxDevice* previousGfx_ = nullptr;
    std::unique_ptr<ScriptedInput> input_;
    std::filesystem::path dataFolder_;
    Scene* previous_ = nullptr;
    DateTime utcBase_;
    double utcSeconds_ = 0.0;
};

}  // namespace Plat::Testing
