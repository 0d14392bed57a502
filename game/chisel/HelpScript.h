#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The tutorial hints. Only the entry points the game controller calls exist so far; the hold,
// release and swipe hints come with the tutorial work.
class HelpScript : public engine::Component {
public:
    static inline engine::Ref<HelpScript> Instance;

    void ResetHelp();
    void HoldAnimation();
    void StopReleaseHelp();
    void HideTutoText();

protected:
    void Awake() override { Instance = this; }
    bool ReceivesUpdates() const override { return false; }
};
