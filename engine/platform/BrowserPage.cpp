#include "engine/platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include "engine/storage/PlayerPrefs.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

// The page's half of these lives in web/woodcurl.js (Module.woodcurl).
EM_JS(char*, woodcurl_page_query, (), {
    const query = (globalThis.location && location.search) || "";
    const size = lengthBytesUTF8(query) + 1;
    const text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});

EM_JS(void, woodcurl_page_interactive, (), { Module.woodcurl.interactive(); });

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> ended;
    bool over = false;
};
Loop g_Loop;
int64_t g_Frames = 0;

void Step(void*) {
    if (g_Loop.over) return;
    ++g_Frames;
    if (g_Loop.frame()) return;
    g_Loop.over = true;
    emscripten_cancel_main_loop();
    emscripten_force_exit(g_Loop.ended());
}

} // namespace

// Called by the page when it is hidden or shown (see RunLoop).
extern "C" EMSCRIPTEN_KEEPALIVE void woodcurl_page_visibility_changed() {
    Step(nullptr);
}

// Frames run so far, for the page's tests and its figures.
extern "C" EMSCRIPTEN_KEEPALIVE double woodcurl_page_frames() {
    return static_cast<double>(g_Frames);
}

// For the page's tests and a player's console: a saved integer by key.
extern "C" EMSCRIPTEN_KEEPALIVE int woodcurl_saved_int(const char* key, int fallback) {
    return engine::PlayerPrefs::GetInt(key, fallback);
}
#endif

namespace engine {

void BrowserPage::RunLoop(const std::function<bool()>& frame, const std::function<int()>& ended) {
#ifdef __EMSCRIPTEN__
    g_Loop = Loop{frame, ended, false};
    // 0 frames a second: the browser's animation frames; true: the call does not return.
    emscripten_set_main_loop_arg(Step, nullptr, 0, true);
#else
    (void)ended;
    while (frame()) {
    }
#endif
}

std::optional<std::string> BrowserPage::UrlQuery() {
#ifdef __EMSCRIPTEN__
    char* text = woodcurl_page_query();
    std::string query(text);
    std::free(text);
    return query;
#else
    return std::nullopt;
#endif
}

void BrowserPage::Interactive() {
#ifdef __EMSCRIPTEN__
    woodcurl_page_interactive();
#endif
}

} // namespace engine
