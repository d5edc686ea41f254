/*
 * Makes an OpenGL context by trying several routes in turn and wraps the first that works in one
 * object. Open chooses the order, TryOpen covers the SDL routes and TryOpenSurfaceless talks to
 * EGL directly. Which handles are set afterwards tells the other methods the route taken:
 * eglContext_ selects the teardown, and a null window_ makes the size methods return the stored
 * size. The file-wide open_ flag is raised when a route succeeds and lowered by the destructor,
 * which allows one window at a time.
 */
#include "platform/host/GlWindow.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace Plat {

namespace {

bool DisplayReachable()
{
    // A variable that is set but empty counts as unset.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

// It has no lock, so Open and the destructor must stay on one thread.
bool open_ = false;

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const Options& options)
{
    if (open_) {
        Log::Error("[Host] A GL window is open already");
        return nullptr;
    }
    const bool wantWindow = options.mode == HostMode::Window || (options.mode == HostMode::Auto && DisplayReachable());
    if (wantWindow) {
        // On X11 the context is asked of EGL first, so that the GL device can
        // share it with a thread of its own (texture storage); GLX then.
        if (auto w = TryOpen(options, false, true)) return w;
        if (auto w = TryOpen(options, false, false)) return w;
        // An explicit request for a window fails here and does not turn into an offscreen run.
        // Auto goes on to the offscreen routes.
        if (options.mode == HostMode::Window) return nullptr;
        Log::Warning("[Host] No window could be opened; running offscreen");
    }
    if (options.mode != HostMode::Surfaceless) {
        if (auto w = TryOpen(options, true, true)) return w;
        Log::Warning("[Host] SDL offscreen gave no context; trying EGL surfaceless");
    }
    return TryOpenSurfaceless(options);
}

std::unique_ptr<GlWindow> GlWindow::TryOpenSurfaceless(const Options& options)
{
    // A size outside the range is pulled in and not refused: 0 becomes 1 and 20000 becomes 16384.
    const int width = std::clamp(options.width, 1, 16384);
    const int height = std::clamp(options.height, 1, 16384);
    // The extension is asked of EGL itself, with no display, because it decides whether the
    // display below can be requested at all.
    if (!epoxy_has_egl() || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        Log::Error("[Host] EGL surfaceless is not available");
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Log::Error("[Host] EGL surfaceless display did not start (0x{:x})", eglGetError());
        return nullptr;
    }
    EGLContext context = EGL_NO_CONTEXT;
    // EGL starts out bound to OpenGL ES, so desktop GL must be bound before the context is made.
    // If binding fails, context stays EGL_NO_CONTEXT and the check below handles both failures
    // together.
    if (eglBindAPI(EGL_OPENGL_API)) {
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        eglChooseConfig(display, configAttributes, &config, 1, &count);
        const EGLint contextAttributes[] = {
            EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        // With no matching config the context is requested without one. No EGL surface is ever
        // made here, so the config's colour and depth formats do not shape the image.
        context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    }
    // The context is made current without any surface, so there is no default framebuffer to draw
    // into. That is why a framebuffer object is built further down.
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Log::Error("[Host] No GL 3.3 core context on EGL surfaceless (0x{:x})", eglGetError());
        // No GlWindow owns the context or display yet, so this path must release them by hand.
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        eglTerminate(display);
        return nullptr;
    }
    // From here the object owns the display and context, and an early return releases them through
    // the destructor.
    std::unique_ptr<GlWindow> w(new GlWindow());
    w->eglDisplay_ = display;
    w->eglContext_ = context;
    w->offscreen_ = true;
    w->width_ = width;
    w->height_ = height;
    glGenRenderbuffers(1, &w->colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, w->colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &w->depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, w->depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &w->fbo_);
    // The framebuffer stays bound on return, and its id is what framebuffer() hands to the host.
    glBindFramebuffer(GL_FRAMEBUFFER, w->fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, w->colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, w->depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("[Host] Surfaceless framebuffer {} x {} is not complete", width, height);
        return nullptr;  // the destructor releases what was made
    }
    if (const GLubyte* r = glGetString(GL_RENDERER)) w->renderer_ = reinterpret_cast<const char*>(r);
    open_ = true;
    Log::Info("[Host] GL {} on {} (EGL surfaceless)", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              w->renderer_);
    return w;
}

std::unique_ptr<GlWindow> GlWindow::TryOpen(const Options& options, bool offscreen, bool egl)
{
    const int width = std::clamp(options.width, 1, 16384);
    const int height = std::clamp(options.height, 1, 16384);
    // Hints go before SDL_InitSubSystem, since SDL reads the driver hint when video starts. The
    // X11 hint is written for both values, so the GLX attempt does not inherit "1" from the EGL
    // attempt.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!offscreen) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, egl ? "1" : "0");
    // A window asked of EGL is tried again with GLX: its failure is no error.
    const bool retried = !offscreen && egl;
    auto fail = [retried](std::string_view what) {
        if (retried)
            Log::Info("[Host] {} (EGL); trying GLX", what);
        else
            Log::Error("[Host] {}", what);
    };
    // SDL counts the starts of a subsystem, so each later failure path must pair this one with
    // SDL_QuitSubSystem. Here the start itself failed and there is nothing to pair.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(fmt::format("SDL video ({}) did not start: {}", offscreen ? "offscreen" : "default", SDL_GetError()));
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return nullptr;
    }
    // SDL uses these attributes when it makes the window and the context, so they must be set
    // before both. The reset drops whatever an earlier attempt or other code left behind.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!offscreen) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (!offscreen && options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        fail(fmt::format("Window {} x {} not made: {}", width, height, SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        fail(fmt::format("No GL 3.3 core context: {}", SDL_GetError()));
        // Release runs in reverse order of creation. Dropping the driver hint lets a later attempt
        // use the default driver again.
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return nullptr;
    }
    // The swap interval and the glGetString calls below act on the current context, so this has to
    // come first.
    SDL_GL_MakeCurrent(window, context);
    if (!offscreen) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    std::unique_ptr<GlWindow> w(new GlWindow());
    w->window_ = window;
    w->context_ = context;
    w->offscreen_ = offscreen;
    if (const GLubyte* r = glGetString(GL_RENDERER)) w->renderer_ = reinterpret_cast<const char*>(r);
    open_ = true;
    Log::Info("[Host] GL {} on {}{}", reinterpret_cast<const char*>(glGetString(GL_VERSION)), w->renderer_,
              offscreen ? " (offscreen)" : "");
    return w;
}

