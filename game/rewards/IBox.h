#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// The reward-box contract: how a pattern lays out and locks its boxes and how spirals and
// chests play them. Openable and Animable read false while the box stands in a finish pattern
// and the game is not in FINISH; writing them sets the stored flags only.
class IBox {
public:
    virtual ~IBox() = default;

    virtual bool Openable() const = 0;
    virtual void SetOpenable(bool value) = 0;
    virtual bool Animable() const = 0;
    virtual void SetAnimable(bool value) = 0;
    virtual bool Jackpot() const = 0;
    virtual void SetJackpot(bool value) = 0;
    virtual bool Deadly() const = 0;
    virtual void SetDeadly(bool value) = 0;
    virtual float Depth() const = 0;
    virtual void SetDepth(float value) = 0;
    virtual engine::Transform& BoxTransform() const = 0;
    // Local entry and exit points: zero, and the forward axis times the depth.
    virtual engine::Vector3 StartPosition() const = 0;
    virtual engine::Vector3 EndPosition() const = 0;
    virtual void PlayOpenable() = 0;
    virtual void PlayUnopenable() = 0;
};
