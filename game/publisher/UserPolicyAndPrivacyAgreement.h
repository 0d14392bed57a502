#pragma once

#include "engine/core/Component.h"

// The two legal-page buttons of the settings; their clicks are wired to these handlers.
class UserPolicyAndPrivacyAgreement : public engine::Component {
public:
    void UserPolicy_ButtonClicked();
    void PrivacyAgreement_ButtonClicked();

protected:
    bool ReceivesUpdates() const override { return false; }
};
