/*
 * Keeps the coin text in step with the balance: CreditsChanged runs on each OnCreditsChanged
 * event, and UpdateCredits feeds it the current value on request.
 */
#include "game/ui/ViewCurrency.h"

#include "engine/ui/Text.h"
#include "game/flow/GameScript.h"

void ViewCurrency::Awake() {
    ViewComponent::Awake();
    m_CurrencyText = GetComponentInChildren<engine::ui::Text>(true);
    GameScript::OnCreditsChanged.Add(this, [this](int32_t credits) { CreditsChanged(credits); });
}

void ViewCurrency::OnDestroy() {
    // The listener captures a plain `this`, so it must not outlive the widget.
    GameScript::OnCreditsChanged.Remove(this);
}

std::string ViewCurrency::Caption(int32_t credits) {
    return "<sprite=0>" + std::to_string(credits);
}

void ViewCurrency::UpdateCredits() {
    GameScript* game = GameScript::Instance();
    CreditsChanged(game ? game->Credits() : 0);
}

void ViewCurrency::CreditsChanged(int32_t _Credits) {
    if (engine::ui::Text* text = m_CurrencyText.get()) text->SetText(Caption(_Credits));
}
