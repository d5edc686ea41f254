#pragma once
// Plat::GlWindow: an SDL window with an OpenGL 3.3 core context, current on
// the thread that opened it. On a desktop it is a real window; offscreen it
// runs on SDL's "offscreen" video driver (EGL on Mesa's software renderer,
// no display server needed), drawing into the window's hidden back buffer,
// which the host reads back.
//
// When SDL's offscreen driver gives no context, offscreen falls back to an
// EGL context on Mesa's surfaceless platform, drawing into a framebuffer
// object of the requested size (framebuffer(); no SDL window then).
//
// Open asks for 3.3 core with 24-bit depth and 8-bit colour and alpha. With
// Auto it opens a window when a display is reachable (DISPLAY or
// WAYLAND_DISPLAY set, or SDL_VIDEODRIVER chosen) and offscreen otherwise,
// and falls back to offscreen when a window cannot be opened. Surfaceless
// goes straight to the EGL path. Failures are logged ("[Host] ...") and
// give null. Only one window at a time. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace Plat {

enum class HostMode { Auto = 0, Window = 1, Offscreen = 2, Surfaceless = 3 };

class GlWindow {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Caelix";
        HostMode mode = HostMode::Auto;
        bool vsync = true;
        bool resizable = true;
    };

    static std::unique_ptr<GlWindow> Open(const Options& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool offscreen() const { return offscreen_; }
    // Size of the drawable in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    // Window size in screen units (differs from pixels on dense displays).
    int windowWidth() const;
    int windowHeight() const;
    // Shows the frame; offscreen, where frames are read back, waits until
    // the device has drawn the frame before it, so that frames never pile up.
    void Present();
    // The SDL window; null on the surfaceless path.
    SDL_Window* handle() const { return window_; }
    // The framebuffer frames are drawn into: 0 (the window's) or the
    // surfaceless path's framebuffer object.
    std::uint32_t framebuffer() const { return fbo_; }
    // "llvmpipe (LLVM ...)" and the like; "" when unknown.
    const std::string& renderer() const { return renderer_; }

private:
    GlWindow() = default;
    // `egl`: on X11 ask EGL for the context instead of GLX.
    static std::unique_ptr<GlWindow> TryOpen(const Options& options, bool offscreen, bool egl);
    static std::unique_ptr<GlWindow> TryOpenSurfaceless(const Options& options);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    std::string renderer_;
    int width_ = 0;
    int height_ = 0;
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    std::uint32_t fbo_ = 0;
    std::uint32_t colorBuffer_ = 0;
    std::uint32_t depthBuffer_ = 0;
    // Offscreen: the fence of the last frame presented (a GLsync), or null.
    void* frameFence_ = nullptr;
};

}  // namespace Plat
