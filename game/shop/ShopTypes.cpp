#include "game/shop/ShopTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/shop/Skin.h"
#include "game/shop/SkinController.h"
#include "game/shop/TrySkinController.h"

void RegisterShopTypes(engine::TypeRegistry& registry) {
    registry.AddComponent<TrySkinController>("TrySkinController")
        .Field("CatPrefab", &TrySkinController::CatPrefab)
        .Field("GlovePrefab", &TrySkinController::GlovePrefab)
        .Field("SaltedFishPrefab", &TrySkinController::SaltedFishPrefab)
        .Field("LobsterPrefab", &TrySkinController::LobsterPrefab)
        .Field("ArrowPrefab", &TrySkinController::ArrowPrefab)
        .Field("ScissorsPrefab", &TrySkinController::ScissorsPrefab)
        .Field("IronPrefab", &TrySkinController::IronPrefab)
        .Field("FlyingSaucerPrefab", &TrySkinController::FlyingSaucerPrefab)
        .Field("CatBrokenPrefab", &TrySkinController::CatBrokenPrefab)
        .Field("GloveBrokenPrefab", &TrySkinController::GloveBrokenPrefab)
        .Field("SaltedFishBrokenPrefab", &TrySkinController::SaltedFishBrokenPrefab)
        .Field("LobsterBrokenPrefab", &TrySkinController::LobsterBrokenPrefab)
        .Field("ArrowBrokenPrefab", &TrySkinController::ArrowBrokenPrefab)
        .Field("ScissorsBrokenPrefab", &TrySkinController::ScissorsBrokenPrefab)
        .Field("IronBrokenPrefab", &TrySkinController::IronBrokenPrefab)
        .Field("FlyingSaucerBrokenPrefab", &TrySkinController::FlyingSaucerBrokenPrefab);
    registry.AddComponent<Skin>("Skin")
        .Field("BrokenChiselPrefab", &Skin::BrokenChiselPrefab)
        .Method("BreakChisel", &Skin::BreakChisel)
        .Method("HideChisel", &Skin::HideChisel);
    registry.AddComponent<SkinController>("SkinController")
        .Field("m_LabelId", &SkinController::m_LabelId)
        .Field("m_SkinContainer", &SkinController::m_SkinContainer)
        .Field("m_DefaultSkin", &SkinController::m_DefaultSkin);
}
