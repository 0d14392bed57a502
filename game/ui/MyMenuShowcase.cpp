#include "game/ui/MyMenuShowcase.h"

#include "engine/core/Time.h"
#include "game/ui/MyMenu.h"

#include <iterator>

// main, game, game over, main, game, game won, and again.
constexpr int kSteps = 6;
// Points a frame while in game, one rate a round, so that the chart has ups and downs.
constexpr int kRates[] = {3, 5, 2, 6, 4};

void MyMenuShowcase::Start() {
    if (MyMenu* menu = MyMenu::Instance(); menu && menu->GetScoreHistory().empty())
        for (int score : EarlierRuns)
            menu->AddInScoreHistory(score);
    Enter(0);
}

void MyMenuShowcase::Update() {
    m_Elapsed += engine::Time::deltaTime;
    MyMenu* menu = MyMenu::Instance();
    if (menu && menu->GetGameMenu()) {
        menu->SetProgression(menu->GetProgression() + engine::Time::deltaTime / StateSeconds);
        menu->AddToScore(kRates[m_Round % std::size(kRates)]);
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
        ++m_Round;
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
