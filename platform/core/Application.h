#pragma once
// Plat::Application: the running program as the scene sees it. A component
// asks the program to end with Quit (the host then finishes the frame and
// returns normally, so the program exits with code 0). The desktop host
// offers a close of the window (its close button, the window manager's
// close) to the close handler when one is installed (the application's
// engine turns it into its back action, which asks before quitting);
// without one a close ends the run. A quit signal (Ctrl-C, SIGTERM) ends the
// run either way. Main thread only.

#include <functional>
#include <string_view>

namespace Plat {

class Application {
public:
    // Asks the program to end after this frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }

    // The program's version ("0.1").
    static std::string_view version();

    // Installs the handler of window closes for owner (replacing another's).
    static void SetCloseHandler(const void* owner, std::function<void()> handler);
    // Removes it when owner installed it; otherwise nothing.
    static void ClearCloseHandler(const void* owner);
    static bool hasCloseHandler() { return static_cast<bool>(closeHandler_); }
    // The host, on a window close: runs the handler and returns true, or
    // returns false (no handler: the run ends).
    static bool OfferClose();

    // No quit asked, no handler (the test host calls it for each test).
    static void Reset();

private:
    static inline bool quitRequested_ = false;
    static inline const void* closeOwner_ = nullptr;
    static inline std::function<void()> closeHandler_;
};

}  // namespace Plat
