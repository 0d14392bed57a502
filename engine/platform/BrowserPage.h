#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// The program's side of the web page it runs in (the Emscripten build; web/ holds the page's
// side). Outside a page every call is a plain stand-in.
class BrowserPage {
public:
    // Runs `frame` until it returns false. Elsewhere that is a plain loop, and RunLoop returns.
    // A page owns its own frame loop: `frame` runs at each of its animation frames (when the
    // browser shows what was drawn and delivers input), and once more whenever the page is
    // hidden or shown, so that a hidden page (which gets no animation frames) still hears that
    // it lost the focus. There RunLoop never returns: the caller's stack stays as it is for
    // `frame`, and when the run is over `ended` runs and the program exits with its code.
    static void RunLoop(const std::function<bool()>& frame, const std::function<int()>& ended);

    // The query of the page's URL ("?lang=en&seed=7"), or nothing outside a page.
    static std::optional<std::string> UrlQuery();

    // The first frame that accepts the player's input was shown: the page drops its loading
    // screen and notes the time.
    static void Interactive();
};

} // namespace engine
