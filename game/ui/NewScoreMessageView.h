#pragma once

#include "game/ui/ViewComponent.h"

// The defeat screen's badge announcing a new best score.
class NewScoreMessageView : public ViewComponent {
public:
    // Active exactly when the level's score beats the best score as it stands now.
    void Show();
    void Hide();
};
