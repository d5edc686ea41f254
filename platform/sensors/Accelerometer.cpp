/*
 * Holds the process's one accelerometer, built on the first Main() call.
 */
#include "platform/sensors/Accelerometer.h"

namespace Plat {

Accelerometer& Accelerometer::Main()
{
    static Accelerometer accelerometer;
    return accelerometer;
}

}  // namespace Plat
