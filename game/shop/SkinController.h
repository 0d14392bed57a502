#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/ContentLoader.h"
#include "game/flow/GameState.h"
#include "game/shop/View.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace OrvanePackages::Meta::Shop {
class Shop;
}
namespace OrvanePackages::Tool::Collectible {
class Collectible;
}
namespace OrvanePackages::Tool::Data {
struct DatabaseRecords;
}
class Skin;

// The chisel's look: the skin object inside the skin container. It wears the default skin until
// the shop is ready, then the item in use for the skin label (or the try skin won on the reward
// wheel), and renews it on every return to the main menu.
class SkinController : public OrvanePackages::Tech::Structure::View {
public:
    static inline engine::Ref<SkinController> Instance;

    int32_t m_LabelId = 0;
    engine::Ref<engine::GameObject> m_SkinContainer;
    engine::Ref<Skin> m_DefaultSkin; // template

    engine::Transform* ActiveContainer() const;
    // A null container is ignored.
    void SetActiveContainer(engine::Transform* value);
    Skin* ActiveSkin() const { return m_CurrentChiselSkin.get(); }
    // A null skin is ignored; otherwise the skin shown so far is destroyed.
    void SetActiveSkin(Skin* value);
    // None before the framework has bound this view or while the shop is not ready.
    OrvanePackages::Meta::Shop::Shop* Shop() const;
    // The shop item the chisel wears (a try skin aside); none while the shop is not ready.
    OrvanePackages::Tool::Collectible::Collectible* WornItem() const;

    void InitDefaultSkin();
    void RefreshSkin();
    void RemoveExistingSkin();
    void OnGameStateChanged(GameState _NewGameState);

    // The asset path of a shop item's template or icon as the database names it ("skins/oak").
    static std::string TemplatePath(const std::string& prefab) { return "templates/" + prefab; }
    static std::string IconPath(const std::string& icon) { return "sprites/" + icon; }

    // The content check of the database's skins: every item with a template names one that
    // exists, and its icon a sprite.
    static void CheckItems(const OrvanePackages::Tool::Data::DatabaseRecords& records,
                           std::vector<engine::LoadError>& problems);

protected:
    void Awake() override;
    void OnDestroy() override;

    void OnInitialization(OrvanePackages::Tech::Structure::FabricRetailer& retailer) override;
    void OnViewModelAdded(OrvanePackages::Tech::Structure::FabricRetailer& retailer,
                          OrvanePackages::Tech::Structure::IViewModel& viewModel) override;
    void OnViewModelsReady() override;
    void DisposeManaged() override;

private:
    // Wears the default skin instead and says why, once per reason.
    void FallBack(const std::string& reason);

    OrvanePackages::Tech::Structure::FabricRetailer* m_Retailer = nullptr;
    OrvanePackages::Meta::Shop::Shop* m_Shop = nullptr;
    engine::Ref<Skin> m_CurrentChiselSkin;
    std::set<std::string> m_Reported;
};
