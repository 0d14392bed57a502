/*
 * Keeps one skin object in the chisel's container and swaps it when the shop or the game state
 * asks for it. Awake puts up a default before the shop is known; once the shop is ready, and at
 * each return to IDLE, RefreshSkin replaces it with the try skin or the shop's item in use. A
 * template that cannot be had ends in FallBack, which logs the reason and puts the default back.
 * m_CurrentChiselSkin is the shared state: a swap destroys what it points to before setting it
 * anew.
 */
#include "game/shop/SkinController.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Instantiate.h"
#include "game/flow/GameStateManager.h"
#include "game/publisher/Kestrix.h"
#include "game/shop/Database.h"
#include "game/shop/DatabaseRecords.h"
#include "game/shop/Shop.h"
#include "game/shop/Skin.h"
#include "game/shop/TrySkinController.h"

#include <algorithm>

using OrvanePackages::Tech::Structure::FabricRetailer;
using OrvanePackages::Tech::Structure::IViewModel;
using OrvanePackages::Tech::Structure::Visibility;
using OrvanePackages::Tool::Data::Database;
using ShopModel = OrvanePackages::Meta::Shop::Shop;

void SkinController::Awake() {
    Instance = this;
    // A skin already standing in the container (the template's own) counts as the current one.
    if (m_SkinContainer) m_CurrentChiselSkin = m_SkinContainer->GetComponentInChildren<Skin>(true);
    if (!m_CurrentChiselSkin) InitDefaultSkin();
    // Listening from the start rather than from the binding: a shattered skin is renewed on the
    // menu even when the shop's database never became ready.
    GameStateManager::OnGameStateChanged.Add(this, [this](GameState s) { OnGameStateChanged(s); });
    View::Awake();
}

void SkinController::OnDestroy() {
    GameStateManager::OnGameStateChanged.Remove(this);
    // Another controller may have taken Instance over in its own Awake, so only the one it still
    // points to clears it.
    if (Instance.get() == this) Instance = nullptr;
    View::OnDestroy();
}

void SkinController::OnInitialization(FabricRetailer& retailer) {
    m_Visibility = Visibility::Visible;
    m_Retailer = &retailer;
    // This may give nothing yet; m_Shop then stays null until OnViewModelAdded brings the shop.
    m_Shop = WaitViewModel<ShopModel>(retailer);
}

void SkinController::OnViewModelAdded(FabricRetailer&, IViewModel& viewModel) {
    // Once a shop is held, later view models are ignored, and so is anything that is not a shop.
    if (m_Shop || !dynamic_cast<ShopModel*>(&viewModel)) return;
    m_Shop = static_cast<ShopModel*>(&viewModel);
    ArrivedViewModel(viewModel);
}

// Runs at once when the shop was ready at the binding, else when it becomes ready.
void SkinController::OnViewModelsReady() {
    RefreshSkin();
}

void SkinController::DisposeManaged() {
    m_Shop = nullptr;
    m_Retailer = nullptr;
}

ShopModel* SkinController::Shop() const {
    return m_Shop && m_Shop->IsReady() ? m_Shop : nullptr;
}

engine::Transform* SkinController::ActiveContainer() const {
    return m_SkinContainer ? &m_SkinContainer->transform() : nullptr;
}

void SkinController::SetActiveContainer(engine::Transform* value) {
    if (!value) return;
    // Only the place for the next skin changes; the current one is not moved over.
    m_SkinContainer = &value->gameObject();
}

void SkinController::SetActiveSkin(Skin* value) {
    if (!value) return;
    // Passing the current skin again must not destroy it, hence the comparison.
    if (Skin* current = m_CurrentChiselSkin.get(); current && current != value)
        engine::Destroy(current->gameObject());
    m_CurrentChiselSkin = value;
}

void SkinController::InitDefaultSkin() {
    // The old skin goes first even when no default can follow: without a template or a container
    // the chisel is left with no skin.
    RemoveExistingSkin();
    if (!m_DefaultSkin || !m_SkinContainer) return;
    Skin& skin = engine::Instantiate(*m_DefaultSkin, &m_SkinContainer->transform(), false);
    m_CurrentChiselSkin = &skin;
}

void SkinController::RemoveExistingSkin() {
    if (Skin* current = m_CurrentChiselSkin.get()) engine::Destroy(current->gameObject());
    m_CurrentChiselSkin = nullptr;
}

