#include "game/ui/ExitView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void ExitView::ShowExitView() {
    engine::Time::timeScale = 0.0f;
    gameObject().SetActive(true);
}
