/*
 * Logs each click, then asks CoreManager to open the matching page; when there is no instance, the
 * log line is all that happens.
 */
#include "game/publisher/UserPolicyAndPrivacyAgreement.h"

#include "engine/core/Log.h"
#include "game/publisher/CoreManager.h"

void UserPolicyAndPrivacyAgreement::UserPolicy_ButtonClicked() {
    engine::Log::Info("qz : 用户协议按钮被点击！");
    if (auto* core = Qz::CoreManager::Instance()) core->OpenUserAgreementNoCompany();
}

void UserPolicyAndPrivacyAgreement::PrivacyAgreement_ButtonClicked() {
    engine::Log::Info("qz : 隐私政策按钮被点击！");
    if (auto* core = Qz::CoreManager::Instance()) core->OpenPrivacyPolicy();
}
