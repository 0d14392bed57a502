#pragma once

#include "engine/reflect/ValueType.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The one global state of the game, held by GameStateManager.
enum class GameState : int32_t {
    START = 0,    // a fresh manager, before the first change; never entered by a change
    MAINMENU = 1, // declared, never entered
    IDLE = 2,
    PLAY = 3,
    WIN = 4,
    LOSE = 5,
    SCRAPE_AGAIN = 6,
    SHOP = 7,
    FINISH = 8,
};

// "PLAY" for GameState::PLAY; "?" for a value outside the enumeration.
const char* GameStateName(GameState state);
std::optional<GameState> GameStateFromName(std::string_view name);

template <> struct engine::EnumTraits<GameState> { static const engine::EnumTable& Table(); };
