#pragma once
// Internal: lifecycle flags that the scene file reader and Instantiate set on
// components before activation. Not for use outside platform/core.

#include "platform/core/Component.h"

namespace Plat::Detail {

struct CoreAccess {
    static void SetEnabledFlag(Component& c, bool v) { c.enabledFlag_ = v; }
    static bool EnabledFlag(const Component& c) { return c.enabledFlag_; }
};

}  // namespace Plat::Detail
