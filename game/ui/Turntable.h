#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TurntablePointer;

// The reward wheel: eight sectors of try skins under a spinning pointer.
class Turntable : public engine::Component {
public:
    TurntablePointer* Pointer() const { return m_Pointer.get(); }

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }

private:
    engine::Ref<TurntablePointer> m_Pointer;
};
