#pragma once

#include "game/flow/SingletonMB.h"

// The colour themes of the levels. Only the entry points the game controller calls exist so far;
// the themes themselves (materials, colours, the choice per level) come with the theme work.
class ThemeManagerScript : public SingletonMB<ThemeManagerScript> {
public:
    void Init();
    void ChangeTheme();

protected:
    bool ReceivesUpdates() const override { return false; }
};
