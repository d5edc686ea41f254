#pragma once
// Plat::Application: the program-wide requests a component can make of the
// host: Quit asks the frame loop to end after the current frame (the host
// reads and clears the request). Main thread only.

namespace Plat {

class Application {
public:
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    // Read by the host once per frame; clears the request.
    static bool TakeQuitRequest()
    {
        const bool q = quitRequested_;
        quitRequested_ = false;
        return q;
    }

private:
    static inline bool quitRequested_ = false;
};

}  // namespace Plat