// GL objects are deleted first, while their context is current, then the context, then what it was
// made on. The EGL branch returns early because that route never started SDL video.
GlWindow::~GlWindow()
{
    // The context is still current here.
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
    if (eglContext_) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
        const EGLDisplay display = static_cast<EGLDisplay>(eglDisplay_);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(eglContext_));
        eglTerminate(display);
        open_ = false;
        return;
    }
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Without this, a window opened later in the same process would still be sent to the offscreen
    // driver.
    if (offscreen_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    open_ = false;
}

int GlWindow::pixelWidth() const
{
    // Without an SDL window the size is the clamped one the renderbuffers were made with, and it
    // never changes.
    if (!window_) return width_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A size of 0 is reported as 1, so callers can divide by it or allocate from it.
    return std::max(w, 1);
}

int GlWindow::pixelHeight() const
{
    if (!window_) return height_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return std::max(h, 1);
}

int GlWindow::windowWidth() const
{
    // The surfaceless route has no screen scaling, so its window size and pixel size are the same
    // numbers.
    if (!window_) return width_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return std::max(w, 1);
}

int GlWindow::windowHeight() const
{
    if (!window_) return height_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return std::max(h, 1);
}

void GlWindow::Present()
{
    if (!offscreen_) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    // Offscreen nothing swaps, and a frame that is not read back would
    // leave its work queued (with the buffers it orphaned) behind the next
    // ones, without end. One frame may be in flight while the next is
    // stepped: wait until the device has drawn the one before this.
    if (frameFence_) {
        GLsync previous = static_cast<GLsync>(frameFence_);
        // The flush bit makes sure the fence has been sent to the device, as waiting without a
        // limit on an unsent fence could never end.
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(previous);
        frameFence_ = nullptr;
    }
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Sends the frame's commands and the fence off now, so the device can work while the next
    // frame is stepped.
    glFlush();
}

}  // namespace Plat
