#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ViewComponent.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Text;
}

// The coin balance behind the coin icon (inline sprite 0 of its text), written plainly.
class ViewCurrency : public ViewComponent {
public:
    void UpdateCredits();
    void CreditsChanged(int32_t _Credits);

    static std::string Caption(int32_t credits);

protected:
    void Awake() override;
    // A counter that no screen refreshes (the main menu's balance) shows the coins from the
    // start.
    void Start() override { UpdateCredits(); }
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Text> m_CurrencyText;
};
