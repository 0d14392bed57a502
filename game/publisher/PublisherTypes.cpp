/*
 * Makes the publisher components known to the type registry by name, together with the methods and
 * the field that are reachable by name, and then registers the platform implementations of the
 * five bridge managers. The two halves serve different lookups: the first goes into the registry
 * passed in, the second takes no registry and, for managers such as TjManager, fills the factory
 * map of SingletonInterfaceExtend.
 */
#include "game/publisher/PublisherTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "game/publisher/ABTestButton.h"
#include "game/publisher/ADManager.h"
#include "game/publisher/ChangeMaterialABtest.h"
#include "game/publisher/CoreManager.h"
#include "game/publisher/KestrixSdk.h"
#include "game/publisher/PayManager.h"
#include "game/publisher/PushItem.h"
#include "game/publisher/TjManager.h"
#include "game/publisher/UserPolicyAndPrivacyAgreement.h"
#include "game/publisher/XyxManager.h"

void RegisterPublisherTypes(engine::TypeRegistry& registry) {
    registry.AddComponent<KestrixSdk>("KestrixSdk");
    registry.AddComponent<Qz::PushItem>("PushItem").Method("SetVisible", &Qz::PushItem::SetVisible);
    registry.AddComponent<Qz::TjManager>("TjManager");
    registry.AddComponent<Qz::ADManager>("ADManager");
    registry.AddComponent<Qz::PayManager>("PayManager");
    registry.AddComponent<Qz::CoreManager>("CoreManager");
    registry.AddComponent<Qz::XyxManager>("XyxManager");
    registry.AddComponent<ABTestButton>("ABTestButton").Method("OnClick", &ABTestButton::OnClick);
    registry.AddComponent<ChangeMaterialABtest>("ChangeMaterialABtest")
        .Field("NewMaterials", &ChangeMaterialABtest::NewMaterials);
    registry.AddComponent<UserPolicyAndPrivacyAgreement>("UserPolicyAndPrivacyAgreement")
        .Method("UserPolicy_ButtonClicked",
                &UserPolicyAndPrivacyAgreement::UserPolicy_ButtonClicked)
        .Method("PrivacyAgreement_ButtonClicked",
                &UserPolicyAndPrivacyAgreement::PrivacyAgreement_ButtonClicked);

    // These have to run before a manager asks AssemblyCreate() for its implementation; otherwise
    // the lookup logs an error and leaves the manager's mInterface empty.
    Qz::TjManager::RegisterPlatform();
    Qz::ADManager::RegisterPlatform();
    Qz::PayManager::RegisterPlatform();
    Qz::CoreManager::RegisterPlatform();
    Qz::XyxManager::RegisterPlatform();
}
