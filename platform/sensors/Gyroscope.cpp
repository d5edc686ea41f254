/*
 * Holds the process's one gyroscope, built on the first Main() call.
 */
#include "platform/sensors/Gyroscope.h"

namespace Plat {

Gyroscope& Gyroscope::Main()
{
    static Gyroscope gyroscope;
    return gyroscope;
}

}  // namespace Plat
