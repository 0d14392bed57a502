#pragma once

namespace engine {

// What the machine the program runs on offers, where builds differ.
struct Platform {
#ifdef __EMSCRIPTEN__
    // In a web page (the Emscripten build).
    static constexpr bool kBrowser = true;
#else
    static constexpr bool kBrowser = false;
#endif
    // Worker threads: the browser build runs on the page's one thread, so work that is handed
    // to a worker elsewhere runs where it is waited for.
    static constexpr bool kWorkerThreads = !kBrowser;
};

} // namespace engine
