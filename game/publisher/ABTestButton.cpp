/*
 * With NDEBUG defined the object switches itself off at the start; otherwise a click on its
 * Button, if it has one, opens the cohort menu.
 */
#include "game/publisher/ABTestButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/publisher/Kestrix.h"

void ABTestButton::Start() {
#ifdef NDEBUG
    gameObject().SetActive(false);
#else
    if (auto* button = GetComponent<engine::ui::Button>()) {
        engine::Ref<ABTestButton> self = this;
        button->onClick.AddListener(this, [self] {
            if (ABTestButton* me = self.get()) me->OnClick();
        });
    }
#endif
}

void ABTestButton::OnClick() {
    Kestrix::ShowCohortDebugMenu();
}
