#pragma once

#include <limits>
#include <string>

namespace engine {

// The numbers a serialized field accepts: each of its numbers (every component of a vector,
// every element of a list, every key value of a curve) lies between `min` and `max`, either end
// open. Every range holds finite numbers only, so the default range is "any finite number";
// a float field's numbers must also fit a float.
struct FieldRange {
    static constexpr double Unbounded = std::numeric_limits<double>::infinity();

    double min = -Unbounded;
    double max = Unbounded;
    bool minOpen = false;
    bool maxOpen = false;

    // Lengths, sizes, counts and durations.
    static constexpr FieldRange NonNegative() { return {0, Unbounded}; }
    static constexpr FieldRange Positive() { return {0, Unbounded, true}; }
    static constexpr FieldRange AtLeast(double lo) { return {lo, Unbounded}; }
    static constexpr FieldRange Closed(double lo, double hi) { return {lo, hi}; }
    static constexpr FieldRange Open(double lo, double hi) { return {lo, hi, true, true}; }

    bool Contains(double value) const;
    // "a finite number", "at least 0", "above 0", "from 0 to 1", "above 0 and below 180".
    std::string Describe() const;
};

} // namespace engine
