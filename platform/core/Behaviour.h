#pragma once
// Plat::Behaviour: a component with an enabled flag. Switching the flag calls
// OnEnable / OnDisable synchronously when the object is active in the
// hierarchy. Disabling does not stop the component's routines (deactivating
// the object or destroying the component does).

#include "platform/core/Component.h"

namespace Plat {

class Routine;
class RoutineHandle;

class Behaviour : public Component {
public:
    bool enabled() const { return enabledFlag_; }
    void enabled(bool value);

    // Starts a routine owned by this component (see Routine.h).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Behaviour() = default;
};

}  // namespace Plat
