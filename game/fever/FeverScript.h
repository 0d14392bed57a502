#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The fever gauge. So far only the entry point the game controller calls; the gauge comes with
// the fever work.
class FeverScript : public engine::Component {
public:
    static inline engine::Ref<FeverScript> Instance;

    void HideFever();

protected:
    void Awake() override { Instance = this; }
    bool ReceivesUpdates() const override { return false; }
};
