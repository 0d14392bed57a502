#pragma once

#include "game/obstacles/IBreakable.h"
#include "game/track/PathObjectScript.h"

#include <cstdint>

// The shared shape of the obstacles on a track element: each knows its element (for the
// revive position) and keeps the resistance it sets when it is created.
class BreakableObstacle : public PathObjectScript, public IBreakable {
public:
    int32_t Resistance() const override { return m_Resistance; }
    void SetResistance(int32_t value) override { m_Resistance = value; }
    bool IsForceBreaker(Breaker&) override { return false; }

protected:
    explicit BreakableObstacle(int32_t resistance) : m_Resistance(resistance) {}
    bool ReceivesUpdates() const override { return false; }

private:
    int32_t m_Resistance;
};
