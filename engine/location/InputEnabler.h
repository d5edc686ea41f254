#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <vector>

namespace Caelix {

// One switchable device input (location service, compass, gyroscope,
// accelerometer), counted by caller: the input is wanted while at least one
// caller holds it. A caller is any object address; scene objects and
// components are also tracked by reference, so that the scene-load clean-up
// can drop the ones that were destroyed without leaving. Each caller is held
// at most once. Subclasses apply the state to the platform in UpdateEnabled.
// Main thread only.
class InputEnabler {
public:
    struct Caller {
        const void* key = nullptr;
        Plat::Ref<Plat::Object> object;  // set for scene objects and components
        bool tracked = false;            // object was set at Enable
    };

    InputEnabler() = default;
    virtual ~InputEnabler() = default;
    InputEnabler(const InputEnabler&) = delete;
    InputEnabler& operator=(const InputEnabler&) = delete;

    // Adds the caller (unless present) or removes it (if present), then
    // UpdateEnabled. A null caller only re-applies the state.
    void Enable(bool on, const void* caller);
    void Enable(bool on, Plat::Object* caller);

    int callersCount() const { return static_cast<int>(callers.size()); }
    // At least one caller holds the input.
    bool enabled() const { return !callers.empty(); }
    bool HasCaller(const void* caller) const;

    // Drops callers whose scene object or component has been destroyed, then
    // UpdateEnabled. Live callers and plain (untracked) callers stay.
    void DropDestroyedCallers();

    // Applies enabled() to the platform; the base does nothing.
    virtual void UpdateEnabled() {}

    std::vector<Caller> callers;

private:
    void EnableImpl(bool on, const void* key, Plat::Object* object);
};

}  // namespace Caelix
