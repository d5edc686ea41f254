#pragma once
// Caelix::ViewScreen: the screen size and density the view works with, in
// one place: width and height in pixels (as the canvas scaler reports them)
// and the density in dots per inch, never below 96 (a device that reports no
// density, 0, counts as 96). Main thread only.

namespace Caelix {

struct ViewScreen {
    // Width and height in pixels; at least 1 each.
    static void Size(float& width, float& height);
    static float Height();
    // max(96, reported density).
    static float Dpi();
};

}  // namespace Caelix
