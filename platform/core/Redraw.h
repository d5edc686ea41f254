#pragma once
// Plat::Redraw: whether the frame being stepped is to be drawn. Unless a
// component takes the decision, every frame is drawn. The component that
// knows when the picture changes (the application's change-driven frame
// gate) takes it with Claim; while it holds the claim a frame is drawn only
// when something asked for one during that frame (Request: a change the
// gate let through, a running tween, a texture or mesh that arrived on the
// device) or while a span asked for with RequestFor (seconds of the
// unscaled frame clock) has not run out. The host reads the answer once per
// frame after the updates with Take, which clears the frame's request; it
// also draws on input and window events of its own accord.
//
// Two weaker asks: RequestWithin (a picture that arrived on the device, which
// may or may not be on screen) draws at the latest `seconds` later, so that
// many arrivals close together share one drawn frame; KeepStepping (work in
// progress that advances once per frame, such as a queue of loads) makes the
// host step the next frame at its frame rate instead of waiting for an
// event, without drawing it. While that work goes on, arrivals wait longer:
// their frame is drawn once the work stops (by their deadline) or
// ArrivalHoldSeconds after the first of them, whichever comes first, so
// that a long queue of loads shows its progress about once a second instead
// of drawing an unchanged picture between every few arrivals (and being
// slowed by those frames).
//
// Main thread only.

namespace Plat {

class Redraw {
public:
    // Takes the decision for owner (a later claim replaces an earlier one).
    static void Claim(const void* owner);
    // Gives it back when owner holds it; otherwise nothing.
    static void Release(const void* owner);
    static bool claimed() { return owner_ != nullptr; }

    // This frame shows something new.
    static void Request() { requested_ = true; }
    // Frames are drawn for the next `seconds` of unscaled frame time (NaN
    // and values at or below zero ask for this frame only).
    static void RequestFor(double seconds);
    // A frame is drawn at the latest `seconds` from now (unscaled frame
    // time; an earlier deadline stands; not a positive number: this frame).
    static void RequestWithin(double seconds);
    // Seconds an arrival may wait for its frame while work is in progress.
    static constexpr double ArrivalHoldSeconds = 1.0;
    // The next frame is to be stepped without waiting for an event.
    static void KeepStepping() { keepStepping_ = true; }
    // The host, after the frame's updates: whether KeepStepping was asked
    // during the frame. Clears it.
    static bool TakeKeepStepping()
    {
        const bool k = keepStepping_;
        keepStepping_ = false;
        return k;
    }

    // Adds a probe (once; a probe already added is not added again). At most
    // MaxProbes; a further one is logged and ignored.
    static void AddProbe(bool (*probe)());
    static constexpr int MaxProbes = 4;

    // The host, after the frame's updates: true when the frame is to be
    // drawn (always while unclaimed). Clears this frame's request.
    static bool Take();
    // Unclaimed, nothing requested (the test host calls it for each test).
    static void Reset();

private:
    static inline const void* owner_ = nullptr;
    static inline bool requested_ = false;
    static inline double until_ = -1.0;
    static inline double due_ = -1.0;
    static inline double held_ = -1.0;
    static inline bool keepStepping_ = false;
    static inline bool (*probes_[MaxProbes])() = {};
};

}  // namespace Plat
