#include "game/rewards/CurrencyHelper.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameScript.h"
#include "game/shop/CollectibleViewModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

using OrvanePackages::Tech::Structure::FabricRetailer;
using OrvanePackages::Tech::Structure::IViewModel;
using OrvanePackages::Tech::Structure::Visibility;
using OrvanePackages::Tool::Collectible::CollectibleViewModel;

std::string CurrencyHelper::PendingCurrencyKey(int32_t id) {
    return c_PendingCurrencyPrefix + std::to_string(id);
}

void CurrencyHelper::OnInitialization(FabricRetailer& retailer) {
    // It sits on the game controller's object: it must never hide it.
    m_Visibility = Visibility::Visible;
    collectibleViewModel = WaitViewModel<CollectibleViewModel>(retailer);
}

void CurrencyHelper::OnViewModelAdded(FabricRetailer&, IViewModel& model) {
    if (collectibleViewModel || !dynamic_cast<CollectibleViewModel*>(&model)) return;
    collectibleViewModel = static_cast<CollectibleViewModel*>(&model);
    ArrivedViewModel(model);
}

void CurrencyHelper::OnViewModelsReady() {
    // Gains stored after the collectibles loaded but before this view heard of them.
    if (collectibleViewModel) collectibleViewModel->TakePendingGains();
    m_Coins = collectibleViewModel ? collectibleViewModel->FindWithConfigId(id) : nullptr;
    if (m_Coins)
        m_Coins->amountChanged().Add(this, [this](OrvanePackages::Tool::Collectible::ICollectible&,
                                                  double delta) { OnCoinsChanged(delta); });
}

void CurrencyHelper::DisposeManaged() {
    if (m_Coins) m_Coins->amountChanged().Remove(this);
    m_Coins = nullptr;
    collectibleViewModel = nullptr;
}

void CurrencyHelper::OnCoinsChanged(double delta) {
    // Gains are the balance's own (mirrored here) or the shop's rewards; only payments go back.
    if (delta >= 0) return;
    if (GameScript* game = GameScript::Instance())
        game->SetCredits(static_cast<int32_t>(
            std::max<double>(0.0, std::floor(double(game->Credits()) + delta))));
}

void CurrencyHelper::AddMoney(int32_t amount) {
    CollectibleViewModel* model = collectibleViewModel;
    if (!model || !model->IsReady() || AwaitedViewModelCount() > 0) {
        StorePending(amount);
        return;
    }
    if (!model->Collect(id, amount))
        engine::Log::Warning("CurrencyHelper: the shop cannot take ", amount,
                             " of the collectible ", id,
                             " (no such collectible, or beyond its bounds)");
}

void CurrencyHelper::StorePending(int32_t amount) {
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
