/*
 * Opens and closes the shop and moves the game's state along with it. The Shop arrives either at
 * initialization or through a later OnViewModelAdded, and ShowShop does nothing until then.
 * HideShop chooses the way back from the state that was current when the shop opened, so it relies
 * on ShowShop having changed to SHOP.
 */
#include "game/shop/ShopButton.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/chisel/ChiselScript.h"
#include "game/environment/VibrationsScript.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/ScoreManager.h"
#include "game/publisher/Kestrix.h"
#include "game/publisher/TjManager.h"
#include "game/shop/Shop.h"

namespace OrvanePackages::Meta::Shop {

void ShopButton::OnInitialization(OrvanePackages::Tech::Structure::FabricRetailer& retailer) {
    m_Visibility = OrvanePackages::Tech::Structure::Visibility::Visible;
    shop = WaitViewModel<Shop>(retailer);
}

void ShopButton::OnViewModelAdded(OrvanePackages::Tech::Structure::FabricRetailer&,
                                  OrvanePackages::Tech::Structure::IViewModel& viewModel) {
    // Once a Shop is held, later ones are passed over, as are view models of other types.
    // ArrivedViewModel is called after the pointer is set.
    if (shop || !dynamic_cast<Shop*>(&viewModel)) return;
    shop = static_cast<Shop*>(&viewModel);
    ArrivedViewModel(viewModel);
}

void ShopButton::ShowShop() {
    if (!shop) return;
    shop->Show();
    engine::Log::Info("qz :点击shop Button");
    GameStateManager* states = GameStateManager::Instance();
    // The state the shop opens from is the one before SHOP once the state changes below.
    if (states && states->CurrentState() == GameState::LOSE) {
        engine::Log::Info("qz :游戏失败页面，点击shop Button");
        if (Qz::TjManager* tj = Qz::TjManager::Instance()) tj->TJCustomEvent("shop");
    }
    // This must come after the LOSE test above, which reads the state the shop was opened from.
    if (states) states->ChangeState(GameState::SHOP);
}

void ShopButton::HideShop() {
    // Without a Shop only Hide is skipped; the ad and the state handling below still run.
    if (shop) shop->Hide();
    Kestrix::ShowInterstitial(
        [] {
            if (GameScript* game = GameScript::Instance()) game->MainMenu();
            if (ScoreManager* score = ScoreManager::Instance()) score->SetCurrentScore(0);
            VibrationsScript::Vibrate(HapticTypes::MediumImpact);
        },
        false, "mfdj");
    GameStateManager* states = GameStateManager::Instance();
    // With no manager, START stands in and leads to the default branch, so the IDLE branch can use
    // states without a null check.
    const GameState previous = states ? states->PreviousState() : GameState::START;
    switch (previous) {
    case GameState::IDLE:
        states->ChangeState(GameState::IDLE);
        break;
    case GameState::WIN:
        if (LevelManagerScript* level = LevelManagerScript::Instance())
            if (ChiselScript* chisel = level->ChiselGroup()) chisel->gameObject().SetActive(false);
        if (GameScript* game = GameScript::Instance()) game->MainMenu();
        VibrationsScript::Vibrate(HapticTypes::MediumImpact);
        break;
    case GameState::LOSE:
        if (GameScript* game = GameScript::Instance()) game->RealGameOver();
        break;
    default:
        engine::SceneManager::LoadScene("Main");
        break;
    }
}

} // namespace OrvanePackages::Meta::Shop
