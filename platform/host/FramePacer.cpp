#include "platform/host/FramePacer.h"

#include <cmath>

namespace Plat {

FramePacer::FramePacer(double framesPerSecond)
    : rate_(std::isfinite(framesPerSecond) && framesPerSecond > 0.0 && framesPerSecond <= 1000.0 ? framesPerSecond
                                                                                                 : kDefaultRate)
{
}

double FramePacer::Delay(double frameBegan, double now) const
{
    const double wait = frameBegan + period() - now;
    // NaN compares false: no wait. A clock that went back waits one period
    // at most.
    if (!(wait >= 0.001)) return 0.0;
    return wait < period() ? wait : period();
}

}  // namespace Plat
