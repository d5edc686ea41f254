/*
 * Turns changes of the enabled flag into lifecycle calls by the scene, and passes routine calls to
 * the one global scheduler with this component as owner.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace Plat {

void Behaviour::enabled(bool value)
{
    if (value == enabledFlag_) return;
    // Stored before delivery, so a handler that sets the same value again returns at the check
    // above.
    enabledFlag_ = value;
    if (torn_ || !refBlock()->target) return;
    Scene& scene = sceneObject().scene();
    if (value) scene.NoteStartable();
    if (value) {
        if (sceneObject().activeInHierarchy() && !scene.activationHeld()) scene.DeliverEnable(*this);
    } else {
        scene.DeliverDisable(*this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    return RoutineScheduler::Global().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Global().Stop(handle.id()); }

void Behaviour::StopAllRoutines() { RoutineScheduler::Global().StopAll(*this); }

}  // namespace Plat
