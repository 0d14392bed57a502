/*
 * Describes one fade by its start value, end value and direction.
 */
#pragma once

namespace OrvanePackages::Tech::Structure {

struct FadeInfo {
    float source = 0.0f;
    float target = 0.0f;
    bool isFadeIn = false;

    FadeInfo() = default;
    // The direction sets the target: (0.3, true) fades from 0.3 to 1, (0.3, false) to 0.
    FadeInfo(float source_, bool isFadeIn_)
        : source(source_), target(isFadeIn_ ? 1.0f : 0.0f), isFadeIn(isFadeIn_) {}
};

} // namespace OrvanePackages::Tech::Structure
