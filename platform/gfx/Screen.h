#pragma once
// Plat::Screen: size and density of the output the cameras draw into. Pixels
// count from the bottom-left corner, y up. The host sets the values when the
// window opens or changes size; tests set them directly. Main thread only.
//
// dpi is the density the device reports, 0 when it reports none. Most code
// wants EffectiveDpi(): the reported value, but never below 96.

namespace Plat {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kReferenceDpi = 96.0f;

    static int width() { return width_; }
    static int height() { return height_; }
    // Reported density in dots per inch; 0 when unknown.
    static float dpi() { return dpi_; }
    // max(96, dpi); 96 for an unknown or non-finite density.
    static float EffectiveDpi();
    // width / height as a float.
    static float aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }

    // A size below 1 pixel on either axis is logged and ignored.
    static void SetResolution(int width, int height);
    // A negative or non-finite density is logged and stored as 0 (unknown).
    static void SetDpi(float dpi);
    // Back to 1280 x 720 at 96 dpi.
    static void Reset();

    // The display's sleep setting while the program runs: seconds of
    // inactivity before the screen may sleep, NeverSleep, or SystemSetting
    // (the default). The desktop host keeps the screen saver off for
    // NeverSleep.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout() { return sleepTimeout_; }
    static void sleepTimeout(int value) { sleepTimeout_ = value; }

    // Counts resolution changes; readers compare it with the value they saw.
    static unsigned resolutionVersion() { return version_; }

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline float dpi_ = kReferenceDpi;
    static inline unsigned version_ = 0;
    static inline int sleepTimeout_ = SystemSetting;
};

}  // namespace Plat
