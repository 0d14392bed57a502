#pragma once

#include <memory>
#include <string>

namespace engine {

class Image;

struct WindowSettings {
    int width = 540; // portrait phone shape
    int height = 960;
    std::string title = "Game";
    // Draws without a display through SDL's offscreen driver (headless screenshots, tests).
    bool offscreen = false;
    bool resizable = true;
    bool vsync = true;
};

// An SDL window with the OpenGL ES 3.0 context the renderer draws with. One window owns the
// context at a time.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and its context. Fails (false and a one-line `error`) when there is no
    // display, the driver has no GL ES 3 or another window already holds the context.
    bool Open(const WindowSettings& settings, std::string& error);
    // Starts opening the window on a thread of its own and returns at once, so that the caller
    // can load while the driver starts (most of a software rasteriser's start is loading and
    // setting up its compiler). FinishOpening takes the window over. Where windows must be made
    // on the main thread, or there are no worker threads, it opens here and then.
    void OpenInBackground(const WindowSettings& settings);
    bool IsOpening() const { return m_Opening != nullptr; }
    // True once a background opening has its outcome: FinishOpening will not wait.
    bool OpeningDone() const;
    // Waits for the background opening and makes its context current on the calling thread.
    // False with the same one-line error as Open when it failed.
    bool FinishOpening(std::string& error);
    // Seconds the last opening took, wherever it ran.
    double openSeconds() const { return m_OpenSeconds; }
    // Whether a window of that kind could be shown: false (with the one-line explanation the
    // command line prints) when SDL finds no display and offscreen drawing was not asked for.
    static bool DisplayAvailable(bool offscreen, std::string& error);
    void Close();
    // At the program's end: the window and its context are left for the operating system to
    // reclaim with the process, since tearing down a context that holds a game's shaders and
    // textures costs the software rasteriser milliseconds. The engine's GPU objects count the
    // context as gone, as after Close. Nothing may use SDL video afterwards.
    void LeaveForExit();
    // A window still opening in the background is not open yet.
    bool IsOpen() const { return !m_Opening && m_Window != nullptr; }
    bool IsOffscreen() const { return m_Offscreen; }

    void MakeCurrent();
    // Ends a frame: a shown window swaps its buffers; an offscreen one has nothing to show and
    // finishes its drawing instead, since a software rasteriser otherwise keeps every frame's
    // queued work (memory grows with each frame until the process is gone).
    void Present();
    void SetTitle(const std::string& title);
    // Whether presenting waits for the display's refresh (adaptive sync where the driver has
    // it). Nothing offscreen.
    void SetVSync(bool on);

    // Size of the GL back buffer in pixels (larger than the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    int drawableWidth() const;
    int drawableHeight() const;

    // The pixels of the default framebuffer's back buffer (what was drawn since the last swap),
    // rows top to bottom as PNG wants. Empty when no context is open.
    Image ReadPixels() const;
    // A rectangle of it; x, y from the bottom-left corner, as GL and screen points count.
    Image ReadPixels(int x, int y, int width, int height) const;

    // A message the player must close before the program goes on (an error that ends the
    // run). Nothing is shown offscreen.
    void ShowError(const std::string& title, const std::string& message) const;

    // The SDL_Window*, for the platform glue (input, events). Null when closed.
    void* NativeHandle() const { return m_Window; }
    // "OpenGL ES 3.2 Mesa ..." and the renderer name, for logs.
    const std::string& glVersion() const { return m_GlVersion; }
    const std::string& glRenderer() const { return m_GlRenderer; }

private:
    struct Opening; // an opening's thread and outcome
    static void Join(Opening& opening);
    // Begins an opening, on a thread of its own when `onWorker` (where SDL could not make one,
    // here); FinishOpening takes the window over.
    void Start(const WindowSettings& settings, bool onWorker);

    bool Fail(std::string& error, std::string message);
    // Makes the window and its context current on the calling thread, without logging (a
    // background opening runs it on another thread) or telling the engine of the context.
    bool Create(const WindowSettings& settings, std::string& error);
    // The caller's thread takes the created window: the engine hears of its context.
    void TakeOver(const WindowSettings& settings);

    void* m_Window = nullptr;  // SDL_Window*
    void* m_Context = nullptr; // SDL_GLContext
    bool m_VideoInit = false;
    bool m_Offscreen = false;
    bool m_Announced = false; // GlContext was told of m_Context
    double m_OpenSeconds = 0.0;
    std::unique_ptr<Opening> m_Opening;
    std::string m_Driver;
    std::string m_GlVersion;
    std::string m_GlRenderer;
};

} // namespace engine
