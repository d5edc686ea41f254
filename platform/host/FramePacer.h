#pragma once
// Plat::FramePacer: holds a frame loop at a frame rate. At the end of each
// frame the loop asks how long to wait so that the next frame begins no
// earlier than one period after this one began; a frame that took the whole
// period or more (a slow frame, or a swap that waited for the display)
// waits nothing. Waits under a millisecond are not worth a sleep and read
// as 0, so a loop held by the display's vsync is left alone.
//
// A rate that is not a positive number (or above 1000) reads as 60. Times
// are seconds of one steady clock. Any thread; no state beyond the period.

namespace Plat {

class FramePacer {
public:
    static constexpr double kDefaultRate = 60.0;

    explicit FramePacer(double framesPerSecond);

    double framesPerSecond() const { return rate_; }
    double period() const { return 1.0 / rate_; }
    // Seconds to wait at `now` after a frame that began at `frameBegan`.
    double Delay(double frameBegan, double now) const;

private:
    double rate_ = kDefaultRate;
};

}  // namespace Plat
