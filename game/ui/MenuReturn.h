#pragma once

#include <cstdint>
#include <string>

// What the screens' buttons do once their advertisement has closed: back to the menu (the game
// controller's MainMenu, the score set to 0, a medium haptic), optionally hiding the chisel
// first; and the partner's analytics event the buttons send.
class MenuReturn {
public:
    static void BackToMenu(bool hideChisel);
    static void HideChisel();
    static void MediumHaptic();
    static void CustomEvent(const std::string& eventId, const std::string& label);
    static int32_t CurrentLevel();
};
