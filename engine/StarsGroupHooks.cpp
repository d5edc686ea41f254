/*
 * Holds the single shared hook table, created at the first call.
 */
#include "engine/StarsGroupHooks.h"

namespace Caelix {

StarsGroupHooks& StarsGroupHooks::Current()
{
    static StarsGroupHooks hooks;
    return hooks;
}

}  // namespace Caelix
