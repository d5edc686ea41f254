#pragma once
// Plat::Testing::SceneTestKit: the set-up most scene tests share, built from
// a list of options and taken down again in reverse order (TearDown, or the
// destructor when TearDown was not called).
//
// Each option is one step, applied in the order given when the kit is made:
//   Host()           a TestHost (a fresh scene made current, registries and
//                    services reset; see TestHost.h)
//   Scene()          a bare scene made current, nothing else reset; at the
//                    end its objects are destroyed and the previous scene is
//                    current again
//   CaptureLogs()    stderr off; every line into log() (a LogCapture, with
//                    levels) and every message into `logs`, in order
//   Screen(w, h)     the screen resolution (and dpi), reset at the end
//   Register(f...)   component and template registrations: each f is
//                    called with the global ComponentRegistry, the global
//                    TemplateRegistry or both, as it takes them
//   Set(g, v)        a global set to v, given its old value back at the end
//
// The kit sits below the libraries it sets up: what to register and which
// globals to set come in as callbacks and references. A fixture holds the
// kit as a member declared before those that refer to its host or log, so
// the steps run as the fixture is made (just before SetUp); the objects and
// helpers that are a suite's own stay in its fixture.
//
//   using Plat::Testing::SceneTestKit;
//   SceneTestKit kit{SceneTestKit::Options().Host().CaptureLogs().Screen(1000, 1000, 96.0f).Register(
//       RegisterEngineComponents)};
//   Plat::Testing::TestHost& host = kit.host();
//   Plat::Testing::LogCapture& logs = kit.log();
//   ...
//   View* view = kit.Add<View>("Main/View");

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Plat::Testing {

class SceneTestKit {
public:
    using Undo = std::function<void()>;

    class Options {
    public:
        Options& Host();
        Options& Scene();
        Options& CaptureLogs();
        Options& Screen(int width, int height);
        Options& Screen(int width, int height, float dpi);

        template <class... F>
        Options& Register(F... registrations)
        {
            steps_.emplace_back([=](SceneTestKit&) -> Undo {
                (SceneTestKit::RegisterOne(registrations), ...);
                return {};
            });
            return *this;
        }

        template <class T>
        Options& Set(T& global, std::type_identity_t<T> value)
        {
            steps_.emplace_back([&global, value](SceneTestKit&) -> Undo {
                T old = global;
                global = value;
                return [&global, old] { global = old; };
            });
            return *this;
        }

    private:
        friend class SceneTestKit;
        std::vector<std::function<Undo(SceneTestKit&)>> steps_;
    };

    explicit SceneTestKit(Options options);
    ~SceneTestKit();
    SceneTestKit(const SceneTestKit&) = delete;
    SceneTestKit& operator=(const SceneTestKit&) = delete;

    // Undoes every step, last first. Once only; later calls do nothing.
    void TearDown();

    // The test host (with Host()).
    TestHost& host();
    // The current scene of the kit: the host's or the bare one.
    Plat::Scene& scene();
    // The captured lines (with CaptureLogs()).
    LogCapture& log();
    bool capturesLogs() const { return log_ != nullptr; }

    // Registrations made now, as Options::Register makes them.
    template <class... F>
    void Register(F... registrations)
    {
        (RegisterOne(registrations), ...);
    }

    // Creates the objects of a path that are missing in the kit's scene and
    // returns the last one.
    SceneObject* CreatePath(std::string_view path);
    // A new T on the object at `path` (made when missing).
    template <class T>
    T* Add(std::string_view path)
    {
        return CreatePath(path)->AddComponent<T>();
    }

    // Every message logged while CaptureLogs() is on, in order (tests may
    // clear it).
    std::vector<std::string> logs;

private:
    template <class F>
    static void RegisterOne(F& registration)
    {
        if constexpr (std::is_invocable_v<F&, ComponentRegistry&, TemplateRegistry&>) {
            registration(ComponentRegistry::Global(), TemplateRegistry::Global());
        } else if constexpr (std::is_invocable_v<F&, ComponentRegistry&>) {
            registration(ComponentRegistry::Global());
        } else {
            registration(TemplateRegistry::Global());
        }
    }

    std::unique_ptr<TestHost> host_;
    std::unique_ptr<Plat::Scene> scene_;
    std::unique_ptr<LogCapture> log_;
    std::mutex logsMutex_;
    std::vector<Undo> undo_;
};

}  // namespace Plat::Testing
