/*
 * Gives a test its own scene, clock, input, network and storage in place of the process-wide ones.
 * The constructor resets the globals, installs the fakes and makes its scene current; the
 * destructor undoes this with the scene's objects going first. Step then drives everything by
 * hand, moving the fake clock and the scene by the same fixed frame.
 */
#include "testing/TestHost.h"

#include "platform/core/Application.h"
#include "platform/core/Redraw.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/gfx/Graphics.h"
#include "platform/input/Input.h"
#include "platform/net/WebClient.h"
#include "platform/sensors/LocationService.h"
#include "platform/sensors/Network.h"
#include "platform/sensors/Permissions.h"
#include "platform/services/Localization.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefStore.h"
#include "platform/time/Clock.h"

#include <atomic>
#include <cmath>
#include <system_error>
#include <unistd.h>

namespace Plat::Testing {

// Walks the path one segment at a time and creates only what is missing. For "A/B" pos goes 0, 2,
// 4 and the loop ends past the length of 3. Empty segments are skipped, so "A//B" gives the same
// object, and a path without any name returns null.
SceneObject* CreatePath(Scene& scene, std::string_view path)
{
    SceneObject* current = nullptr;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view seg = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (seg.empty()) continue;
        SceneObject* next = current ? current->Find(seg) : scene.Find(seg);
        if (!next) next = scene.CreateObject(std::string(seg), current);
        current = next;
    }
    return current;
}

// Runs at both ends of a host's life, so leftovers from earlier code don't reach this test and its
// own don't reach later code.
void TestHost::ResetGlobals()
{
    RoutineScheduler::Global().Clear();
    SingletonRegistry::ResetAll();
    TemplateRegistry::Global().Clear();
    ComponentRegistry::Global().Clear();
    SceneManager::Reset();
    Time::Reset();
    Time::UseSteppedRealtime(true);
    Redraw::Reset();
    Application::Reset();
}

void TestHost::ResetServices()
{
    PlayerPrefs::SetStore(PrefStore::OpenInMemory());
    web_ = std::make_shared<FakeWebResponder>();
    WebClient::SetBackend(web_);
    // Process id and counter together keep hosts apart, within one program and between test
    // programs running at once: with id 4711 the folders end in 4711-0, 4711-1 and so on.
    static std::atomic<int> counter{0};
    dataFolder_ = std::filesystem::temp_directory_path() /
                  ("caelix-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // An earlier process with the same id may have left a folder of this name.
    std::filesystem::remove_all(dataFolder_, ec);
    DataFolder::SetOverride(dataFolder_);
    LocationService::Main().Reset();
    Permissions::Reset();
    Network::Inject(NetworkReachability::ReachableViaLocalAreaNetwork);
    Localization::Instance().Clear();
    Graphics::ResetGlobals();
    gfx_ = std::make_unique<NullGfxDevice>();
    previousGfx_ = GfxDevice::SetCurrent(gfx_.get());
    Input::Reset();
    input_ = std::make_unique<ScriptedInput>();
    Input::SetSource(input_.get());
}

void TestHost::EndServices()
{
    // Each fake is unhooked from its global before it is freed, so no global points to a dead
    // object.
    WebClient::SetBackend(nullptr);
    web_.reset();
    Input::SetSource(nullptr);
    Input::Reset();
    input_.reset();
    GfxDevice::SetCurrent(previousGfx_);
    gfx_.reset();
    Graphics::ResetGlobals();
    PlayerPrefs::SetStore(PrefStore::OpenInMemory());
    LocationService::Main().Reset();
    Permissions::Reset();
    Network::Inject(std::nullopt);
    Localization::Instance().Clear();
    DataFolder::SetOverride({});
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
}

TestHost::TestHost()
{
    ResetGlobals();
    ResetServices();
    scene_ = std::make_unique<Scene>();
    previous_ = Scene::SetCurrent(scene_.get());
    utcBase_ = DateTime(2000, 1, 1, 12, 0, 0, DateTimeKind::Utc);
    ApplyClock();
    TimeZone::SetDeviceOverride(TimeZone::Utc());
}

TestHost::~TestHost()
{
    // Objects go first, while their scene is current and the fake services still exist, because
    // their clean-up may use both.
    scene_->DestroyAll(false);
    RoutineScheduler::Global().Clear();
    Scene::SetCurrent(previous_);
    scene_.reset();
    ResetGlobals();
    // Has to follow ResetGlobals, which switches stepped time on.
    Time::UseSteppedRealtime(false);
    Clock::SetFakeUtcNow(std::nullopt);
    TimeZone::SetDeviceOverride(std::nullopt);
    EndServices();
}

void TestHost::ApplyClock()
{
    // A tick is 100 ns, so 0.5 s gives 5,000,000. Rounding the total rather than each frame keeps
    // errors from adding up. A total outside the range of long long, or NaN, counts as 0 and shows
    // the base time.
    const double ticks = std::round(utcSeconds_ * 1e7);
    const long long t = (ticks > -9.0e18 && ticks < 9.0e18) ? static_cast<long long>(ticks) : 0;
    Clock::SetFakeUtcNow(utcBase_.AddTicks(t));
}

void TestHost::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        utcSeconds_ += kFrameSeconds;
        // Clock, web replies and input are brought up to date before the scene steps, so
        // components see this frame's values.
        ApplyClock();
        WebClient::Poll();
        Input::BeginFrame();
        scene_->Step(kFrameSeconds);
    }
}

void TestHost::StepSeconds(double seconds)
{
    // Written as a negated comparison so that NaN is turned away too.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    // Part frames round up; the small subtraction stops a quotient like 30.0000000001 from costing
    // a 31st frame. The cap below keeps the cast within int.
    const double frames = std::ceil(seconds / kFrameSeconds - 1e-9);
    Step(frames > 1e7 ? 10000000 : static_cast<int>(frames));
}

void TestHost::SetUtcNow(const DateTime& utc)
{
    utcBase_ = utc;
    // The offset starts again from zero, so later steps count from the new time.
    utcSeconds_ = 0.0;
    ApplyClock();
}

// Moves only the clock: no frame runs, and a negative value turns it back.
void TestHost::AdvanceUtc(double seconds)
{
    if (!std::isfinite(seconds)) return;
    utcSeconds_ += seconds;
    ApplyClock();
}

DateTime TestHost::utcNow() const { return Clock::UtcNow(); }

// Holds until the host ends, when the destructor removes the override.
void TestHost::SetTimeZone(const TimeZone& zone) { TimeZone::SetDeviceOverride(zone); }

SceneObject* TestHost::CreatePath(std::string_view path) { return Testing::CreatePath(*scene_, path); }

bool TestHost::LoadSceneText(std::string_view json, SceneLoadResult* result)
{
    return SceneFile::LoadText(json, *scene_, "test", result);
}

}  // namespace Plat::Testing
