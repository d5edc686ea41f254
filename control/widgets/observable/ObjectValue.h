#pragma once

#include "engine/base/ActionValue.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace CaelixControl {

class ViewConstruct;
class SolarBody;
struct StarInfo;

// An observable reference: `change` fires when a write holds another target.
// R is a Plat::Ref (a destroyed target equals none, so clearing a holder
// whose target died fires nothing) or a plain pointer (identity only).
// The holder owns nothing but the reference and its handlers.
template <class R>
class ObjectValue : public ::ActionValue<R> {
public:
    using ::ActionValue<R>::v;
};

// An observable reference that also records the frame time (seconds since
// start, one value per frame) of its last change in `time` (0 until then),
// so that a reader can tell a change made earlier in the same frame.
template <class R>
class TimedObjectValue : public ::ActionValue<R> {
public:
    using ::ActionValue<R>::v;

    float time = 0.0f;

    void v(R value) override
    {
        if (ActionValueEquals(this->_v, value)) return;
        time = Plat::Time::time();
        this->Store(value);
        this->trigger();
    }
};

// The current view of the scene.
using ViewValue = ObjectValue<Plat::Ref<ViewConstruct>>;
// A body of the solar-system scene.
using SolarBodyValue = TimedObjectValue<Plat::Ref<SolarBody>>;
// A star record of the star list (compared by identity, not contents).
using StarValue = TimedObjectValue<const StarInfo*>;

}  // namespace CaelixControl
