#pragma once
// Plat::RoutineScheduler: the process-wide list of running routines, resumed
// by the scene's frame loop (Scene::RunUpdates calls ResumeAll once per frame,
// after Update). Routines are resumed in the order they were started.
// Main thread only.

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Plat {

class Component;

class RoutineScheduler {
public:
    static RoutineScheduler& Global();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopAll(const Component& owner);
    // Ends every routine (test host, shutdown).
    void Clear();
    bool IsRunning(std::uint64_t id) const;
    std::size_t count() const;

    // The routine pass of one frame.
    void ResumeAll();

private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Component> owner;
        Routine::Handle root;
        bool running = false;
        bool stop = false;
    };
    // Resumes the innermost awaited routine of `e` once; false when ended.
    bool Advance(std::size_t index);
    static bool Ready(Routine::promise_type& p);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
    int passDepth_ = 0;
};

}  // namespace Plat
