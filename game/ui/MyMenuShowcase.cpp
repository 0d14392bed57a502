#include "game/ui/MyMenuShowcase.h"

#include "engine/core/Time.h"
#include "game/ui/MyMenu.h"

// main, game, game over, main, game, game won, and again.
constexpr int kSteps = 6;

void MyMenuShowcase::Start() {
    Enter(0);
}

void MyMenuShowcase::Update() {
    m_Elapsed += engine::Time::deltaTime;
    MyMenu* menu = MyMenu::Instance();
    if (menu && menu->GetGameMenu()) {
        menu->SetProgression(menu->GetProgression() + engine::Time::deltaTime / StateSeconds);
        menu->AddToScore(3);
    }
    if (m_Elapsed < StateSeconds) return;
    m_Elapsed = 0;
    Enter((m_Step + 1) % kSteps);
}

void MyMenuShowcase::Enter(int step) {
    m_Step = step;
    MyMenu* menu = MyMenu::Instance();
    if (!menu) return;
    switch (step) {
    case 0:
    case 3:
        menu->SetMainMenu();
        break;
    case 1:
    case 4:
        menu->ResetScore();
        menu->SetProgression(0);
        menu->SetGameMenu();
        break;
    case 2:
        menu->SetGameOverMenu();
        break;
    default:
        menu->AddToCredits(25);
        menu->SetGameWonMenu();
        menu->LevelUp();
        break;
    }
}
