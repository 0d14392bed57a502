/*
 * Translates game states to names and back through one shared table. Its numbers must match the
 * enumeration, because both directions cast between the two.
 */
#include "game/flow/GameState.h"

const engine::EnumTable& engine::EnumTraits<GameState>::Table() {
    static const engine::EnumTable table{{{"START", 0},
                                          {"MAINMENU", 1},
                                          {"IDLE", 2},
                                          {"PLAY", 3},
                                          {"WIN", 4},
                                          {"LOSE", 5},
                                          {"SCRAPE_AGAIN", 6},
                                          {"SHOP", 7},
                                          {"FINISH", 8}}};
    return table;
}

const char* GameStateName(GameState state) {
    // A value with no entry yields a null name, which becomes "?" so that callers can print the
    // result unchecked.
    const char* name = engine::EnumTraits<GameState>::Table().NameOf(static_cast<int64_t>(state));
    return name ? name : "?";
}

std::optional<GameState> GameStateFromName(std::string_view name) {
    auto value = engine::EnumTraits<GameState>::Table().ValueOf(name);
    // Unknown names stop here, so only numbers listed in the table reach the cast.
    if (!value) return std::nullopt;
    return static_cast<GameState>(*value);
}
