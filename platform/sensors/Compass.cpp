/*
 * Holds the process's one compass, built on the first Main() call.
 */
#include "platform/sensors/Compass.h"

namespace Plat {

Compass& Compass::Main()
{
    static Compass compass;
    return compass;
}

}  // namespace Plat
