/*
 * Tests numbers against a range whose ends may each be open, closed or unbounded, and words that
 * range for messages.
 */
#include "engine/reflect/FieldRange.h"

#include <cmath>
#include <sstream>

namespace engine {

namespace {
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
} // namespace

bool FieldRange::Contains(double value) const {
    // Needed even for the default range, whose closed infinite ends would let infinity through.
    if (!std::isfinite(value)) return false;
    // Positive() has an open end at 0, so 0 fails and 0.001 passes.
    if (minOpen ? !(value > min) : !(value >= min)) return false;
    if (maxOpen ? !(value < max) : !(value <= max)) return false;
    return true;
}

std::string FieldRange::Describe() const {
    const bool low = std::isfinite(min);
    const bool high = std::isfinite(max);
    const std::string lo = (minOpen ? "above " : "at least ") + Number(min);
    const std::string hi = (maxOpen ? "below " : "at most ") + Number(max);
    // With min 0 open and max 1 closed this reads "above 0 and at most 1".
    if (low && high)
        return !minOpen && !maxOpen ? "from " + Number(min) + " to " + Number(max)
                                    : lo + " and " + hi;
    if (low) return "a finite number " + lo;
    if (high) return "a finite number " + hi;
    return "a finite number";
}

} // namespace engine