void SkinController::OnGameStateChanged(GameState _NewGameState) {
    if (_NewGameState != GameState::IDLE) return;
    RemoveExistingSkin();
    // The worn skin (or the default one where it cannot be had); the default is made only
    // where nothing was, not made and thrown away again at every menu.
    RefreshSkin();
    // RefreshSkin returns without making a skin when the shop is not ready or the cohort check
    // stops it; the default fills that gap.
    if (!m_CurrentChiselSkin) InitDefaultSkin();
}

OrvanePackages::Tool::Collectible::Collectible* SkinController::WornItem() const {
    ShopModel* shop = Shop();
    return shop ? shop->GetCurrentlyUsedCollectibleFor(m_LabelId) : nullptr;
}

void SkinController::RefreshSkin() {
    // Leaves the skin as it is for this cohort, so from the first return to IDLE on it wears the
    // default.
    if (Kestrix::GetPlayerCohort() == "ContreControlV1_5") return;
    ShopModel* shop = Shop();
    if (!shop || !m_SkinContainer) return;
    const auto& labels = Database::Records().labels;
    auto label = std::find_if(labels.begin(), labels.end(),
                              [this](const auto& l) { return l->id == m_LabelId; });
    if (label == labels.end()) {
        FallBack("no label " + std::to_string(m_LabelId) + " in Database/LabelConfig.json");
        return;
    }
    // Comes after the returns for a missing shop or container, which must leave the present skin
    // on.
    RemoveExistingSkin();
    OrvanePackages::Tool::Collectible::Collectible* item =
        shop->GetCurrentlyUsedCollectibleFor(**label);
    if (item)
        Kestrix::TrackCustomEvent(
            "Skin", {{"Skin used | id ", int64_t(item->Id())}, {"Skin used | name", item->Name()}});

    TrySkinController* tries = TrySkinController::Instance();
    const bool trying = tries && tries->IsTrySkin;
    engine::GameObject* ref = nullptr;
    std::string source;
    if (trying) {
        // A trial goes before the worn item and does not turn back to it: an empty slot leads to
        // the default skin.
        ref = tries->GetSelectedPrefab();
        source = "try skin " + std::to_string(tries->selectedPrefabIndex);
        if (!ref) {
            FallBack("the " + source + " has no template");
            return;
        }
    } else {
        if (!item) {
            FallBack("the shop has no skin in use for label " + std::to_string(m_LabelId));
            return;
        }
        // A prefab of "skins/oak" becomes "templates/skins/oak"; an empty one would leave just
        // "templates/", so it is ruled out before the lookup.
        source = TemplatePath(item->Prefab());
        // Looked up first: a missing template is reported once here, not at every menu.
        const bool exists =
            !item->Prefab().empty() && engine::Resources::Resolve(source, {".json"});
        ref = exists ? engine::Resources::LoadTemplate(source) : nullptr;
        if (!ref) {
            FallBack("skin " + std::to_string(item->Id()) + ": no template \"" + source + "\"");
            return;
        }
    }
    engine::GameObject& made = engine::Instantiate(*ref, &m_SkinContainer->transform(), false);
    m_CurrentChiselSkin = made.GetComponentInChildren<Skin>(true);
    if (!m_CurrentChiselSkin) {
        // Destroyed by hand because m_CurrentChiselSkin is null at this point, so the
        // RemoveExistingSkin reached through FallBack would not find the made object.
        engine::Destroy(made);
        FallBack(source + " has no Skin component");
    }
}

void SkinController::FallBack(const std::string& reason) {
    // The insert tells whether the reason is new, so the same text is logged once per controller
    // while the default skin is put on each time.
    if (m_Reported.insert(reason).second)
        engine::Log::Warning("SkinController: " + reason + "; the chisel wears the default skin");
    InitDefaultSkin();
}

void SkinController::CheckItems(const OrvanePackages::Tool::Data::DatabaseRecords& records,
                                std::vector<engine::LoadError>& problems) {
    const auto resolved = engine::Resources::Resolve("Database/CollectibleConfig", {".json"});
    const std::string file = resolved ? resolved->string() : "Database/CollectibleConfig.json";
    for (const auto& item : records.collectibleConfigs) {
        // An item without a template is passed over whole, its icon included.
        if (item->prefab.empty()) continue;
        const std::string at = "records[id=" + std::to_string(item->id) + "].";
        if (!engine::Resources::Resolve(TemplatePath(item->prefab), {".json"}))
            problems.push_back({file, at + "prefab", "no template " + TemplatePath(item->prefab)});
        if (item->icon.empty() || !engine::Resources::Resolve(IconPath(item->icon), {".json"}))
            problems.push_back({file, at + "icon", "no sprite " + IconPath(item->icon)});
    }
}
