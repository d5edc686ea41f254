/*
 * Holds the list of modes and the current output state in statics shared by the whole program.
 * Request either hands a size to the installed handler or, without one, records it through
 * SetCurrent. With a handler, width() and height() keep their old values until SetCurrent is
 * called.
 */
#include "platform/gfx/DisplayModes.h"

#include "platform/core/Log.h"

#include <utility>

namespace Plat {

namespace {

std::vector<DisplayModes::Mode>& Listed()
{
    static std::vector<DisplayModes::Mode> modes;
    return modes;
}

}  // namespace

const std::vector<DisplayModes::Mode>& DisplayModes::FixedModes()
{
    // A common desktop display: its sizes from the largest down, the full
    // HD size at two refresh rates.
    static const std::vector<Mode> modes = {{1920, 1080, 60}, {1920, 1080, 50}, {1680, 1050, 60}, {1600, 900, 60},
                                            {1280, 720, 60},  {1024, 768, 60},  {800, 600, 60}};
    return modes;
}

const std::vector<DisplayModes::Mode>& DisplayModes::Modes() { return Listed().empty() ? FixedModes() : Listed(); }

// Drops entries without a size but keeps order, duplicates and a refresh rate of 0. If nothing is
// left, Modes() goes back to the fixed list. References got earlier from the listed modes see the
// new contents.
void DisplayModes::SetModes(std::vector<Mode> modes)
{
    std::vector<Mode> kept;
    for (const Mode& m : modes)
        if (m.width > 0 && m.height > 0) kept.push_back(m);
    Listed() = std::move(kept);
}

void DisplayModes::SetCurrent(int width, int height, bool fullScreen)
{
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
}

std::function<void(int, int, bool)>& DisplayModes::Handler()
{
    static std::function<void(int, int, bool)> handler;
    return handler;
}

bool DisplayModes::Request(int width, int height, bool fullScreen)
{
    if (width < 1 || height < 1) {
        Log::Error("[Display] Screen mode {} x {} refused: not a size", width, height);
        return false;
    }
    Log::Info("[Display] Screen mode {} x {} {}", width, height, fullScreen ? "full screen" : "in a window");
    // Counted before the handler runs, so a handler that reads requests() already sees this one;
    // refused sizes are not counted.
    ++requests_;
    if (Handler()) {
        Handler()(width, height, fullScreen);
    } else {
        SetCurrent(width, height, fullScreen);
    }
    return true;
}

void DisplayModes::Reset()
{
    Listed().clear();
    Handler() = nullptr;
    width_ = 1280;
    height_ = 720;
    fullScreen_ = false;
    requests_ = 0;
}

}  // namespace Plat
