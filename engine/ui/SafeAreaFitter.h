#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Keeps its rectangle on the device's safe area (Screen::safeArea: the screen minus notches
// and rounded corners). Put it on a full-screen child of a root canvas and build the layout
// under it; its anchors follow the safe area whenever the screen or the area changes.
class SafeAreaFitter : public Component {
public:
    // Anchors of the safe area inside the screen (min and max, fractions of the screen).
    static void SafeAnchors(Vector2& min, Vector2& max);
    // Reads "x,y,w,h" in pixels (origin bottom-left), as given to --safe-area. Null with
    // `error` set when the text is not four numbers or the size is not positive.
    static std::optional<Rect> ParseArea(std::string_view text, std::string& error);

    // Applies the safe area to every fitter whose screen changed (Canvas does this per frame).
    static void ApplyAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void Apply(bool force);

    Rect m_Applied{-1.0f, -1.0f, -1.0f, -1.0f};
    int m_Width = -1;
    int m_Height = -1;

    static inline std::vector<SafeAreaFitter*> s_Fitters;
};

} // namespace engine::ui
