#include "game/rewards/CurrencyHelper.h"

#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"

#include <algorithm>
#include <limits>

std::string CurrencyHelper::PendingCurrencyKey(int32_t id) {
    return c_PendingCurrencyPrefix + std::to_string(id);
}

void CurrencyHelper::AddMoney(int32_t amount) {
    const std::string key = PendingCurrencyKey(id);
    const int64_t sum = int64_t(engine::PlayerPrefs::GetInt(key, 0)) + amount;
    // The shop's amounts are bounded to [0, max]; a stored sum stays inside the integer range.
    const int64_t bounded = std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max());
    engine::PlayerPrefs::SetInt(key, int32_t(bounded));
}

void CurrencyHelper::Update() {
    // A development shortcut: one unit of shop currency, not of the coin balance.
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) AddMoney(1);
}
