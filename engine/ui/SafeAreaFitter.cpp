/*
 * Turns the screen's safe area into anchors for the fitter's RectTransform, with size delta and
 * anchored position at zero so that the rectangle coincides with the anchors. Enabled fitters
 * stand in the static list s_Fitters; ApplyAll() walks it, and each fitter skips the work unless
 * the area or the screen size differs from what it last applied. ParseArea() reads an area from
 * text and touches no fitter.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::ui {

void SafeAreaFitter::SafeAnchors(Vector2& min, Vector2& max) {
    // The minimum of 1 avoids a division by zero. On a screen 1000 wide, an area from 50 to 950
    // gives 0.05 and 0.95; parts beyond the screen are clamped.
    const float w = float(std::max(Screen::width, 1));
    const float h = float(std::max(Screen::height, 1));
    const Rect& s = Screen::safeArea;
    min = Vector2(std::clamp(s.xMin() / w, 0.0f, 1.0f), std::clamp(s.yMin() / h, 0.0f, 1.0f));
    max = Vector2(std::clamp(s.xMax() / w, 0.0f, 1.0f), std::clamp(s.yMax() / h, 0.0f, 1.0f));
}

std::optional<Rect> SafeAreaFitter::ParseArea(std::string_view text, std::string& error) {
    float v[4];
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        const char* begin = text.data() + at;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(begin, end, v[i]);
        // from_chars also accepts "inf" and "nan", hence the separate check for finite values.
        if (ec != std::errc() || !std::isfinite(v[i])) {
            error = "safe area \"" + std::string(text) + "\": expected x,y,w,h in pixels";
            return std::nullopt;
        }
        at = size_t(ptr - text.data());
        while (at < text.size() && text[at] == ' ')
            ++at;
        if (i < 3) {
            if (at >= text.size() || text[at] != ',') {
                error = "safe area \"" + std::string(text) + "\": expected x,y,w,h in pixels";
                return std::nullopt;
            }
            ++at;
        }
    }
    if (at != text.size()) {
        error = "safe area \"" + std::string(text) + "\": unexpected text after the height";
        return std::nullopt;
    }
    if (v[2] <= 0.0f || v[3] <= 0.0f || v[0] < 0.0f || v[1] < 0.0f) {
        error = "safe area \"" + std::string(text) + "\": needs x, y >= 0 and w, h > 0";
        return std::nullopt;
    }
    return Rect(v[0], v[1], v[2], v[3]);
}

void SafeAreaFitter::OnEnable() {
    s_Fitters.push_back(this);
    // Forced, because the remembered values may still match the screen after an earlier enable
    // although the rectangle was altered since.
    Apply(true);
}

void SafeAreaFitter::OnDisable() {
    std::erase(s_Fitters, this);
}

void SafeAreaFitter::Apply(bool force) {
    if (!force && m_Applied == Screen::safeArea && m_Width == Screen::width &&
        m_Height == Screen::height)
        return;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    m_Applied = Screen::safeArea;
    m_Width = Screen::width;
    m_Height = Screen::height;
    Vector2 min, max;
    SafeAnchors(min, max);
    rt->SetAnchors(min, max);
    rt->SetSizeDelta(Vector2::zero());
    rt->SetAnchoredPosition(Vector2::zero());
}

void SafeAreaFitter::ApplyAll() {
    for (SafeAreaFitter* f : s_Fitters)
        f->Apply(false);
}

} // namespace engine::ui
