/*
 * Opens an SDL window with an OpenGL ES 3 context, either on the calling thread or on a worker,
 * and closes both again. Both ways share one path: Start prepares an Opening and runs Create, and
 * FinishOpening joins the worker, binds the context to the calling thread and announces it to
 * GlContext. Create records its handles in the window's members as it goes, so a failure at any
 * step is cleaned up by the same Close that ends a working window. While an opening is pending
 * those members belong to the thread running it, which is why IsOpen reports false until
 * FinishOpening has taken over.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace engine {

namespace {

// X11, Wayland and the offscreen driver accept a window and a context made on any thread and
// used on another; other systems want their windows made on the main thread.
#if defined(__linux__) && !defined(__ANDROID__)
constexpr bool kOpensOnWorker = Platform::kWorkerThreads;
#else
constexpr bool kOpensOnWorker = false;
#endif

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// glGetString returns null on an error, for instance without a current context, and a std::string
// must not be built from null.
std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// Starts SDL video (reference counted) and checks that the driver it found can show a
// window; on failure video is stopped again.
bool InitVideo(bool offscreen, std::string& error) {
    // A driver named in the environment wins over the offscreen hint, so the hint is set only when
    // the variable is missing or empty. For a shown window the hint is reset, or one left by an
    // earlier offscreen opening would hide the new window too.
    const char* requestedDriver = std::getenv("SDL_VIDEODRIVER");
    if (offscreen && (!requestedDriver || !*requestedDriver)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else if (!offscreen) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("No display available (") + SDL_GetError() + "); run with --headless";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL quietly falls back to its offscreen driver when no display answers; a window the
    // player cannot see is a missing display unless that driver was asked for.
    const bool driverWasAsked =
        requestedDriver && driver && std::strcmp(requestedDriver, driver) == 0;
    if (!offscreen && IsHeadlessDriver(driver) && !driverWasAsked) {
        error = "No display available (SDL found only its '" + std::string(driver) +
                "' video driver); run with --headless";
        // SDL counts its video users, so this failure has to give back the start made above;
        // callers stop video only after a true result.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

} // namespace

// A probe: video is started and stopped in a balanced pair, so a window that is already open keeps
// its own count and stays up.
bool Window::DisplayAvailable(bool offscreen, std::string& error) {
    if (!InitVideo(offscreen, error)) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// Shared between the thread that starts an opening and the one that runs it. The plain members
// `ok` and `error`, like the window's handles, are written before `done` is set and may be read
// after `done` reads true or the thread is joined.
struct Window::Opening {
    WindowSettings settings;
    // An SDL thread: SDL frees what it keeps for a thread (its current context, its error)
    // when a thread it made ends, and leaks it for any other.
    SDL_Thread* thread = nullptr;
    // Captures raw pointers to the window and to this struct. The struct lives on the heap behind
    // a unique_ptr, so its address holds when FinishOpening moves the pointer out.
    std::function<void()> open;
    std::atomic<bool> done{false};
    bool ok = false;
    std::string error;
};

// Does nothing for an opening that ran on the caller's thread, where `thread` is null.
// SDL_WaitThread frees the thread, so the pointer is cleared to keep a second Join from waiting on
// it again.
void Window::Join(Opening& opening) {
    if (opening.thread) SDL_WaitThread(opening.thread, nullptr);
    opening.thread = nullptr;
}

Window::Window() = default;

Window::~Window() {
    Close();
}

// The message arrives as a finished string, so the SDL calls in Close cannot change the SDL error
// text quoted in it.
bool Window::Fail(std::string& error, std::string message) {
    Close();
    error = std::move(message);
    Log::Error(error);
    return false;
}

bool Window::Open(const WindowSettings& settings, std::string& error) {
    Start(settings, false);
    return FinishOpening(error);
}

void Window::OpenInBackground(const WindowSettings& settings) {
    Start(settings, kOpensOnWorker);
}

void Window::Start(const WindowSettings& settings, bool onWorker) {
    // Closing first gives up this window's own context, so the check below is about some other
    // window's.
    Close();
    m_Opening = std::make_unique<Opening>();
    m_Opening->settings = settings;
    // The refusal is stored as a finished opening instead of returned, so that Open and
    // OpenInBackground callers both learn of it from FinishOpening.
    if (GlContext::IsAlive()) {
        m_Opening->error = "Window: another window already holds the GL context";
        m_Opening->done = true;
        return;
    }
    GlContext::OnOpening();
    m_Opening->open = [this, opening = m_Opening.get()] {
        const double start = Seconds();
        // A context can be current on one thread at a time. Create leaves it current here, and
        // unless it is released FinishOpening could not bind it on another thread.
        opening->ok = Create(opening->settings, opening->error);
        // The context moves to the thread that takes the window over.
        if (opening->ok) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_Window), nullptr);
        m_OpenSeconds = Seconds() - start;
        // The release store pairs with the acquire load in OpeningDone: whoever sees true also
        // sees the outcome and the window members written before it.
        opening->done.store(true, std::memory_order_release);
    };
    if (onWorker) {
        m_Opening->thread = SDL_CreateThread(
            [](void* data) {
                static_cast<Opening*>(data)->open();
                return 0;
            },
            "window", m_Opening.get());
    }
    // Runs the opening right here in two cases: no worker was wanted, or SDL could not create the
    // thread.
    if (!m_Opening->thread) m_Opening->open();
}

bool Window::OpeningDone() const {
    return m_Opening && m_Opening->done.load(std::memory_order_acquire);
}

bool Window::FinishOpening(std::string& error) {
    // With nothing pending the answer is whether the window is open already, so calling this again
    // after a success returns true with an empty error.
    if (!m_Opening) {
        error = IsOpen() ? "" : "Window: nothing is opening";
        return IsOpen();
    }
    // Moving the opening out ends the pending state. IsOpen needs that to report true, and Close,
    // when reached through Fail, then does not handle the same opening a second time.
    std::unique_ptr<Opening> opening = std::move(m_Opening);
    Join(*opening);
    if (!opening->ok) {
        GlContext::OnOpeningFailed();
        return Fail(error, opening->error);
    }
    if (SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_Window),
                           static_cast<SDL_GLContext>(m_Context)) != 0) {
        GlContext::OnOpeningFailed();
        return Fail(error, std::string("Window: cannot make the GL context current (") +
                               SDL_GetError() + ")");
    }
    TakeOver(opening->settings);
    return true;
}

// Returns at the first failing step without undoing the earlier ones. Each handle or flag is
// stored as soon as its step succeeds, which tells Close exactly what to release.
bool Window::Create(const WindowSettings& settings, std::string& error) {
    if (settings.width <= 0 || settings.height <= 0) {
        error = "Window: bad size " + std::to_string(settings.width) + "x" +
                std::to_string(settings.height);
        return false;
    }
    if (!InitVideo(settings.offscreen, error)) return false;
    m_VideoInit = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    m_Offscreen = settings.offscreen || IsHeadlessDriver(driver);
    m_Driver = driver ? driver : "";

    // SDL reads these attributes when it creates a window and its context, so they have to be set
    // before both. The reset drops values left by earlier code.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window) {
        error = std::string("Window: cannot create the window (") + SDL_GetError() + ")";
        return false;
    }
    m_Window = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("Window: no OpenGL ES 3.0 context (") + SDL_GetError() + ")";
        return false;
    }
    m_Context = context;
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        error = std::string("Window: cannot make the GL context current (") + SDL_GetError() + ")";
        return false;
    }
    m_GlVersion = GlString(GL_VERSION);
    m_GlRenderer = GlString(GL_RENDERER);
    // rfind with position 0 matches a prefix only: "OpenGL ES 3.2 Mesa" passes, while "OpenGL ES
    // 2.0" and the empty text of a failed query are refused.
    if (m_GlVersion.rfind("OpenGL ES 3", 0) != 0) {
        error = "Window: the driver gave '" + m_GlVersion + "', not OpenGL ES 3";
        return false;
    }
    return true;
}

// Needs the context current on the calling thread, because the swap interval set here applies to
// the current context.
void Window::TakeOver(const WindowSettings& settings) {
    GlContext::OnCreated();
    m_Announced = true;
    SetVSync(settings.vsync);
    Log::Info("Window ", settings.width, "x", settings.height, " on '", m_Driver,
              "': ", m_GlVersion, " / ", m_GlRenderer);
}

// Order matters. The worker is joined first because it may still be writing the members tested
// below; then the context goes before its window, and video stops last. Clearing each member makes
// a repeated call, such as the destructor's, do nothing.
void Window::Close() {
    if (m_Opening) {
        Join(*m_Opening);
        m_Opening.reset();
        GlContext::OnOpeningFailed();
    }
    if (m_Context) {
        // Told before the context is deleted, and only if TakeOver announced it; a context whose
        // opening failed was never reported as created.
        if (m_Announced) GlContext::OnDestroyed();
        m_Announced = false;
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
        m_Context = nullptr;
    }
    if (m_Window) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
        m_Window = nullptr;
    }
    if (m_VideoInit) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_VideoInit = false;
    }
}

// Forgets the handles without releasing them, so the Close in the destructor finds nothing to tear
// down. A worker must still be joined, since it uses this object.
void Window::LeaveForExit() {
    if (m_Opening) {
        Join(*m_Opening);
        m_Opening.reset();
        GlContext::OnOpeningFailed();
    }
    if (m_Announced) GlContext::OnDestroyed();
    m_Announced = false;
    m_Context = nullptr;
    m_Window = nullptr;
    m_VideoInit = false;
}

void Window::MakeCurrent() {
    if (m_Window && m_Context) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_Window),
                           static_cast<SDL_GLContext>(m_Context));
    }
}

void Window::Present() {
    if (!IsOpen()) return;
    if (m_Offscreen)
        glFinish();
    else
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_Window));
}

void Window::SetTitle(const std::string& title) {
    if (m_Window) SDL_SetWindowTitle(static_cast<SDL_Window*>(m_Window), title.c_str());
}

void Window::DrawableSize(int& width, int& height) const {
    // Set first so that a closed window yields 0 by 0 and not uninitialised numbers.
    width = height = 0;
    if (IsOpen()) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_Window), &width, &height);
}

int Window::drawableWidth() const {
    int w, h;
    DrawableSize(w, h);
    return w;
}

int Window::drawableHeight() const {
    int w, h;
    DrawableSize(w, h);
    return h;
}

Image Window::ReadPixels() const {
    int w, h;
    DrawableSize(w, h);
    return ReadPixels(0, 0, w, h);
}

Image Window::ReadPixels(int x, int y, int width, int height) const {
    if (!IsOpen() || !m_Context || width <= 0 || height <= 0) return {};
    Image image(width, height);
    // Reading follows the bound read framebuffer, so the window's own is bound first. The binding
    // is left at 0 afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    GlContext::CheckError("Window::ReadPixels");
    // GL delivers the bottom row first, while Image is wanted top row first.
    image.FlipVertically();
    return image;
}

void Window::ShowError(const std::string& title, const std::string& message) const {
    if (!IsOpen() || IsOffscreen()) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                             static_cast<SDL_Window*>(m_Window));
}

void Window::SetVSync(bool on) {
    // A web page's frames follow the display anyway (BrowserPage::RunLoop), and Emscripten's
    // swap interval complains outside its own main loop.
    if (!m_Context || Platform::kBrowser) return;
    // Adaptive sync first, plain vsync when the driver lacks it; offscreen has neither.
    if (on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!on) SDL_GL_SetSwapInterval(0);
}

} // namespace engine
